// Batch mode: a script and a file specification run the job at once,
// without the wizard.
#pragma once

#include <string>

namespace qm {

constexpr int kExitAllWritten = 0;
constexpr int kExitSomeNotWritten = 1;
constexpr int kExitUnusable = 2;
constexpr int kExitNoMatch = 3;

// Loads the script, lets a non-empty `file_specification` win over its "File
// Name" and runs the job on `threads` threads; returns the exit status. When batch mode cannot
// start (no script, a script that does not load, no file specification),
// says why on standard error and returns kExitUnusable.
int RunBatch(const std::string& script_path, const std::string& file_specification,
             unsigned threads);

// True when RunBatch would run the job: the script loads and, with it or
// with `file_specification`, the files are named. Says nothing.
bool BatchCanRun(const std::string& script_path, const std::string& file_specification);

}  // namespace qm
