#include "app/run_job.h"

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
  const std::string::size_type slash = before_split.rfind('/');
  std::string path = slash == std::string::npos ? "" : before_split.substr(0, slash + 1);
  return path + "output/";
}

// Asks before an existing output is replaced.
MessageAnswer AskToOverwrite(const std::string& output) {
  std::string question = LoadString(res::kIdsOverwriteQuestion);
  question.replace(question.find("%s"), 2, EscapeControlBytes(output));
  return ShowMessage(question, MessageButtons::kYesNoCancel, MessageIcon::kQuestion);
}

}  // namespace

std::string OutputFileFor(const std::string& output_path, const std::string& directory,
                          const std::string& input) {
  std::string output = output_path;
  if (!output.empty() && output.back() != '/') output += '/';
  return output + input.substr(std::min(directory.size(), input.size()));
}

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
  // A default definition writes every column of the lines it was made from;
  // another file's wider lines would lose columns without a word.
  if (!settings.whole_lines) {
    job.set_columns_written(
        static_cast<std::uint32_t>(DefaultFormatColumns(settings.output_format, settings.delimiter())));
  }
}

OutputFormat JobOutputFormat(const JobSettings& settings) {
  if (settings.whole_lines) return std::nullopt;
  return settings.output_format;
}

std::string ReportNotes(const SortJob& job, const JobSettings& settings,
                        const std::string& source) {
  std::string shown;
  for (const std::string& note : DescribeNotes(job.notes(), source, job.columns_written())) {
    if (settings.batch) {
      ShowMessage(note, MessageButtons::kOk, MessageIcon::kExclamation);
    } else {
      shown += "\n\n" + note;
    }
  }
  return shown;
}

RunSummary RunJob(JobSettings& settings, FileFinder& finder, ProgressFactory open_progress,
                  unsigned threads) {
  WrittenOutputs outputs;
  return RunJob(settings, finder, std::move(open_progress), threads, outputs);
}

RunSummary RunJob(JobSettings& settings, FileFinder& finder, ProgressFactory open_progress,
                  unsigned threads, WrittenOutputs& outputs) {
  SortJob job;
  ConfigureJob(job, settings, threads);
  const OutputFormat format = JobOutputFormat(settings);

  RunSummary summary;
  std::string directory;
  summary.matched = PrepareFileList(settings, finder, directory);
  const std::unique_ptr<ProgressDisplay> progress =
      open_progress(finder.TotalBytes());
  for (const std::string_view found : finder.Files()) {
    const std::string input(found);
    const std::string output = OutputFileFor(settings.output_path, directory, input);
    if (outputs.WrittenBefore(input, output)) continue;
    if (PathExists(output) && !settings.batch) {
      const MessageAnswer answer = AskToOverwrite(output);
      if (answer == MessageAnswer::kNo) continue;
      if (answer == MessageAnswer::kCancel) break;
    }
    if (progress->IsOpen()) progress->SetCurrentFile(input);
    if (!job.ProcessFile(input, output, settings.buffer_size, format, progress.get())) continue;
    outputs.Add(output, input);
    ++summary.written;
    const std::string notes = ReportNotes(job, settings, input);
    if (!settings.batch) {
      ShowMessage(LoadString(res::kIdsFileWritten) + EscapeControlBytes(output) + notes,
                  MessageButtons::kOk, MessageIcon::kExclamation);
    }
  }
  return summary;
}

}  // namespace qm
