// The start page's file-name field with its drop-down list of file
// specifications used recently, kept apart from any widget so that the
// settings can fill and read it (the wizard's combo box shows it).
//
// The list is a sorted drop-down list: Add puts an entry before the first
// one that is greater without regard to case, so entries added only this
// way stay in alphabetical order. InsertAtTop puts an entry first whatever
// its place in that order, as entries chosen this session are. The field's
// text is the list's selection, or whatever was typed or set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class FileNameList {
 public:
  // Empties the list and the field.
  void Clear();
  void Add(std::string entry);
  void InsertAtTop(std::string entry);
  // Takes the entry out; the field keeps its text.
  void Remove(int index) { entries_.erase(entries_.begin() + index); }
  // The index of the first entry equal to `text` without regard to case, or -1.
  int Find(std::string_view text) const;
  // Puts the entry's text into the field.
  void Select(int index) { field_text_ = entries_.at(index); }

  const std::vector<std::string>& entries() const { return entries_; }
  const std::string& field_text() const { return field_text_; }
  void set_field_text(std::string text) { field_text_ = std::move(text); }

 private:
  std::vector<std::string> entries_;
  std::string field_text_;
};

}  // namespace qm
