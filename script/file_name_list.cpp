/*
 * Keeps the entries in a plain vector, where one comparison that ignores case both places sorted
 * additions and finds entries.
 */
#include "script/file_name_list.h"

#include <algorithm>

#include "platform/byte_case.h"

namespace qm {
namespace {

// Compares as the list sorts: byte by byte with letters in one case.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char x = LowerByte(static_cast<unsigned char>(a[i]));
    const unsigned char y = LowerByte(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text begins the other, the shorter sorts first: "ab" before "ABC".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

void FileNameList::Clear() {
  entries_.clear();
  field_text_.clear();
}

void FileNameList::Add(std::string entry) {
  // Stops at the first greater entry, so an equal one stays ahead and duplicates are kept.
  // InsertAtTop can break the order, which rules out a binary search.
  const auto place = std::find_if(entries_.begin(), entries_.end(), [&](const std::string& e) {
    return CompareIgnoringCase(e, entry) > 0;
  });
  entries_.insert(place, std::move(entry));
}

void FileNameList::InsertAtTop(std::string entry) {
  entries_.insert(entries_.begin(), std::move(entry));
}

int FileNameList::Find(std::string_view text) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (CompareIgnoringCase(entries_[i], text) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace qm
