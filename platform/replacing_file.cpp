/*
 * The constructor creates the temporary file and registers it for removal on a signal, the caller
 * writes through file(), and Commit closes and renames it. The identity recorded at creation is
 * compared before the name is renamed or removed. An empty temporary_ marks a finished commit and
 * tells the destructor to leave the name alone.
 */
#include "platform/replacing_file.h"

#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/paths.h"
#include "platform/temp_files.h"
#include "platform/temporary_names.h"

namespace qm {

ReplacingFile::ReplacingFile(const std::string& target) : target_(target) {
  std::string folder = FolderOf(target);
  if (folder.empty()) folder.push_back('.');
  // Held until the constructor returns; otherwise a signal between creation and registration would
  // leave the file behind.
  const SignalsHeld held;
  file_ = CreateUniqueFile(folder, HiddenOutputPrefix(target), temporary_, target,
                           NewFileMode::kOrdinary);
  identity_ = file_.Identity();
  cleanup_ = std::make_unique<RemoveOnSignal>(temporary_, identity_);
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
  // Reached only after the rename worked; when a step above throws, the name is kept and the
  // destructor still removes the file.
  temporary_.clear();
  cleanup_.reset();
}

}  // namespace qm
