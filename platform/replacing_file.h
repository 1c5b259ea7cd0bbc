// An output file that appears only when it is complete. The data goes to a
// hidden temporary file beside the target; Commit renames it over the target
// in one step. Until then an earlier file of that name stays as it was, and a
// replacing file destroyed without Commit removes its temporary file. That
// makes it safe to write a file's sorted output over the file itself.
#pragma once

#include <string>

#include <memory>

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
  // Completes the file and puts it in the target's place.
  void Commit();

 private:
  std::string target_;
  std::string temporary_;
  File file_;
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
