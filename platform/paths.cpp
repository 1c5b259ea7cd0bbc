/*
 * Thin wrappers over the POSIX file calls that reduce each outcome to a plain value, plus one
 * split of a path that works on its text alone.
 */
#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

namespace qm {

bool PathExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool FolderExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::string& path) {
  // The process's umask takes bits away from 0777. A folder that already exists gives false too.
  return ::mkdir(path.c_str(), 0777) == 0;
}

std::uint64_t FileSize(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

void RemoveFile(const std::string& path) {
  ::unlink(path.c_str());
}

std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // For "/a" the slash is at 0 and substr would give an empty text, so the root is named outright;
  // "/a/b" gives "/a".
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace qm
