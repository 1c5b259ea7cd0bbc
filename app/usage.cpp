/*
 * Holds the texts the program prints about itself and builds the help from them. Usage hands out
 * the one UsageText as it is, while HelpText sets its parts under headings and adds the options
 * from OptionTable, each laid out by OptionEntry. The prose is copied as it stands; only the
 * option summaries are wrapped here.
 */
#include "app/usage.h"

#include <algorithm>

#include "app/job_options.h"

namespace qm {
namespace {

// Without the program's name, which HelpText puts before each form; the examples below carry it
// themselves.
constexpr std::string_view kSynopsis[] = {
    "[/F<files>] [/C<script>]",
    "/C<script> [/F<files>] [OPTION]...",
    "[OPTION]... [FILES]...",
    "-h | --help",
    "--version",
};

constexpr std::string_view kDescription =
    R"(Runs the job saved in a script (a "*.qmj" file) over every file that
FILES, a file specification, selects. A file specification is a folder and
one or more masks separated by ";": masks starting with "~" exclude files,
"txt" alone stands for "*.txt"; without a folder the current one is
searched. Without FILES, the script's own "File Name" is used. Each output
file goes below the script's "Output Path" (by default the folder "output"
beside the input folder), at the input's path relative to the file
specification's folder; existing outputs are replaced.

Without a script, or when the switches /C and /F do not make a job that can
run, the wizard opens instead, filled with what they give; it needs a
display. Options other than --threads never open it.

Options compose a job in one command, or change a script's job: each job
option has the meaning of the script entry it names and, with a script
(-c or /C), replaces that entry. They mean the same among the switches /C
and /F, where an argument that is neither a switch nor an option is
reported and passed over. Every FILES operand is run in turn. Without a
script and without --format, every line is written whole, as it was read.
The operand "-", or no file specification at all while standard input is
not a terminal, sorts standard input to standard output (through temporary
files when it is larger than the buffer).)";

constexpr std::string_view kOptionNotes =
    R"(A value may also follow "=" (--skip=1) or a short option directly (-k2D).

A batch run sorts and rebuilds the lines on every processor the program may
use; --threads N (also --threads=N or -j N) sets how many threads it uses,
from 1 to 1024, and 1 runs it all on one thread. The output is the same for
any number.)";

constexpr std::string_view kExamples[] = {
    R"(quillmere /Cjobs/orders.qmj "/F/data/exports/*.csv")",
    R"(quillmere /Cjobs/orders.qmj -u -O /data/sorted /F/data/a.csv)",
    R"(quillmere -c jobs/orders.qmj -f '/data/exports/*.csv;~*.bak')",
    R"(quillmere -k 2 -k 1D -t, '/data/exports/*.csv')",
    R"(quillmere -c jobs/orders.qmj -u -O /data/sorted /data/a.csv /data/b.csv)",
    R"(zcat big.csv.gz | quillmere -k 2 -t, | head)",
};

constexpr ExitStatusText kExitStatuses[] = {
    {0, "every file that matched was written"},
    {1, "at least one file was not written (a message says why)"},
    {2, "the command line or the script cannot be used"},
    {3, "no file matches the file specification"},
};

// The values follow the order of the UsageText fields; description and option_notes have the same
// type, so swapping them would still compile. The views and spans own nothing: they point into the
// constants above, which last as long as the program.
const UsageText kUsage = {
    "sorts delimited text files and rebuilds their lines",
    kSynopsis,
    kDescription,
    kOptionNotes,
    kExamples,
    kExitStatuses,
};

// The help's columns: an option's summary, and its example below it.
constexpr std::size_t kSummaryColumn = 28;
constexpr std::size_t kExampleColumn = 30;
constexpr std::size_t kLineWidth = 78;

// "  -k, --sort FORMAT", or "      --list" for an option without a short name.
std::string OptionHeading(const OptionSpec& option) {
  std::string heading = "  ";
  // The four spaces are as wide as "-k, ", so that long names line up with or without a short one.
  heading += option.short_name != '\0' ? std::string{'-', option.short_name, ',', ' '} : "    ";
  heading += "--" + std::string(option.long_name);
  if (option.takes_value()) heading += " " + std::string(option.value_name);
  return heading;
}

// The heading, then the summary's words from kSummaryColumn on, in lines of
// at most kLineWidth columns, then the example below them.
std::string OptionEntry(const OptionSpec& option) {
  std::string entry = OptionHeading(option);
  std::size_t line_start = 0;
  std::string_view words = option.summary;
  while (!words.empty()) {
    const std::size_t end = std::min(words.find(' '), words.size());
    const std::size_t column = entry.size() - line_start;
    // Breaks only when the line already reaches past the summary column, so a line just begun
    // takes its word however long it is. At column 70 a word of 7 letters fits, 70 + 1 + 7 being
    // 78, and one of 8 goes to the next line.
    if (column > kSummaryColumn && column + 1 + end > kLineWidth) {
      entry += '\n';
      line_start = entry.size();
    }
    // One resize does both kinds of padding: at the start of a line it fills up to the summary
    // column, further on it adds the single space between words. "  -k, --sort FORMAT" is 19
    // columns wide, so 9 spaces follow it; a heading of 28 or more still gets one.
    entry.resize(std::max(entry.size() + 1, line_start + kSummaryColumn), ' ');
    entry += words.substr(0, end);
    // Takes the space along with the word, except after the last one, where end + 1 would lie past
    // the end and make remove_prefix undefined.
    words.remove_prefix(std::min(end + 1, words.size()));
  }
  entry += '\n';
  if (!option.example.empty()) {
    entry += std::string(kExampleColumn, ' ') + std::string(option.example) + '\n';
  }
  return entry;
}

}  // namespace

const UsageText& Usage() {
  return kUsage;
}

std::string HelpText() {
  std::string help = "Usage:\n";
  for (const std::string_view form : kUsage.synopsis) {
    help += "  quillmere " + std::string(form) + "\n";
  }
  // The description ends without a line break, so two come before the heading: one ends its last
  // line, the other leaves a line empty.
  help += "\n" + std::string(kUsage.description) + "\n\nOptions:\n";
  for (const OptionSpec& option : OptionTable()) help += OptionEntry(option);
  help += "\n" + std::string(kUsage.option_notes) + "\n\nExamples:\n";
  for (const std::string_view example : kUsage.examples) help += "  " + std::string(example) + "\n";
  help += "\nExit status:\n";
  for (const auto& [status, meaning] : kUsage.exit_statuses) {
    help += "  " + std::to_string(status) + "  " + std::string(meaning) + "\n";
  }
  return help;
}

}  // namespace qm
