/*
 * Reads a folder through one open descriptor, so that lookups stay with that folder even if its
 * path is renamed meanwhile. A listing opens the folder, takes its identity, enumerates through a
 * duplicate descriptor, then sorts. Failures leave empty or zero values instead of throwing.
 */
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qm {
namespace {

// The type from readdir settles most entries without a system call. Links, and file systems that
// report no type, need fstatat, which follows links and fails on a dangling one.
bool IsFolder(int folder, const dirent& entry) {
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info;
  return ::fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::optional<FolderIdentity> IdentityOfFolder(const std::string& path) {
  struct stat info;
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return std::nullopt;
  }
  return IdentityOf(info);
}

OpenFolder::OpenFolder(const std::string& path)
    : descriptor_(::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  // Saved at once, because later calls may overwrite errno.
  if (descriptor_ < 0) error_ = errno;
}

bool OpenFolder::too_long() const {
  return error_ == ENAMETOOLONG;
}

OpenFolder::~OpenFolder() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::uint64_t OpenFolder::FileSize(const char* name) const {
  struct stat info;
  return ::fstatat(descriptor_, name, &info, 0) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

FolderListing::FolderListing(const std::string& path) : folder_(path) {
  if (!folder_.is_open()) return;
  struct stat info;
  if (::fstat(folder_.descriptor(), &info) == 0) identity_ = IdentityOf(info);
  // The enumeration reads through a descriptor of its own, closed with it.
  const int listing = ::dup(folder_.descriptor());
  DIR* folder = listing < 0 ? nullptr : ::fdopendir(listing);
  if (folder == nullptr) {
    // fdopendir takes over the descriptor only when it succeeds, so after a failure it must be
    // closed here.
    if (listing >= 0) ::close(listing);
    return;
  }
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    entries_.push_back({entry->d_name, IsFolder(folder_.descriptor(), *entry)});
  }
  ::closedir(folder);
  std::sort(entries_.begin(), entries_.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
}

}  // namespace qm
