// The ordered list of files that a folder and a list of wildcard masks
// select, built once and handed out one path at a time.
//
// The walk takes a folder's files (in name order) before it enters its
// subfolders, each to its full depth in name order; folders whose names
// begin with "." are not entered, and a folder reached a second time (through
// a link) is not walked again. A file is selected when the last mask that
// matches it is an include mask. The paths are kept one after another in one
// block, each closed by a zero byte, so that a long list costs no allocation
// per file.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pattern/file_mask.h"
#include "platform/directory.h"

namespace qm {

class SizeTally;

class FileFinder {
 public:
  // Replaces the list with the files below `directory` (ending in "/")
  // that `mask_text` selects, and returns their number. A folder that cannot
  // be listed selects nothing and is not reported.
  std::int32_t Search(const std::string& directory, const std::string& mask_text, bool recurse);
  // Empties the list; TotalBytes keeps its value until the next Search.
  void Clear();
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

  std::vector<std::unique_ptr<FileMask>> masks_;
  std::string files_;
  std::size_t cursor_ = 0;
  std::int32_t file_count_ = 0;
  std::uint64_t total_bytes_ = 0;
  std::set<FolderIdentity> walked_;
};

}  // namespace qm
