/*
 * Runs a sort job over the files its specification selects and gathers the outcome of each in a
 * RunSummary. Both RunJob overloads end in RunConfiguredJob, which expects a SortJob already set
 * up by ConfigureJob; it lists the files, opens the progress display with their total size, then
 * takes them one by one through the repeat check, the overwrite question and the sort. The
 * settings are changed on the way: an empty output path is filled in before the search. Batch mode
 * decides whether messages are shown at once or kept with the file they concern.
 */
#include "app/run_job.h"

#include <optional>

#include "app/file_notes.h"
#include "app/file_preview.h"
#include "engine/sort_job.h"
#include "files/file_specification.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/quoted_name.h"
#include "platform/resources.h"
#include "platform/thread_pool.h"
#include "res/string_table.h"
#include "script/persistent_settings.h"

namespace qm {
namespace {

// The default output folder: "output" beside the folder of the files.
std::string DefaultOutputPath(const std::string& before_split) {
  // Cuts after the last slash: "/data/in/x" gives "/data/in/output/". Without a slash the result
  // is the relative "output/".
  const std::string::size_type slash = before_split.rfind('/');
  std::string path = slash == std::string::npos ? "" : before_split.substr(0, slash + 1);
  return path + "output/";
}

// Asks before an existing output is replaced.
MessageAnswer AskToOverwrite(const std::string& output) {
  std::string question = LoadString(res::kIdsOverwriteQuestion);
  // The loaded text must contain "%s": with none, find gives npos and replace throws
  // std::out_of_range.
  question.replace(question.find("%s"), 2, EscapeControlBytes(output));
  return ShowMessage(question, MessageButtons::kYesNoToAllCancel, MessageIcon::kQuestion);
}

// Runs work() and returns its result. Outside batch mode the messages it
// shows are added to `messages` instead; in batch mode they are said at
// once.
template <typename Work>
bool KeepingMessages(const JobSettings& settings, std::vector<std::string>& messages, Work work) {
  if (settings.batch) return work();
  RecordingReporter kept;
  // Declared after `kept`, so it is destroyed first and the reporter outlives it.
  const ScopedThreadReporter scope(kept);
  const bool result = work();
  for (std::string& text : kept.texts()) messages.push_back(std::move(text));
  return result;
}

// The answers to the overwrite questions of one run: Yes to All and No to
// All answer the questions that follow too.
class OverwriteAnswers {
 public:
  MessageAnswer Ask(const std::string& output) {
    if (to_all_) return *to_all_;
    const MessageAnswer answer = AskToOverwrite(output);
    // A to-all answer is stored and returned as plain kYes or kNo, so the caller need not know the
    // to-all values. Cancel is not remembered here; the caller must stop asking.
    if (answer == MessageAnswer::kYesToAll) to_all_ = MessageAnswer::kYes;
    if (answer == MessageAnswer::kNoToAll) to_all_ = MessageAnswer::kNo;
    return to_all_.value_or(answer);
  }

