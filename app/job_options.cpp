#include "app/job_options.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>
#include <type_traits>

#include "pattern/escapes.h"
#include "platform/quoted_name.h"

namespace qm {
namespace {

constexpr std::int64_t kLargestInt32 = std::numeric_limits<std::int32_t>::max();

// The whole of `text` as a decimal number, or nothing. One too large for 64
// bits reads as the 64-bit limit, which lies outside every range asked for.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || stop != end) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    return text.front() == '-' ? std::numeric_limits<std::int64_t>::min()
                               : std::numeric_limits<std::int64_t>::max();
  }
  if (error != std::errc()) return std::nullopt;
  return value;
}

// One key as a user writes it: a column number from 1, then at most one of
// A and D (ascending, descending), at most one of I and S (case-
// insensitive, case-sensitive) and at most one of N and T (compared as a
// number, as text), in any order and either case. The engine reads more
// than this, but nothing more that would mean something.
bool IsSortKey(std::string_view key) {
  std::size_t digits = 0;
  while (digits < key.size() && key[digits] >= '0' && key[digits] <= '9') ++digits;
  const std::optional<std::int64_t> column = ReadWholeNumber(key.substr(0, digits));
  if (!column || *column < 1 || *column > kLargestInt32) return false;
  int directions = 0;
  int cases = 0;
  int kinds = 0;
  for (const char c : key.substr(digits)) {
    const int letter = std::toupper(static_cast<unsigned char>(c));
    if (letter == 'A' || letter == 'D') {
      ++directions;
    } else if (letter == 'I' || letter == 'S') {
      ++cases;
    } else if (letter == 'N' || letter == 'T') {
      ++kinds;
    } else {
      return false;
    }
  }
  return directions <= 1 && cases <= 1 && kinds <= 1;
}

// Keys separated by ";", with a ";" after the last one allowed. The empty
// text has no key: the lines keep their order.
bool IsSortFormat(std::string_view format) {
  if (format.empty()) return true;
  if (format.back() == ';') format.remove_suffix(1);
  for (;;) {
    const std::size_t semicolon = format.find(';');
    if (!IsSortKey(format.substr(0, semicolon))) return false;
    if (semicolon == std::string_view::npos) return true;
    format.remove_prefix(semicolon + 1);
  }
}

// The name of a script to read or to write.
template <auto kMember>
std::string SetScriptName(JobOptions& options, const std::string& name, const std::string& value) {
  if (value.empty()) return name + ": the script's name is empty.";
  options.*kMember = value;
  return {};
}

std::string SetSortFormat(JobOptions& options, const std::string& name, const std::string& value) {
  if (!IsSortFormat(value)) {
    return name + ": " + QuotedName(value) +
           " is not a Sort format (e.g. 2D;1AS: column 2 descending, then column 1 ascending "
           "and case-sensitive).";
  }
  // As sort(1) takes one key for each -k, a format given again adds its
  // keys after the earlier ones.
  std::string format = options.sort_format.value_or("");
  if (!format.empty() && !value.empty() && format.back() != ';') format += ';';
  options.sort_format = format + value;
  return {};
}

template <class T>
struct StoredValue {
  using type = T;
};
template <class T>
struct StoredValue<std::optional<T>> {
  using type = T;
};

// A number from kLow to kHigh.
template <auto kMember, std::int64_t kLow, std::int64_t kHigh>
std::string SetNumber(JobOptions& options, const std::string& name, const std::string& value) {
  std::int64_t number = 0;
  std::string why = ReadNumberOption(name, value, kLow, kHigh, number);
  using Stored = std::remove_reference_t<decltype(options.*kMember)>;
  if (why.empty()) options.*kMember = static_cast<typename StoredValue<Stored>::type>(number);
  return why;
}

// A delimiter splits the lines at one byte: a longer one, a UTF-8 character
// included, would split them at its first byte. Empty: lines are not split.
std::string SetDelimiter(JobOptions& options, const std::string& name, const std::string& value) {
  std::string decoded = value;
  DecodeEscapes(decoded);
  if (decoded.size() > 1) {
    return name + ": " + QuotedName(value) + " is " + std::to_string(decoded.size()) +
           " bytes; a delimiter is one byte, such as \",\" or \"\\t\".";
  }
  options.delimiter = value;
  return {};
}

// A text option, stored as given.
template <auto kMember>
std::string SetText(JobOptions& options, const std::string&, const std::string& value) {
  options.*kMember = value;
  return {};
}

