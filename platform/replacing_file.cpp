#include "platform/replacing_file.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/paths.h"
#include "platform/temp_files.h"

namespace qm {
namespace {

// The permissions a file created in the ordinary way would get, or those of
// the file being replaced.
mode_t TargetMode(const std::string& target) {
  struct stat info;
  if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string HiddenPrefix(const std::string& target) {
  const std::string::size_type slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // Keep the name within NAME_MAX once the unique suffix is added.
  return "." + name.substr(0, 200) + ".QM";
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) : target_(target) {
  std::string folder = FolderOf(target);
  if (folder.empty()) folder = ".";
  const SignalsHeld held;
  file_ = CreateUniqueFile(folder, HiddenPrefix(target), temporary_, target);
  cleanup_ = std::make_unique<RemoveOnSignal>(temporary_);
  ::chmod(temporary_.c_str(), TargetMode(target));
}

ReplacingFile::~ReplacingFile() {
  if (!temporary_.empty()) RemoveFile(temporary_);
}

void ReplacingFile::Commit() {
  file_.Close();
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    throw FileError::FromErrno(errno, target_);
  }
  temporary_.clear();
  cleanup_.reset();
}

}  // namespace qm
