// File errors: what went wrong with which file. The file classes raise them;
// the engine catches them at its operation boundaries and reports them once
// through the message service (ReportFileError in platform/messages.h).
#pragma once

#include <exception>
#include <string>

namespace qm {

enum class FileErrorCause {
  kNotFound,
  kBadPath,
  kAccessDenied,
  kSharingViolation,
  kDiskFull,
  kGeneric,
};

class FileError : public std::exception {
 public:
  FileError(FileErrorCause cause, std::string path, int os_error = 0);

  // The cause that best describes the C library error `os_error`.
  static FileError FromErrno(int os_error, std::string path);
  // `path` names a FIFO, a socket or a device: nothing that can be read
  // whole, and reading one may wait for ever.
  static FileError NotARegularFile(std::string path);
  // Another program put a file of its own under the name of `temporary`,
  // which was to become `path`: renaming it would publish data we did not
  // write.
  static FileError TemporaryReplaced(std::string path, const std::string& temporary);

  FileErrorCause cause() const { return cause_; }
  const std::string& path() const { return path_; }
  int os_error() const { return os_error_; }

  // The user's message: one sentence per cause, naming the file, worded
  // after the system error where that says more than the cause.
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  FileError(FileErrorCause cause, std::string path, std::string message);

  FileErrorCause cause_;
  std::string path_;
  int os_error_;
  std::string message_;
};

}  // namespace qm
