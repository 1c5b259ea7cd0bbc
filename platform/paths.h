// Questions about paths, and folder creation. Paths use "/" as separator.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

// True when something (file, folder, or the target of a link) has this name.
bool PathExists(const std::string& path);
bool FolderExists(const std::string& path);
// Creates one folder; false when it cannot be made (its parent must exist).
bool CreateFolder(const std::string& path);
// The size of a file in bytes; 0 when it cannot be had.
std::uint64_t FileSize(const std::string& path);
// Removes a file, quietly: a file that is already gone is not an error.
void RemoveFile(const std::string& path);

// The folder part of a path: the text before its last "/" ("/" itself for a
// file in the root), or an empty text when there is no "/".
std::string FolderOf(const std::string& path);

}  // namespace qm
