// Listing a folder's entries, in the order of the bytes of their names, so
// that every walk of the same tree visits it the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_identity.h"

namespace qm {

struct DirectoryEntry {
  std::string name;
  // Links are followed: a link to a folder is a folder, a link to a file (or
  // one whose target is gone) is a file.
  bool is_folder = false;
};

// Identifies a folder however it was reached, so that a walk can notice a
// folder it has been in before.
using FolderIdentity = FileIdentity;

// The identity of the folder `path` names (through links); none when there
// is no such folder or `path` is empty.
std::optional<FolderIdentity> IdentityOfFolder(const std::string& path);

// A folder held open, so that its entries are looked up relative to it
// rather than by full path.
class OpenFolder {
 public:
  explicit OpenFolder(const std::string& path);
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  ~OpenFolder();

  bool is_open() const { return descriptor_ >= 0; }
  // It could not be opened because its path is longer than the system takes.
  bool too_long() const;
  int descriptor() const { return descriptor_; }
  // The size of the file `name` in this folder; 0 when it cannot be had.
  std::uint64_t FileSize(const char* name) const;

 private:
  int descriptor_ = -1;
  int error_ = 0;  // errno of a failed open
};

// One folder, open while its entries are looked at: its sorted entries
// (other than "." and "..") and its identity.
class FolderListing {
 public:
  // A folder that cannot be opened has no entries; a listing that fails
  // part-way keeps what it read.
  explicit FolderListing(const std::string& path);

  bool is_open() const { return folder_.is_open(); }
  bool too_long() const { return folder_.too_long(); }
  const std::vector<DirectoryEntry>& entries() const { return entries_; }
  FolderIdentity identity() const { return identity_; }

 private:
  OpenFolder folder_;
  FolderIdentity identity_;
  std::vector<DirectoryEntry> entries_;
};

}  // namespace qm
