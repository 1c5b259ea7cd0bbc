#include "platform/replacing_file.h"

#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/paths.h"
#include "platform/temp_files.h"

namespace qm {
namespace {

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
  file_ =
      CreateUniqueFile(folder, HiddenPrefix(target), temporary_, target, NewFileMode::kOrdinary);
  cleanup_ = std::make_unique<RemoveOnSignal>(temporary_);
  identity_ = file_.Identity();
}

ReplacingFile::~ReplacingFile() {
  if (!temporary_.empty() && TemporaryIsOurs()) RemoveFile(temporary_);
}

bool ReplacingFile::TemporaryIsOurs() const {
  return IdentityAt(temporary_) == identity_;
}

void ReplacingFile::Commit() {
  struct stat replaced;
  if (::stat(target_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
    file_.SetPermissions(replaced.st_mode & 07777);
    file_.Sync();
  }
  file_.Close();
  if (!TemporaryIsOurs()) throw FileError::TemporaryReplaced(target_, temporary_);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    throw FileError::FromErrno(errno, target_);
  }
  temporary_.clear();
  cleanup_.reset();
}

}  // namespace qm
