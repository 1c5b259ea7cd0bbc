/*
 * Asks the system for memory and disk figures and turns byte counts into short text. A failed
 * query gives an empty optional, which callers can tell from a true zero.
 */
#include "platform/system_info.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "platform/paths.h"

namespace qm {

std::optional<std::uint64_t> TotalPhysicalMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  // sysconf reports an unknown value as -1, which the casts below would turn into a huge number.
  if (pages <= 0 || page_size <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

std::string NearestExistingFolder(const std::string& folder) {
  // Each round drops the last part of the path: "/data/new/out" leads to "/data/new", then
  // "/data". A relative "new/out" leads to "new", then to an empty text, which gives ".".
  for (std::string probe = folder;; probe = FolderOf(probe)) {
    if (probe.empty()) return ".";
    struct stat status;
    if (::stat(probe.c_str(), &status) == 0) return probe;
    // Only a missing name is worth looking above; the root always exists.
    if ((errno != ENOENT && errno != ENOTDIR) || probe == "/") return probe;
  }
}

std::optional<std::uint64_t> FreeDiskSpace(const std::string& folder) {
  struct statvfs space;
  if (::statvfs(NearestExistingFolder(folder).c_str(), &space) != 0) return std::nullopt;
  // Widening before the multiplication keeps the product in 64 bits. f_bavail counts blocks of
  // f_frsize bytes.
  return static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
}

std::string FormatByteSize(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  // 1536 bytes give 1.5, shown as "1.5 KB". 1048575 bytes give 1023.999, which would print as
  // 1024.0 and so moves on to "1.0 MB".
  double value = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  // A value that rounds to 1024.0 is shown in the next unit as 1.0.
  while (std::round(value * 10) >= 10240 && unit + 1 < std::size(kUnits)) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  return text;
}

}  // namespace qm
