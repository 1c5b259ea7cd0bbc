// Uniquely named files. Each is created exclusively (O_EXCL, as mkstemp
// does), so a link planted under the chosen name is never followed. A name
// is the given prefix followed by six characters from A-Z, a-z and 0-9.
#pragma once

#include <memory>
#include <string>

#include "platform/file.h"
#include "platform/signal_cleanup.h"

namespace qm {

// The folder for temporary files: $TMPDIR when set and not empty, else /tmp.
std::string TemporaryFolder();

// Who may read a new file. The kernel applies the process's umask to an
// ordinary one, as for any file a program creates.
enum class NewFileMode {
  kPrivate,   // 0600: the owner only
  kOrdinary,  // 0666 less the umask
};

// Creates an empty file named `prefix` plus a unique suffix in `folder` and
// stores its path in `path`. Errors name `display_path` when given (the file
// the user knows about), else the folder.
File CreateUniqueFile(const std::string& folder, const std::string& prefix, std::string& path,
                      const std::string& display_path = {},
                      NewFileMode mode = NewFileMode::kPrivate);

// A uniquely named private file, open for writing, that is removed when the
// object goes: nothing is left behind on any path out of the code that made
// it.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& folder, const std::string& prefix);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  const std::string& path() const { return path_; }
  File& file() { return file_; }

 private:
  std::string path_;
  File file_;
  std::unique_ptr<RemoveOnSignal> cleanup_;
};

}  // namespace qm
