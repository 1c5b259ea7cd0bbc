// An output file that appears only when it is complete. The data goes to a
// hidden temporary file beside the target, named ".NAME.QMxxxxxx" (the first
// 200 bytes of the target's name, then six characters from A-Z, a-z and
// 0-9); Commit renames it over the target in one step. Until then an earlier
// file of that name stays as it was, and a replacing file destroyed without
// Commit removes its temporary file. That makes it safe to write a file's
// sorted output over the file itself.
//
// The temporary name is only trusted while it still names the file created
// under it (its identity is kept): another program may rename a file of its
// own over it, and then neither Commit nor the cleanup touches that name.
#pragma once

#include <memory>
#include <string>

#include "platform/file.h"
#include "platform/messages.h"
#include "platform/signal_cleanup.h"

namespace qm {

class ReplacingFile {
 public:
  // Errors, here and in writing, name `target`.
  explicit ReplacingFile(const std::string& target);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();

  File& file() { return file_; }
  const std::string& temporary_path() const { return temporary_; }
  // Completes the file and puts it in the target's place. A file that
  // replaces another one takes its permissions and is on the disk before
  // the rename, so that a crash leaves the old data or the new, never an
  // empty file.
  void Commit();

 private:
  bool TemporaryIsOurs() const;

  std::string target_;
  std::string temporary_;
  File file_;
  FileIdentity identity_;
  std::unique_ptr<RemoveOnSignal> cleanup_;
};

// Writes `target` whole through write(File&): it takes the target's place
// only once complete. False when a file error got in the way (reported).
template <typename Write>
bool WriteReplacing(const std::string& target, Write write) {
  try {
    ReplacingFile output(target);
    write(output.file());
    output.Commit();
    return true;
  } catch (const FileError& error) {
    ReportFileError(error);
    return false;
  }
}

}  // namespace qm
