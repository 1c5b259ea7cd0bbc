#include "app/composed_job.h"

#include <unistd.h>
#include <algorithm>

#include <cstdio>
#include <string>
#include <string_view>

#include "app/batch.h"
#include "app/file_preview.h"
#include "app/no_match.h"
#include "app/run_job.h"
#include "platform/file_error.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"
#include "platform/signal_cleanup.h"
#include "script/script_file.h"
#include "script/user_settings.h"

namespace qm {
namespace {

// The settings of one run: the script's entries, then the options over them.
bool BuildSettings(const JobOptions& options, JobSettings& settings) {
  if (!options.script_path.empty() && !LoadBatchScript(options.script_path, settings)) {
    return false;
  }
  ApplyJobOptions(options, settings);
  settings.whole_lines = NeedsDefaultOutputFormat(options);
  return true;
}

// A script must hold an Output format: every column of its files, counted
// in the first of them that has a line. False when the file specification
// selects no file.
bool MakeDefaultOutputFormat(JobSettings& settings) {
  FileFinder finder;
  std::string directory;
  if (PrepareFileList(settings, finder, directory) == 0) return false;
  for (const std::string_view path : finder.Files()) {
    std::string text;
    try {
      text = ReadPreviewText(std::string(path), settings.lines_to_skip,
                             settings.quoted_line_breaks != 0);
    } catch (const FileError&) {
      continue;  // the run says why when it comes to this file
    }
    if (!text.empty()) {
      settings.output_format = DefaultOutputFormat(
          text, settings.delimiter(), settings.preview_lines, settings.quoted_line_breaks != 0);
      break;
    }
  }
  return true;
}

// One line per file: the input, a tab, its output. Control bytes are
// escaped, so that a name cannot break the lines apart.
int ListFiles(JobSettings& settings) {
  FileFinder finder;
  std::string directory;
  if (PrepareFileList(settings, finder, directory) == 0) {
    ReportNoMatch(settings.file_specification);
    return kExitNoMatch;
  }
  for (const std::string_view found : finder.Files()) {
    const std::string input(found);
    const std::string output = OutputFileFor(settings.output_path, directory, input);
    std::printf("%s\t%s\n", EscapeControlBytes(input).c_str(), EscapeControlBytes(output).c_str());
  }
  if (std::fflush(stdout) != 0) {
    ShowMessage("The list could not be written to standard output.", MessageButtons::kOk,
                MessageIcon::kError);
    return kExitSomeNotWritten;
  }
  return kExitAllWritten;
}

// The operand that names standard input, and the name of either stream in
// messages.
constexpr char kStandardStreams[] = "-";
constexpr char kStandardInput[] = "standard input";
constexpr char kStandardOutput[] = "standard output";

// Sorts standard input into standard output. A reader that closes the pipe
// early ends the run at once and quietly, as it ends any command that
// writes into a pipeline.
int RunStandardStreams(const JobOptions& options, const JobSettings& settings) {
  SortJob job;
  ConfigureJob(job, settings, static_cast<unsigned>(options.threads));
  File input = File::Adopt(::dup(STDIN_FILENO), kStandardInput);
  File output = File::Adopt(::dup(STDOUT_FILENO), kStandardOutput);
  CleanUpOnBrokenPipe();
  if (!job.ProcessStream(input, kStandardInput, output, settings.buffer_size,
                         JobOutputFormat(settings))) {
    return kExitSomeNotWritten;
  }
  ReportNotes(job, kStandardInput);
  return kExitAllWritten;
}

// Whether the run reads standard input: the operand "-", or no file
// specification anywhere while standard input is not a terminal.
bool ReadsStandardInput(const JobSettings& settings) {
  if (settings.file_specification == kStandardStreams) return true;
  return settings.file_specification.empty() && ::isatty(STDIN_FILENO) != 1;
}

int RunSpecification(const JobOptions& options, JobSettings& settings, WrittenOutputs& outputs) {
  settings.batch = 1;
  if (ReadsStandardInput(settings)) {
    if (!options.list) return RunStandardStreams(options, settings);
    std::printf("%s\t%s\n", kStandardStreams, kStandardStreams);
    return kExitAllWritten;
  }
  if (options.list) return ListFiles(settings);
  return RunInBatchMode(settings, static_cast<unsigned>(options.threads), outputs);
}

// Why a value given for the script cannot be saved in it, or empty.
std::string LineBreakGiven(const JobOptions& options) {
  constexpr char kCannot[] = ": a script cannot hold a line break.";
  const std::pair<const char*, const std::optional<std::string>*> texts[] = {
      {"--format", &options.output_format},
      {"--delimiter", &options.delimiter},
      {"--output-dir", &options.output_path},
  };
  for (const auto& [name, text] : texts) {
    if (*text && !ScriptCanHold(**text)) return name + std::string(kCannot);
  }
  for (const std::string& files : options.file_specifications) {
    if (!ScriptCanHold(files)) return "The file specification " + QuotedName(files) + kCannot;
  }
  return {};
}

int SaveComposedScript(const JobOptions& options) {
  const std::size_t given = options.file_specifications.size();
  if (given > 1) {
    return CannotStart("--save-script: a script holds one file specification, and " +
                       std::to_string(given) + " are given.");
  }
  if (const std::string why = LineBreakGiven(options); !why.empty()) return CannotStart(why);
  JobSettings settings;
  if (!BuildSettings(options, settings)) return kExitUnusable;
  if (given == 1) settings.file_specification = options.file_specifications.front();
  if (NeedsDefaultOutputFormat(options)) {
    if (settings.file_specification.empty()) {
      return CannotStart(
          "--save-script: without --format the Output format is made from the first file, "
          "and no file specification is given.");
    }
    // An empty output folder stays empty: the script's default then follows
    // the files it is run on.
    const std::string output_path = settings.output_path;
    const bool matched = MakeDefaultOutputFormat(settings);
    settings.output_path = output_path;
    if (!matched) {
      ReportNoMatch(settings.file_specification);
      return kExitNoMatch;
    }
  }
  return WriteScript(options.save_script_path, settings) ? kExitAllWritten : kExitSomeNotWritten;
}

}  // namespace

int RunComposedJob(const JobOptions& options) {
  UserSettingsStore user_settings;
  ScopedProfileStore scope(user_settings);
  if (!options.save_script_path.empty()) return SaveComposedScript(options);
  const std::vector<std::string>& given = options.file_specifications;
  WrittenOutputs outputs;
  int status = kExitAllWritten;
  // Without a file specification given, the script's "File Name" is the one.
  for (std::size_t i = 0; i < std::max<std::size_t>(given.size(), 1); ++i) {
    JobSettings settings;
    if (!BuildSettings(options, settings)) return kExitUnusable;
    // Once a command; a -t given replaces the script's Delimiter.
    if (i == 0 && !options.delimiter) NoteLongDelimiter(options.script_path, settings);
    if (!given.empty()) settings.file_specification = given[i];
    if (settings.file_specification.empty() && !ReadsStandardInput(settings)) {
      return CannotStart(
          "No file specification: name the files after the options, or give a script "
          "whose \"File Name\" names them.");
    }
    status = WorseStatus(status, RunSpecification(options, settings, outputs));
  }
  return status;
}

}  // namespace qm
