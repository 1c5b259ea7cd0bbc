// A job composed on the command line with conventional options, read when
// the first argument begins with "-" (the switches /C and /F have their own
// grammar in app/command_args.h).
//
// An option is written "--name VALUE" or "--name=VALUE"; one with a short
// name also "-x VALUE" or "-xVALUE", and short options without a value may
// stand together ("-ur"). Every other argument is an operand, a file
// specification; so is "-" for now, and every argument after "--". Options
// and operands may come in any order.
//
// Each job option is the counterpart of a script entry and has its meaning;
// with a script (-c) the options given replace the script's entries. The
// values are checked as they are read: the first one that cannot be used
// ends the parse and leaves the reason in `error`, naming the option as it
// was written and the text it was given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "script/job_settings.h"

namespace qm {

struct JobOptions {
  std::string script_path;  // -c, --script
  // The operands and the values of -f/--files, in order; each runs in turn.
  std::vector<std::string> file_specifications;

  // The job options; an absent one leaves the script's entry (or the
  // default) as it is.
  std::optional<std::string> sort_format;     // -k, --sort
  std::optional<std::string> output_format;   // --format
  std::optional<std::string> delimiter;       // -t, --delimiter, as typed
  std::optional<std::int32_t> lines_to_skip;  // --skip
  bool delete_duplicates = false;             // -u, --unique
  bool search_subdirectories = false;         // -r, --recursive
  std::optional<std::uint32_t> buffer_size;   // -S, --buffer-size
  std::optional<std::string> output_path;     // -O, --output-dir

  // The number of sorting threads (-j, --threads); 0 when not given.
  std::int32_t threads = 0;

  std::string save_script_path;  // --save-script: write the job, do not run it
  bool list = false;             // --list: show the files and outputs, run nothing
  bool help = false;
  bool version = false;

  // Why the command line cannot be used, or empty.
  std::string error;
};

// The most sorting threads a job may ask for.
inline constexpr std::int32_t kMaxThreads = 1024;

// Reads the value `text` of the option `name` as a whole number from `low`
// to `high` into `value`; otherwise returns why not ("--skip: \"x\" is not
// a number.").
std::string ReadNumberOption(const std::string& name, const std::string& text, std::int64_t low,
                             std::int64_t high, std::int64_t& value);

// True when the command line is read as options: its first argument begins
// with "-".
bool ReadsJobOptions(int argc, const char* const* argv);

// Reads the arguments after the program's name.
JobOptions ParseJobOptions(int argc, const char* const* argv);

// True when the job's Output format is neither given nor loaded: the job
// then writes every line whole, and a script saved of it gets every column,
// as the wizard proposes.
bool NeedsDefaultOutputFormat(const JobOptions& options);

// Lets the job options given replace the settings they stand for.
void ApplyJobOptions(const JobOptions& options, JobSettings& settings);

}  // namespace qm
