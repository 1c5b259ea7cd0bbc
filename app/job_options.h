// The command line's options, read through one table (`kOptions`, reached
// through OptionTable) in both grammars: the options grammar, read when the
// first argument begins with "-", where every other argument is a file
// specification, and the switch grammar of /C and /F (app/command_args.h).
// The options part of --help and of the manual page is made from the same
// table (app/usage.h), so that they name exactly the options read here.
//
// An option is written "--name VALUE" or "--name=VALUE"; one with a short
// name also "-x VALUE" or "-xVALUE", and short options without a value may
// stand together ("-ur"). Every other argument is an operand, and so is "-"
// and every argument after "--"; each grammar says what an operand is.
// Options and operands may come in any order.
//
// Each job option is the counterpart of a script entry and has its meaning;
// with a script the options given replace the script's entries. The values
// are checked as they are read: the first one that cannot be used ends the
// parse and leaves the reason in `error`, naming the option as it was
// written and the text it was given.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/job_settings.h"

namespace qm {

struct JobOptions {
  std::string script_path;  // -c, --script
  // The operands and the values of -f/--files, in order; each runs in turn.
  std::vector<std::string> file_specifications;

  // The job options; an absent one leaves the script's entry (or the
  // default) as it is.
  std::optional<std::string> sort_format;     // -k, --sort; each one adds keys
  std::optional<std::string> output_format;   // --format
  std::optional<std::string> delimiter;       // -t, --delimiter, as typed
  bool quoted_line_breaks = false;            // --quoted-breaks
  std::optional<std::int32_t> lines_to_skip;  // --skip
  bool keep_skipped_lines = false;            // -H, --keep-skipped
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

  // True once an option names something of the job: any option but those
  // of how it runs or what is printed instead (--threads, --help, --version).
  bool names_job = false;

  // Why the command line cannot be used, or empty.
  std::string error;
};

// Stores an option's value (empty for an option that takes none); returns
// why the value cannot be used, or an empty text. `name` is the option as
// written, for the message.
using OptionSetter = std::string (*)(JobOptions& options, const std::string& name,
                                     const std::string& value);

// One row of the option table: how the option is written, what the help
// says of it, and where its value goes.
struct OptionSpec {
  char short_name;  // '\0' when it has none
  std::string_view long_name;
  std::string_view value_name;  // empty when the option takes no value
  std::string_view summary;     // one line, wrapped where it is shown
  std::string_view example;     // a use of the option, or empty
  OptionSetter set;
  bool names_job;  // sets JobOptions::names_job

  bool takes_value() const { return !value_name.empty(); }
};

// Every option the command line takes, in the order the help lists them.
std::span<const OptionSpec> OptionTable();

// The most sorting threads a job may ask for.
inline constexpr std::int32_t kMaxThreads = 1024;

// Reads the value `text` of the option `name` as a whole number from `low`
// to `high` into `value`; otherwise returns why not ("--skip: \"x\" is not
// a number.").
std::string ReadNumberOption(const std::string& name, const std::string& text, std::int64_t low,
                             std::int64_t high, std::int64_t& value);

// What a grammar does with an operand.
using OperandReader = std::function<void(const std::string& operand)>;

// Reads the arguments after the program's name into `options`, every
// option through the option table, every operand through `operand`. Stops
// at the first error.
void ReadArguments(int argc, const char* const* argv, const OperandReader& operand,
                   JobOptions& options);

// True when the command line is read as options: its first argument begins
// with "-".
bool ReadsJobOptions(int argc, const char* const* argv);

// Reads the arguments after the program's name in the options grammar:
// each operand is one more file specification.
JobOptions ParseJobOptions(int argc, const char* const* argv);

// True when the job's Output format is neither given nor loaded: the job
// then writes every line whole, and a script saved of it gets every column,
// as the wizard proposes.
bool NeedsDefaultOutputFormat(const JobOptions& options);

// Lets the job options given replace the settings they stand for.
void ApplyJobOptions(const JobOptions& options, JobSettings& settings);

}  // namespace qm
