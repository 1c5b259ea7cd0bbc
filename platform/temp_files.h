// Uniquely named files. Each is created exclusively (O_EXCL, as mkstemp
// does), so a link planted under the chosen name is never followed.
#pragma once

#include <string>

#include "platform/file.h"

namespace qm {

// The folder for temporary files: $TMPDIR when set and not empty, else /tmp.
std::string TemporaryFolder();

// Creates an empty file named `prefix` plus a unique suffix in `folder` and
// stores its path in `path`. Errors name `display_path` when given (the file
// the user knows about), else the folder.
File CreateUniqueFile(const std::string& folder, const std::string& prefix, std::string& path,
                      const std::string& display_path = {});

}  // namespace qm
