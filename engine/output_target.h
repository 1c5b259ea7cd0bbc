// Where the sorted output of one input goes: a file that is replaced once
// the output is complete, or an open stream (standard output) that gets the
// lines as they are built.
#pragma once

#include <string>

#include "platform/file.h"
#include "platform/messages.h"
#include "platform/replacing_file.h"

namespace qm {

struct OutputTarget {
  // The file to replace, or the stream's name in messages.
  std::string path;
  File* stream = nullptr;
};

// Calls write(file) on the target's file and completes it; file errors
// propagate.
template <typename Write>
void WriteToTarget(const OutputTarget& target, Write write) {
  if (target.stream != nullptr) {
    write(*target.stream);
    target.stream->Flush();
    return;
  }
  ReplacingFile output(target.path);
  write(output.file());
  output.Commit();
}

// As WriteToTarget, reporting a file error instead; true when written.
template <typename Write>
bool WriteOutput(const OutputTarget& target, Write write) {
  try {
    WriteToTarget(target, write);
    return true;
  } catch (const FileError& error) {
    ReportFileError(error);
    return false;
  }
}

}  // namespace qm