// An option without a value turns its setting on.
template <auto kMember>
std::string SetFlag(JobOptions& options, const std::string&, const std::string&) {
  options.*kMember = true;
  return {};
}

std::string AddFileSpecification(JobOptions& options, const std::string&,
                                 const std::string& value) {
  options.file_specifications.push_back(value);
  return {};
}

// The help shows each summary wrapped beside its option, and the example
// below it.
const OptionSpec kOptions[] = {
    {'c', "script", "SCRIPT", "start from the job saved in SCRIPT", "-c jobs/orders.qmj",
     SetScriptName<&JobOptions::script_path>, true},
    {'f', "files", "FILES", "one more file specification, as an operand",
     "-f '/data/exports/*.csv;~*.bak'", AddFileSpecification, true},
    {'k', "sort", "FORMAT",
     "\"Sort format\": column numbers, each with A or D (ascending, descending), I or S "
     "(case-insensitive, case-sensitive) and N or T (compared as a number, as text; "
     "neither: numbers inside the text by value), \";\" between them; a -k given again adds "
     "its keys after the earlier ones",
     "-k '2D;1AS;3N'", SetSortFormat, true},
    {'\0', "format", "FORMAT", "\"Output format\": text and column tokens <<n>>",
     "--format '<<2>>;<<1>>'", SetText<&JobOptions::output_format>, true},
    {'t', "delimiter", "TEXT", "\"Delimiter\"; escapes such as \\t are decoded", "-t '\\t'",
     SetDelimiter, true},
    {'\0', "quoted-breaks", "",
     "\"Quoted Line Breaks\": a line break inside double quotes belongs to its field, so "
     "records across line breaks are sorted and written whole",
     "--quoted-breaks -t, -k 2 (a CSV file whose fields hold line breaks)",
     SetFlag<&JobOptions::quoted_line_breaks>, true},
    {'\0', "skip", "N", "\"Skip Lines\": leading lines of each file to drop", "--skip 1",
     SetNumber<&JobOptions::lines_to_skip, 0, kLargestInt32>, true},
    {'H', "keep-skipped", "",
     "\"Keep Skipped Lines\": write the skipped lines first, unsorted, with the Output format's "
     "columns and fills but not its rewrites",
     "--skip 1 -H (the header stays on top)", SetFlag<&JobOptions::keep_skipped_lines>, true},
    {'u', "unique", "", "\"Delete Duplicates\": drop a line equal to the one before it",
     "-u -k 1 (sorted, each line once)", SetFlag<&JobOptions::delete_duplicates>, true},
    {'r', "recursive", "", "\"Search Subdirectories\"",
     "-r '/data/*.csv' (the .csv files below /data)", SetFlag<&JobOptions::search_subdirectories>,
     true},
    // A buffer of no bytes holds no line, and a script stores the size as a
    // signed 32-bit number.
    {'S', "buffer-size", "BYTES", "\"Buffer File Size\": bytes sorted in memory at once",
     "-S 50000000", SetNumber<&JobOptions::buffer_size, 1, kLargestInt32>, true},
    {'O', "output-dir", "DIR", "\"Output Path\": the folder for the outputs", "-O /data/sorted",
     SetText<&JobOptions::output_path>, true},
    {'j', "threads", "N", "the number of sorting threads (1 to 1024)", "-j 4",
     SetNumber<&JobOptions::threads, 1, kMaxThreads>, false},
    {'\0', "save-script", "FILE", "write the job as a script instead of running it",
     "--save-script jobs/new.qmj -k 2D -t, '*.csv'", SetScriptName<&JobOptions::save_script_path>,
     true},
    {'\0', "list", "", "print each file with its output, run nothing",
     "--list -r -O /data/sorted '/data/*.csv'", SetFlag<&JobOptions::list>, true},
    {'h', "help", "", "print this help and exit", "", SetFlag<&JobOptions::help>, false},
    {'\0', "version", "", "print the version and exit", "", SetFlag<&JobOptions::version>, false},
};

const OptionSpec* FindOption(char short_name, std::string_view long_name) {
  for (const OptionSpec& spec : kOptions) {
    if (short_name != '\0' ? spec.short_name == short_name : spec.long_name == long_name) {
      return &spec;
    }
  }
  return nullptr;
}

// The arguments and the position of the one being read.
class ArgumentReader {
 public:
  ArgumentReader(int argc, const char* const* argv, JobOptions& options)
      : argc_(argc), argv_(argv), options_(options) {}

