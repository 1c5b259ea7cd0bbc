#include "platform/temp_files.h"

#include <fcntl.h>
#include <stdlib.h>

#include <cerrno>
#include <vector>

#include "platform/paths.h"

namespace qm {

std::string TemporaryFolder() {
  const char* folder = ::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

File CreateUniqueFile(const std::string& folder, const std::string& prefix, std::string& path,
                      const std::string& display_path) {
  std::string name = folder;
  if (!name.empty() && name.back() != '/') name += '/';
  name += prefix + "XXXXXX";
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) {
    throw FileError::FromErrno(errno, display_path.empty() ? folder : display_path);
  }
  path.assign(pattern.data());
  return File::Adopt(descriptor, display_path.empty() ? path : display_path);
}

TemporaryFile::TemporaryFile(const std::string& folder, const std::string& prefix) {
  const SignalsHeld held;
  file_ = CreateUniqueFile(folder, prefix, path_);
  cleanup_ = std::make_unique<RemoveOnSignal>(path_);
}

TemporaryFile::~TemporaryFile() {
  file_ = File();
  RemoveFile(path_);
}

}  // namespace qm
