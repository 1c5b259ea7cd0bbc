/*
 * Runs one script once for each file specification and folds the results into a single exit
 * status. RunBatch puts the user settings store in scope, then in each pass loads the script, lays
 * the command's options over it, settles the file specification and hands the settings to
 * RunInBatchMode. One WrittenOutputs is shared by the passes, while settings and FileFinder are
 * made anew for each. A reason not to start goes through CannotStart, which turns it into a
 * message and an exit status.
 */
#include "app/batch.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "app/console_progress.h"
#include "app/no_match.h"
#include "app/run_job.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"
#include "script/script_file.h"
#include "script/user_settings.h"

namespace qm {
namespace {

std::unique_ptr<ProgressDisplay> OpenConsoleProgress(std::uint64_t total) {
  return std::make_unique<ConsoleProgress>(total, stderr, StandardErrorIsTerminal());
}

}  // namespace

int CannotStart(const std::string& why) {
  ShowMessage(why + "\nTry 'quillmere --help'.", MessageButtons::kOk, MessageIcon::kError);
  return kExitUnusable;
}

bool LoadBatchScript(const std::string& path, JobSettings& settings) {
  std::string why;
  bool loaded = false;
  try {
    loaded = LoadScript(path, settings, &why);
  } catch (const std::bad_alloc&) {
    // The exception left `loaded` false, so filling `why` is enough for the check below to report
    // it.
    why = "Not enough memory to load the script " + QuotedName(path) + ".";
  }
  // Without a reason the loader has reported the file's own error.
  if (!loaded && !why.empty()) CannotStart(why);
  return loaded;
}

void NoteLongDelimiter(const std::string& path, const JobSettings& settings) {
  if (settings.decoded_delimiter.size() <= 1) return;
  ShowMessage(QuotedName(path) + ": the Delimiter " + QuotedName(settings.delimiter_as_typed) +
                  " is longer than one byte; only its first byte " +
                  QuotedName(std::string(1, settings.delimiter())) + " splits the lines.",
              MessageButtons::kOk, MessageIcon::kExclamation);
}

int RunInBatchMode(JobSettings& settings, unsigned threads, WrittenOutputs& outputs) {
  settings.batch = 1;
  FileFinder finder;
  const RunSummary summary = RunJob(settings, finder, OpenConsoleProgress, threads, outputs);
  // Has to come before the comparison below: with nothing matched, 0 written equals 0 matched and
  // would pass for complete success.
  if (summary.matched == 0) {
    ReportNoMatch(settings.file_specification);
    return kExitNoMatch;
  }
  return summary.written == summary.matched ? kExitAllWritten : kExitSomeNotWritten;
}

// The statuses are not numbered by severity: 1 outranks 3, so std::max alone would turn 1 and 3
// into 3. Once 1 is ruled out the larger number is the worse, as 3 is over 0.
int WorseStatus(int status, int next) {
  if (status == kExitSomeNotWritten || next == kExitSomeNotWritten) return kExitSomeNotWritten;
  return std::max(status, next);
}

int RunBatch(const JobOptions& options) {
  UserSettingsStore user_settings;
  ScopedProfileStore scope(user_settings);
  const std::vector<std::string>& file_specifications = options.file_specifications;
  if (options.script_path.empty()) {
    return CannotStart("No script given: batch mode runs a script (/C<script> or -c SCRIPT).");
  }
  WrittenOutputs outputs;
  int status = kExitAllWritten;
  // At least one pass, so that an empty list still runs the script's own files; the index test
  // further down keeps that pass from reading an element that is not there.
  for (std::size_t i = 0; i < std::max<std::size_t>(file_specifications.size(), 1); ++i) {
    // Fresh in each pass, so that no file specification or other change from the run before
    // carries over.
    JobSettings settings;
    if (!LoadBatchScript(options.script_path, settings)) return kExitUnusable;
    ApplyJobOptions(options, settings);
    if (i < file_specifications.size() && !file_specifications[i].empty()) {
      settings.file_specification = file_specifications[i];
    }
    if (settings.file_specification.empty()) {
      return CannotStart(
          "No file specification: give one with /F<files> or -f FILES, or "
          "in the script's \"File Name\".");
    }
    // Once a command; a -t given replaces the script's Delimiter.
    if (i == 0 && !options.delimiter) NoteLongDelimiter(options.script_path, settings);
    status = WorseStatus(status,
                         RunInBatchMode(settings, static_cast<unsigned>(options.threads), outputs));
  }
  return status;
}

bool BatchCanRun(const std::string& script_path, const std::string& file_specification) {
  if (script_path.empty()) return false;
  UserSettingsStore user_settings;
  ScopedProfileStore scope(user_settings);
  // Declared before its scope, so that it is destroyed after the scope that refers to it.
  RecordingReporter quiet;
  ScopedReporter quiet_scope(quiet);
  JobSettings settings;
  settings.file_specification = file_specification;
  try {
    return LoadScript(script_path, settings) && !settings.file_specification.empty();
  } catch (const std::bad_alloc&) {
    return true;  // RunBatch says so
  }
}

}  // namespace qm
