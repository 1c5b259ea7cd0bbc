#include "platform/file_error.h"

#include <cerrno>
#include <cstring>

#include "platform/quoted_name.h"

namespace qm {
namespace {

FileErrorCause CauseOf(int os_error) {
  switch (os_error) {
    case ENOENT:
      return FileErrorCause::kNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
      return FileErrorCause::kBadPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return FileErrorCause::kAccessDenied;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
      return FileErrorCause::kSharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileErrorCause::kDiskFull;
    default:
      return FileErrorCause::kGeneric;
  }
}

std::string MessageFor(FileErrorCause cause, const std::string& path, int os_error) {
  const std::string name = QuotedName(path);
  switch (cause) {
    case FileErrorCause::kNotFound:
      return name + " was not found.";
    case FileErrorCause::kBadPath:
      return name + " is not a valid path.";
    case FileErrorCause::kAccessDenied:
      return "Access to " + name + " was denied.";
    case FileErrorCause::kSharingViolation:
      return name + " is in use by another program.";
    case FileErrorCause::kDiskFull:
      return os_error == EFBIG ? name + " cannot grow any larger: the file size limit was reached."
                               : "There is not enough space on the disk to write " + name + ".";
    case FileErrorCause::kGeneric:
      break;
  }
  std::string text = "An error occurred while accessing " + name;
  if (os_error != 0) text += std::string(": ") + std::strerror(os_error);
  return text + ".";
}

}  // namespace

FileError::FileError(FileErrorCause cause, std::string path, int os_error)
    : cause_(cause),
      path_(std::move(path)),
      os_error_(os_error),
      message_(MessageFor(cause_, path_, os_error_)) {}

FileError FileError::FromErrno(int os_error, std::string path) {
  return FileError(CauseOf(os_error), std::move(path), os_error);
}

}  // namespace qm
