// The run over every file that matches the job's file specification: one
// SortJob for all of them, each output below the output folder at the input's
// path relative to the file specification's folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/run_summary.h"
#include "app/written_outputs.h"
#include "engine/progress.h"
#include "engine/sort_job.h"
#include "files/file_finder.h"
#include "platform/cancel_flag.h"
#include "script/job_settings.h"

namespace qm {

// The progress display of a run: the wizard's dialog or the console's line.
class ProgressDisplay : public Progress {
 public:
  // The file the run is now working on.
  virtual void SetCurrentFile(const std::string& path) = 0;
};

// Opens the display over `total` bytes (IsOpen says when the user has
// closed it). A function object, so that the wizard's factory can carry the
// window that owns the dialog.
using ProgressFactory = std::function<std::unique_ptr<ProgressDisplay>(std::uint64_t total)>;

// Divides the file specification, gives an empty output path its default
// (the folder "output" beside the file specification's folder) and fills
// `finder` unless it is filled already, leaving the output folder out of the
// walk when it lies below the folder searched. Returns the number of files;
// stores the file specification's folder in `directory`.
std::int32_t PrepareFileList(JobSettings& settings, FileFinder& finder, std::string& directory);

// Where the output of `input`, found below `directory`, goes: below the
// output folder at the input's path relative to `directory`.
std::string OutputFileFor(const std::string& output_path, const std::string& directory,
                          const std::string& input);

// Sets `job` up for the settings' job, sorting on `threads` threads, or
// on every core the process may use for 0.
void ConfigureJob(SortJob& job, const JobSettings& settings, unsigned threads);

// The Output format the settings' files are written through: none when
// they are written whole.
OutputFormat JobOutputFormat(const JobSettings& settings);

// Says the notes of the file `source` that `job` has just written, at once:
// a batch run's, on standard error.
void ReportNotes(const SortJob& job, const std::string& source);

// Processes every matching file as `finder` lists them, filled by
// PrepareFileList unless filled already (the wizard keeps the list its
// preview was read from), sorting and building the output lines on
// `threads` threads (0: every core). Outside batch mode it asks before
// overwriting a file (Yes to All and No to All answer for the files after
// it too) and keeps what it would have said of each file for the summary
// it returns, instead of saying it.
RunSummary RunJob(JobSettings& settings, FileFinder& finder, ProgressFactory open_progress,
                  unsigned threads = 1);
// The same, as one of the runs of a command: an input whose output a run of
// the command has written already (as `outputs` records, which receives
// this run's too) fails.
RunSummary RunJob(JobSettings& settings, FileFinder& finder, ProgressFactory open_progress,
                  unsigned threads, WrittenOutputs& outputs);
// The same with `job` set up for the settings already (ConfigureJob), so
// that the setting up, which reads the settings store, and the run may be
// on different threads. Once `cancel` is set the file being processed
// stops and is not written, the files after it are not processed, and the
// summary says so.
RunSummary RunConfiguredJob(SortJob& job, JobSettings& settings, FileFinder& finder,
                            const ProgressFactory& open_progress, WrittenOutputs& outputs,
                            const CancelFlag* cancel);

}  // namespace qm
