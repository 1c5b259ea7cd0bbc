/*
 * Creates files under random names and lets the exclusive open decide whether a name is free, with
 * no separate check beforehand. CreateUniqueFile does this work, and TemporaryFile adds
 * registration for signal cleanup and removal at the end of its life.
 */
#include "platform/temp_files.h"

#include <fcntl.h>
#include <stdlib.h>

#include <cerrno>
#include <random>

#include "platform/paths.h"
#include "platform/temporary_names.h"

namespace qm {
namespace {

// Names taken by others are tried again; this many in a row means something
// is wrong with the folder, not that we were unlucky.
constexpr int kAttempts = 100;

std::string UniqueSuffix(std::random_device& random) {
  // Both bounds are inclusive, hence the size less one: 62 characters give indexes 0 to 61.
  std::uniform_int_distribution<std::size_t> pick(0, kUniqueCharacters.size() - 1);
  std::string suffix;
  for (std::size_t i = 0; i < kUniqueLength; ++i) suffix += kUniqueCharacters[pick(random)];
  return suffix;
}

}  // namespace

std::string TemporaryFolder() {
  const char* folder = ::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

File CreateUniqueFile(const std::string& folder, const std::string& prefix, std::string& path,
                      const std::string& display_path, NewFileMode mode) {
  std::string stem = folder;
  if (!stem.empty() && stem.back() != '/') stem += '/';
  stem += prefix;
  const mode_t permissions = mode == NewFileMode::kPrivate ? 0600 : 0666;
  const std::string& shown = display_path.empty() ? folder : display_path;
  std::random_device random;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = stem + UniqueSuffix(random);
    const int descriptor =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (descriptor >= 0) {
      // Set only once the file exists, so a failed call leaves the caller's path as it was.
      path = name;
      return File::Adopt(descriptor, display_path.empty() ? path : display_path);
    }
    // Only a taken name earns another attempt. An error such as a missing folder would just
    // repeat, so it is thrown at once.
    if (errno != EEXIST) throw FileError::FromErrno(errno, shown);
  }
  throw FileError::FromErrno(EEXIST, shown);
}

TemporaryFile::TemporaryFile(const std::string& folder, const std::string& prefix) {
  // Signals stay held from before the file exists until it is registered, so that the handler
  // cannot miss it.
  const SignalsHeld held;
  file_ = CreateUniqueFile(folder, prefix, path_);
  cleanup_ = std::make_unique<RemoveOnSignal>(path_);
}

TemporaryFile::~TemporaryFile() {
  // cleanup_ is destroyed after this body, so the name stays registered until it has been removed.
  file_ = File();
  RemoveFile(path_);
}

}  // namespace qm
