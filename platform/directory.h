// Listing a folder's entries, in the order of the bytes of their names, so
// that every walk of the same tree visits it the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

struct DirectoryEntry {
  std::string name;
  // Links are followed: a link to a folder is a folder, a link to a file (or
  // one whose target is gone) is a file.
  bool is_folder = false;
};

// The entries of `folder` other than "." and "..", sorted. False when the
// folder cannot be listed; a listing that fails part-way keeps what it read.
bool ListDirectory(const std::string& folder, std::vector<DirectoryEntry>& entries);

// Identifies a folder however it was reached (device and inode), so that a
// walk can notice a folder it has been in before. False when it cannot be had.
struct FolderIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FolderIdentity&) const = default;
};
bool IdentifyFolder(const std::string& folder, FolderIdentity& identity);

// The size of a file in bytes; 0 when it cannot be had.
std::uint64_t FileSize(const std::string& path);

}  // namespace qm