  void Read(const OperandReader& operand) {
    bool operands_only = false;
    while (next_ < argc_ && options_.error.empty()) {
      const std::string argument = argv_[next_++];
      if (operands_only || argument.size() < 2 || argument[0] != '-') {
        operand(argument);
      } else if (argument == "--") {
        operands_only = true;
      } else if (argument[1] == '-') {
        ReadLongOption(argument);
      } else {
        ReadShortOptions(argument);
      }
    }
  }

 private:
  void ReadLongOption(const std::string& argument) {
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const OptionSpec* spec = FindOption('\0', std::string_view(name).substr(2));
    if (spec == nullptr) return Fail(EscapeControlBytes(name) + ": unknown option.");
    if (equals != std::string::npos) {
      if (!spec->takes_value()) return Fail(name + ": takes no value.");
      return Set(*spec, name, argument.substr(equals + 1));
    }
    if (!spec->takes_value()) return Set(*spec, name, {});
    if (next_ == argc_) return Fail(name + ": a value must follow.");
    Set(*spec, name, argv_[next_++]);
  }

  // "-ur" is "-u -r"; in "-kVALUE" the rest of the argument is the value.
  void ReadShortOptions(const std::string& argument) {
    for (std::size_t k = 1; k < argument.size() && options_.error.empty(); ++k) {
      const std::string name = {'-', argument[k]};
      const OptionSpec* spec = FindOption(argument[k], {});
      if (spec == nullptr) return Fail(EscapeControlBytes(name) + ": unknown option.");
      if (!spec->takes_value()) {
        Set(*spec, name, {});
      } else if (k + 1 < argument.size()) {
        return Set(*spec, name, argument.substr(k + 1));
      } else if (next_ == argc_) {
        return Fail(name + ": a value must follow.");
      } else {
        return Set(*spec, name, argv_[next_++]);
      }
    }
  }

  void Set(const OptionSpec& spec, const std::string& name, const std::string& value) {
    options_.error = spec.set(options_, name, value);
    if (spec.names_job) options_.names_job = true;
  }
  void Fail(std::string why) { options_.error = std::move(why); }

  int argc_;
  const char* const* argv_;
  int next_ = 0;
  JobOptions& options_;
};

}  // namespace

std::span<const OptionSpec> OptionTable() {
  return kOptions;
}

std::string ReadNumberOption(const std::string& name, const std::string& text, std::int64_t low,
                             std::int64_t high, std::int64_t& value) {
  const std::optional<std::int64_t> number = ReadWholeNumber(text);
  if (!number) return name + ": " + QuotedName(text) + " is not a number.";
  if (*number < low || *number > high) {
    return name + ": " + QuotedName(text) + " is out of range (" + std::to_string(low) + " to " +
           std::to_string(high) + ").";
  }
  value = *number;
  return {};
}

bool ReadsJobOptions(int argc, const char* const* argv) {
  return argc > 0 && argv[0][0] == '-';
}

void ReadArguments(int argc, const char* const* argv, const OperandReader& operand,
                   JobOptions& options) {
  ArgumentReader(argc, argv, options).Read(operand);
  if (options.error.empty() && options.list && !options.save_script_path.empty()) {
    options.error = "--list and --save-script: give one of them.";
  }
}

JobOptions ParseJobOptions(int argc, const char* const* argv) {
  JobOptions options;
  ReadArguments(
      argc, argv,
      [&options](const std::string& operand) { options.file_specifications.push_back(operand); },
      options);
  return options;
}

bool NeedsDefaultOutputFormat(const JobOptions& options) {
  return options.script_path.empty() && !options.output_format;
}

void ApplyJobOptions(const JobOptions& options, JobSettings& settings) {
  if (options.sort_format) settings.sort_format = *options.sort_format;
  if (options.output_format) settings.output_format = *options.output_format;
  if (options.delimiter) settings.SetDelimiter(*options.delimiter);
  if (options.quoted_line_breaks) settings.quoted_line_breaks = 1;
  if (options.lines_to_skip) settings.lines_to_skip = *options.lines_to_skip;
  if (options.keep_skipped_lines) settings.keep_skipped_lines = 1;
  if (options.delete_duplicates) settings.delete_duplicates = 1;
  if (options.search_subdirectories) settings.search_subdirectories = 1;
  if (options.buffer_size) settings.buffer_size = *options.buffer_size;
  if (options.output_path) settings.output_path = *options.output_path;
}

}  // namespace qm
