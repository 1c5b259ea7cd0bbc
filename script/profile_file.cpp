/*
 * Keeps a profile as sections of raw entry lines and parses a name or value only when one is asked
 * for. Load splits the text into sections and lines, the lookups compare names in place, and Save
 * writes the lines back in their order. Lines that Load ignores are not kept, so loading and
 * saving a file drops them, along with a byte-order mark.
 */
#include "script/profile_file.h"

#include <memory>

#include "platform/byte_case.h"
#include "platform/decimal.h"
#include "platform/file.h"
#include "platform/messages.h"
#include "platform/replacing_file.h"

namespace qm {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (UpperByte(text[i]) != UpperByte(prefix[i])) return false;
  }
  return true;
}

}  // namespace

std::string* ProfileSection::FindEntry(std::string_view name, bool create) {
  for (std::string& line : lines_) {
    // The size test comes first because it guards the index. The "=" must follow the name at once,
    // so "Sort" does not match "Sort format=1".
    if (line.size() > name.size() && line[name.size()] == '=' &&
        StartsWithIgnoringCase(line, name)) {
      return &line;
    }
  }
  if (!create) return nullptr;
  lines_.push_back(std::string(name) + "=");
  return &lines_.back();
}

bool ProfileSection::GetString(std::string_view name, std::string& value) {
  const std::string* line = FindEntry(name, false);
  if (line == nullptr) return false;
  value = line->substr(line->find('=') + 1);
  return true;
}

bool ProfileSection::GetInt(std::string_view name, std::int32_t& value) {
  std::string text;
  if (!GetString(name, text)) return false;
  value = ReadDecimal(text);
  return true;
}

void ProfileSection::SetString(std::string_view name, std::string_view value) {
  std::string& line = *FindEntry(name, true);
  line.erase(line.find('=') + 1);
  line += value;
}

void ProfileSection::SetInt(std::string_view name, std::int32_t value) {
  SetString(name, std::to_string(value));
}

ProfileSection* ProfileFile::FindSection(std::string_view name, bool create) {
  for (ProfileSection& section : sections_) {
    // Equal sizes turn the prefix test into a comparison of whole names.
    if (section.name().size() == name.size() && StartsWithIgnoringCase(section.name(), name)) {
      return &section;
    }
  }
  if (!create) return nullptr;
  sections_.emplace_back(std::string(name));
  return &sections_.back();
}

bool ProfileFile::GetInt(std::string_view section, std::string_view name, std::int32_t& value) {
  ProfileSection* found = FindSection(section, false);
  return found != nullptr && found->GetInt(name, value);
}

bool ProfileFile::Load(const std::string& path, bool* reported) {
  // Done before the file is opened, so a failed load leaves an empty profile, not the previous
  // content.
  RemoveAllSections();
  file_name_ = path;
  std::string content;
  try {
    File file = File::OpenForReading(path, ShareMode::kShareReadWrite);
    content.resize(file.Length());
    // The second resize cuts the text to the bytes really read, which may be fewer than the length
    // asked for.
    content.resize(file.Read(content.data(), content.size()));
  } catch (const FileError& error) {
    ReportFileError(error);
    if (reported != nullptr) *reported = true;
    return false;
  }
  if (content.empty()) return false;

  ProfileSection* current = nullptr;
  std::string_view text = content;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t line_feed = text.find('\n', pos);
    // Without a line feed the count is larger than the rest of the text, and substr stops at the
    // end.
    std::string_view line = text.substr(pos, line_feed - pos);
    if (line_feed == std::string_view::npos) {
      pos = text.size();
    } else {
      // Only a carriage return before a line feed is dropped; one at the end of an unfinished last
      // line stays in it.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      pos = line_feed + 1;
    }
    if (line.empty()) continue;
    const std::size_t close = line.find(']');
    if (line.front() == '[' && close != std::string_view::npos) {
      // For "[Action]" the "]" is at 7, so the 6 characters from position 1 are the name. Text
      // after the "]" is ignored.
      sections_.emplace_back(std::string(line.substr(1, close - 1)));
      // The pointer stays valid while lines are added, as appending to a deque does not move its
      // elements.
      current = &sections_.back();
    } else if (current != nullptr && line.find('=') != std::string_view::npos) {
      current->AddLine(std::string(line));
    }
  }
  return true;
}

bool ProfileFile::Save(const std::string& path) {
  file_name_ = path;
  return WriteReplacing(path, [this](File& file) {
    for (const ProfileSection& section : sections_) {
      file.Write("[" + section.name() + "]\r\n");
      for (const std::string& line : section.lines()) {
        file.Write(line);
        file.Write("\r\n");
      }
    }
  });
}

}  // namespace qm
