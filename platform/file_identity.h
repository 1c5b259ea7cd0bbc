// What a file or folder is on its device, whatever names lead to it: two
// equal identities (device and inode) are the same file.
#pragma once

#include <sys/stat.h>

#include <cstdint>

namespace qm {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

inline FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace qm
