// What the About box tells about the machine: its memory and the free space
// of the file system that will take the output, in a size a person reads.
// Every measure is optional: a machine that does not say gives no value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

// The total physical memory in bytes.
std::optional<std::uint64_t> TotalPhysicalMemory();

// The folder whose file system a folder's free space is measured on: the
// folder itself, or when it does not exist yet its nearest existing parent.
// Relative folders are looked up from the current folder, ".", which also
// stands for an empty folder and for a relative one none of whose parents
// exists. A folder that cannot be looked at for another reason (no
// permission, a name too long) is returned as it is.
std::string NearestExistingFolder(const std::string& folder);

// The bytes an ordinary user may still write on the file system of
// NearestExistingFolder(folder).
std::optional<std::uint64_t> FreeDiskSpace(const std::string& folder);

// "512 B", "1.5 KB", "15.6 GB": one decimal in the largest unit of 1024 that
// keeps the number below 1024, as the desktop shows sizes.
std::string FormatByteSize(std::uint64_t bytes);

}  // namespace qm
