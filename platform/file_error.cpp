/*
 * Turns an errno value into a cause and a finished sentence for the user. CauseOf groups the
 * system errors, and MessageFor picks the wording by cause, going back to the errno where one
 * cause covers situations the user should tell apart. The text is built once, in the constructor,
 * so what() only returns a stored string and cannot fail. Two factories bring wording of their own
 * and carry no errno.
 */
#include "platform/file_error.h"

#include <cerrno>
#include <cstring>

#include "platform/quoted_name.h"

namespace qm {
namespace {

// Regrouping an errno here also changes its message: the special wordings below are reached only
// through their cause, as EISDIR is through kAccessDenied.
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

std::string BadPathMessage(const std::string& name, int os_error) {
  if (os_error == ENOTDIR)
    return name + " is not a valid path: a part of it is a file, not a folder.";
  return name + " is not a valid path.";
}

std::string AccessDeniedMessage(const std::string& name, int os_error) {
  if (os_error == EISDIR) return name + " is a folder, not a file.";
  if (os_error == EROFS) return name + " cannot be written: the file system is read-only.";
  return "Access to " + name + " was denied.";
}

std::string DiskFullMessage(const std::string& name, int os_error) {
  if (os_error == EFBIG) return name + " cannot grow any larger: the file size limit was reached.";
  return "There is not enough space on the disk to write " + name + ".";
}

std::string MessageFor(FileErrorCause cause, const std::string& path, int os_error) {
  const std::string name = QuotedName(path);
  switch (cause) {
    case FileErrorCause::kNotFound:
      return name + " was not found.";
    case FileErrorCause::kBadPath:
      return BadPathMessage(name, os_error);
    case FileErrorCause::kAccessDenied:
      return AccessDeniedMessage(name, os_error);
    case FileErrorCause::kSharingViolation:
      return name + " is in use by another program.";
    case FileErrorCause::kDiskFull:
      return DiskFullMessage(name, os_error);
    case FileErrorCause::kGeneric:
      // Leaves the switch for the general text below, which adds the system's own description if
      // there is an errno. With 0 it names only the file.
      break;
  }
  std::string text = "An error occurred while accessing " + name;
  if (os_error != 0) text += std::string(": ") + std::strerror(os_error);
  return text + ".";
}

}  // namespace

// The message reads the members, not the parameters, because `path` has been moved from by then.
// This relies on message_ being declared after the other three.
FileError::FileError(FileErrorCause cause, std::string path, int os_error)
    : cause_(cause),
      path_(std::move(path)),
      os_error_(os_error),
      message_(MessageFor(cause_, path_, os_error_)) {}

// For messages that no errno describes; os_error() then returns 0.
FileError::FileError(FileErrorCause cause, std::string path, std::string message)
    : cause_(cause), path_(std::move(path)), os_error_(0), message_(std::move(message)) {}

FileError FileError::FromErrno(int os_error, std::string path) {
  return FileError(CauseOf(os_error), std::move(path), os_error);
}

FileError FileError::NotARegularFile(std::string path) {
  // Composed before the call, since `path` is moved away in it.
  std::string message = QuotedName(path) + " is not a regular file.";
  return FileError(FileErrorCause::kAccessDenied, std::move(path), std::move(message));
}

FileError FileError::TemporaryReplaced(std::string path, const std::string& temporary) {
  // The error carries the final path, the one the user asked for; the temporary name appears only
  // in the text.
  std::string message = QuotedName(path) + " was not written: another program replaced its " +
                        "temporary file " + QuotedName(temporary) + " while it was being written.";
  return FileError(FileErrorCause::kSharingViolation, std::move(path), std::move(message));
}

}  // namespace qm
