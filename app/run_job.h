// The run over every file that matches the job's file specification: one
// SortJob for all of them, each output below the output folder at the input's
// path relative to the file specification's folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/written_outputs.h"
#include "engine/progress.h"
#include "engine/sort_job.h"
#include "files/file_finder.h"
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

struct RunSummary {
  std::int32_t matched = 0;  // files the file specification selected
  std::int32_t written = 0;  // output files written
};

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

// The notes of the file `source` that `job` has just written, each said
// at once in batch mode; outside it they are returned, to be shown with
// the message that the file was written.
std::string ReportNotes(const SortJob& job, const JobSettings& settings,
                        const std::string& source);

// Processes every matching file as `finder` lists them, filled by
// PrepareFileList unless filled already (the wizard keeps the list its
// preview was read from), sorting and building the output lines on
// `threads` threads (more than 1 only for batch runs: only the caller's
// thread dispatches window messages). Outside batch mode it asks before
// overwriting a file and reports every file written.
RunSummary RunJob(JobSettings& settings, FileFinder& finder, ProgressFactory open_progress,
                  unsigned threads = 1);
// The same, as one of the runs of a command: an input whose output a run of
// the command has written already (as `outputs` records, which receives
// this run's too) fails.
RunSummary RunJob(JobSettings& settings, FileFinder& finder, ProgressFactory open_progress,
                  unsigned threads, WrittenOutputs& outputs);

}  // namespace qm
