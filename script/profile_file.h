// A text file of named sections holding name=value entry lines: the
// container of script files.
//
// Lines end with a line feed (a carriage return before it is dropped on
// reading; every line is written with carriage return and line feed). A
// UTF-8 byte-order mark at the start, which editors write, is passed over.
// A line that starts with "[" and holds a "]" opens a section named by the
// text in between; any other non-empty line with a "=" is an entry of the
// section above it; everything else is ignored. Entry lines are kept whole, as read:
// the name is the text before the first "=", the value the text after it.
// Section and entry names match without regard to case; the first of two
// equal names wins.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace qm {

class ProfileSection {
 public:
  explicit ProfileSection(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::deque<std::string>& lines() const { return lines_; }

  // The first entry line named `name`, or null. With `create`, a missing one
  // is appended as the name followed by "=". Entry lines stay where they are
  // for as long as the section lives.
  std::string* FindEntry(std::string_view name, bool create);
  // False, leaving `value` as it was, when there is no such entry.
  bool GetString(std::string_view name, std::string& value);
  // A value without digits reads as 0 and counts as found.
  bool GetInt(std::string_view name, std::int32_t& value);
  // Replaces the value of the entry, which keeps its place and its name as
  // written; a missing entry is appended.
  void SetString(std::string_view name, std::string_view value);
  void SetInt(std::string_view name, std::int32_t value);

  void AddLine(std::string line) { lines_.push_back(std::move(line)); }

 private:
  std::string name_;
  std::deque<std::string> lines_;
};

class ProfileFile {
 public:
  // Replaces the content with the file's. False when the file cannot be read
  // (reported, naming it, and `reported` set when given) or is empty (not
  // reported).
  bool Load(const std::string& path, bool* reported = nullptr);
  // Writes the whole profile to `path`, which becomes its file name. The
  // file is replaced only once it is complete; failures are reported and
  // give false.
  bool Save(const std::string& path);

  // The first section named `name`, or null; with `create` a missing one is
  // appended. Sections stay where they are for as long as the profile lives.
  ProfileSection* FindSection(std::string_view name, bool create);
  bool GetInt(std::string_view section, std::string_view name, std::int32_t& value);
  void RemoveAllSections() { sections_.clear(); }

  const std::deque<ProfileSection>& sections() const { return sections_; }
  const std::string& file_name() const { return file_name_; }

 private:
  std::deque<ProfileSection> sections_;
  std::string file_name_;
};

}  // namespace qm