 private:
  std::optional<MessageAnswer> to_all_;
};

}  // namespace

// Swaps the leading `directory` of `input` for the output folder and keeps the subfolders: "/out",
// "/data/" and "/data/a/b.csv" give "/out/a/b.csv". Only the length of `directory` counts, so
// `input` must begin with it; std::min keeps substr from throwing when `input` is shorter.
std::string OutputFileFor(const std::string& output_path, const std::string& directory,
                          const std::string& input) {
  std::string output = output_path;
  if (!output.empty() && output.back() != '/') output += '/';
  return output + input.substr(std::min(directory.size(), input.size()));
}

// A finder that already holds files is not searched again, but `directory` is set either way,
// since OutputFileFor needs it.
std::int32_t PrepareFileList(JobSettings& settings, FileFinder& finder, std::string& directory) {
  const DividedSpecification divided = DivideFileSpecification(settings.file_specification);
  directory = divided.directory;
  if (settings.output_path.empty()) settings.output_path = DefaultOutputPath(divided.before_split);
  if (finder.FileCount() == 0) {
    // Outputs below the folder searched are not inputs of a later run.
    finder.Search(directory, divided.masks, settings.search_subdirectories != 0,
                  settings.output_path);
  }
  return finder.FileCount();
}

void ConfigureJob(SortJob& job, const JobSettings& settings, unsigned threads) {
  job.set_threads(threads > 0 ? threads : HardwareThreads());
  job.set_unix_notation(LoadUnixNotation());
  job.set_delimiter(settings.delimiter());
  job.ParseSortFormat(settings.sort_format);
  job.set_delete_duplicates(settings.delete_duplicates);
  job.set_lines_to_skip(settings.lines_to_skip);
  job.set_keep_skipped_lines(settings.keep_skipped_lines);
  job.set_quoted_line_breaks(settings.quoted_line_breaks);
  // A default definition writes every column of the lines it was made from;
  // another file's wider lines would lose columns without a word.
  if (!settings.whole_lines) {
    job.set_columns_written(
        static_cast<std::uint32_t>(DefaultFormatColumns(settings.output_format, settings.delimiter())));
  }
}

OutputFormat JobOutputFormat(const JobSettings& settings) {
  // Here nullopt means whole lines, whatever text output_format holds.
  if (settings.whole_lines) return std::nullopt;
  return settings.output_format;
}

void ReportNotes(const SortJob& job, const std::string& source) {
  for (const std::string& note : DescribeNotes(job.notes(), source, job.columns_written())) {
    ShowMessage(note, MessageButtons::kOk, MessageIcon::kExclamation);
  }
}

RunSummary RunJob(JobSettings& settings, FileFinder& finder, ProgressFactory open_progress,
                  unsigned threads) {
  // This record lasts for one call; a caller that wants repeated outputs noticed across several
  // runs passes its own to the other overload.
  WrittenOutputs outputs;
  return RunJob(settings, finder, std::move(open_progress), threads, outputs);
}

RunSummary RunJob(JobSettings& settings, FileFinder& finder, ProgressFactory open_progress,
                  unsigned threads, WrittenOutputs& outputs) {
  SortJob job;
  ConfigureJob(job, settings, threads);
  return RunConfiguredJob(job, settings, finder, open_progress, outputs, nullptr);
}

RunSummary RunConfiguredJob(SortJob& job, JobSettings& settings, FileFinder& finder,
                            const ProgressFactory& open_progress, WrittenOutputs& outputs,
                            const CancelFlag* cancel) {
  job.set_cancel_flag(cancel);
  const OutputFormat format = JobOutputFormat(settings);
  RunSummary summary;
  std::string directory;
  summary.matched = PrepareFileList(settings, finder, directory);
  // Opened after the list is made, as TotalBytes covers the files found. The result is used
  // without a null check, so a run without a display still needs an object whose IsOpen is false.
  const std::unique_ptr<ProgressDisplay> progress = open_progress(finder.TotalBytes());
  OverwriteAnswers answers;
  for (const std::string_view found : finder.Files()) {
    // The entry is made before the cancel check, so files left over after a cancel are still
    // listed, with their output names.
    FileOutcome& file = summary.files.emplace_back();
    file.input = found;
    file.output = OutputFileFor(settings.output_path, directory, file.input);
    summary.cancelled = summary.cancelled || (cancel != nullptr && cancel->IsSet());
    if (summary.cancelled) continue;  // not processed
    // Set ahead of the steps that can fail, so that their early `continue` leaves the right
    // result; the other outcomes overwrite it.
    file.result = FileOutcome::Result::kRefused;
    // Comes before the overwrite question, so an output this run has just written is refused
    // instead of being offered for replacement.
    if (KeepingMessages(settings, file.messages,
                        [&] { return outputs.WrittenBefore(file.input, file.output); })) {
      continue;
    }
    if (PathExists(file.output) && !settings.batch) {
      const MessageAnswer answer = answers.Ask(file.output);
      if (answer == MessageAnswer::kNo) file.result = FileOutcome::Result::kKept;
      if (answer == MessageAnswer::kCancel) {
        file.result = FileOutcome::Result::kNotProcessed;
        summary.cancelled = true;
      }
      if (answer != MessageAnswer::kYes) continue;
    }
    if (progress->IsOpen()) progress->SetCurrentFile(file.input);
    if (!KeepingMessages(settings, file.messages, [&] {
          return job.ProcessFile(file.input, file.output, settings.buffer_size, format,
                                 progress.get());
        })) {
      // A failure that left a message stays kRefused even when the flag is set.
      if (file.messages.empty() && cancel != nullptr && cancel->IsSet()) {
        file.result = FileOutcome::Result::kCancelled;
      }
      continue;
    }
    file.result = FileOutcome::Result::kWritten;
    // Recorded only after success: a file that failed does not block a later input with the same
    // output.
    outputs.Add(file.output, file.input);
    ++summary.written;
    if (settings.batch) {
      ReportNotes(job, file.input);
    } else {
      file.messages = DescribeNotes(job.notes(), file.input, job.columns_written());
    }
  }
  return summary;
}

}  // namespace qm
