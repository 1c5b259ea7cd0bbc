// The ordered list of files that a folder and a list of wildcard masks
// select, built once and then walked as a range (Files) or handed out one
// path at a time (NextFile).
//
// The walk takes a folder's files (in name order) before it enters its
// subfolders, each to its full depth in name order; folders whose names
// begin with "." are not entered, and a folder reached a second time (through
// a link) is not walked again. The output folder is not entered either (it
// holds earlier outputs) unless it is the folder searched, and the program's
// own temporaries are never selected. A file is selected when the last mask
// that matches it is an include mask. The paths are kept one after another
// in one block, each closed by a zero byte, so that a long list costs no
// allocation per file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/file_mask.h"
#include "platform/directory.h"

namespace qm {

class SizeTally;

class FileFinder {
 public:
  // Steps through the list's paths in order. A path is a view into the
  // list, valid until the next Search or Clear.
  class PathIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    PathIterator() = default;
    std::string_view operator*() const { return rest_.substr(0, rest_.find('\0')); }
    PathIterator& operator++() {
      rest_.remove_prefix(rest_.find('\0') + 1);
      return *this;
    }
    PathIterator operator++(int) {
      const PathIterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const PathIterator& other) const { return rest_.data() == other.rest_.data(); }

   private:
    friend class FileFinder;
    explicit PathIterator(std::string_view rest) : rest_(rest) {}

    // The list from the current path on; every path in it ends in a zero.
    std::string_view rest_;
  };

  // Replaces the list with the files below `directory` (ending in "/"; an
  // empty text is the current folder) that `mask_text` selects, leaving out
  // the folder `output_folder` below it, and returns their number. Each path
  // is `directory` followed by the path below it, so in the current folder
  // the path below it alone. A folder that cannot be listed selects nothing;
  // only a path too long for the system is reported.
  std::int32_t Search(const std::string& directory, const std::string& mask_text, bool recurse,
                      const std::string& output_folder = {});
  // Empties the list; TotalBytes keeps its value until the next Search.
  void Clear();
  // The paths of the list, for a range-for.
  struct PathRange {
    PathIterator first;
    PathIterator last;
    PathIterator begin() const { return first; }
    PathIterator end() const { return last; }
    bool empty() const { return first == last; }
  };

  // Every path of the list, in the order found; the NextFile cursor stays
  // where it is.
  PathRange Files() const {
    const std::string_view list = files_;
    return {PathIterator(list), PathIterator(list.substr(list.size()))};
  }
  void Rewind() { cursor_ = 0; }
  // The next path, or an empty text after the last one.
  void NextFile(std::string& path);

  std::int32_t FileCount() const { return file_count_; }
  // The sum of the sizes of the files the last Search selected.
  std::uint64_t TotalBytes() const { return total_bytes_; }

 private:
  void BuildMasks(const std::string& mask_text, const std::string& root);
  bool Selected(const std::string& path);
  // Lists one folder; returns its subfolders to walk, in order.
  std::vector<std::string> WalkFolder(const std::string& folder, bool recurse, SizeTally& sizes);
  // Marks the output folder as walked, unless it is the root itself.
  void LeaveOut(const std::string& output_folder, const std::string& root);

  std::vector<std::unique_ptr<FileMask>> masks_;
  std::string files_;
  std::size_t cursor_ = 0;
  std::int32_t file_count_ = 0;
  std::uint64_t total_bytes_ = 0;
  // How much of a path walked is left out of the list: the "./" that walks
  // the current folder for an empty directory, during a Search.
  std::size_t listed_from_ = 0;
  // The folders walked (or left out) during a Search.
  std::set<FolderIdentity> walked_;
  // Where sort runs lie, during a Search.
  std::optional<FolderIdentity> temporary_folder_;
};

}  // namespace qm
