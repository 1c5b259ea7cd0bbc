// Batch mode: a script and a file specification run the job at once,
// without the wizard.
#pragma once

#include <string>

#include "app/job_options.h"
#include "app/written_outputs.h"
#include "script/job_settings.h"

namespace qm {

constexpr int kExitAllWritten = 0;
constexpr int kExitSomeNotWritten = 1;
constexpr int kExitUnusable = 2;
constexpr int kExitNoMatch = 3;

// Loads the script of `options`, lets its job options replace the script's
// entries, and runs the job over each of its file specifications in turn
// (an empty one, or none at all, stands for the script's "File Name") on
// its number of threads (0: every core); returns the exit status, by
// WorseStatus over the file specifications. When batch mode cannot start (no
// script, a script that does not load, no file specification), says why and
// returns kExitUnusable.
int RunBatch(const JobOptions& options);

// The exit status of a command once one more file specification has run
// with the status `next`: 1 when a file was not written, else 3 when one
// selected nothing, else 0.
int WorseStatus(int status, int next);

// Says why the command cannot start, through the message service as every
// message of a start; returns kExitUnusable.
int CannotStart(const std::string& why);

// Loads the script at `path` into `settings` for a run in batch mode. False
// when it cannot be used, once the reason has been said.
bool LoadBatchScript(const std::string& path, JobSettings& settings);

// Says that only the first byte of the script's Delimiter splits the lines,
// when it holds more than one (once decoded) as `settings` got it from the
// script at `path`.
void NoteLongDelimiter(const std::string& path, const JobSettings& settings);

// Runs the job on `threads` threads (0: every core) with the console's
// progress line, without questions, as one of the runs of a command (see
// RunJob), and returns the exit status; a file specification that selects
// nothing is reported.
int RunInBatchMode(JobSettings& settings, unsigned threads, WrittenOutputs& outputs);

// True when RunBatch would run the job: the script loads and, with it or
// with `file_specification`, the files are named. Says nothing.
bool BatchCanRun(const std::string& script_path, const std::string& file_specification);

}  // namespace qm
