// quillmere: sorts delimited text files and rebuilds their lines.
constexpr char kUsage[] = R"(Usage:
  quillmere [/F<files>] [/C<script>]
  quillmere /C<script> [/F<files>]
  quillmere [OPTION]... [FILES]...
  quillmere -h | --help
  quillmere --version

Runs the job saved in a script (a "*.qmj" file) over every file that
FILES, a file specification, selects. A file specification is a folder and
one or more masks separated by ";": masks starting with "~" exclude files,
"txt" alone stands for "*.txt"; without a folder the current one is
searched. Without FILES, the script's own "File Name" is used. Each output
file goes below the script's "Output Path" (by default the folder "output"
beside the input folder), at the input's path relative to the file
specification's folder; existing outputs are replaced.

Without a script, or when the switches /C and /F do not make a job that can
run, the wizard opens instead, filled with what they give; it needs a
display. Options (-c, -f and the others) never open it.

Options compose a job in one command, or change a script's job: each job
option has the meaning of the script entry it names and, with -c, replaces
that entry. Every FILES operand is run in turn. Without a script and
without --format, every line is written whole, as it was read.
The operand "-", or no file specification at all while standard input is
not a terminal, sorts standard input to standard output (through temporary
files when it is larger than the buffer).
  -c, --script SCRIPT       start from the job saved in SCRIPT
                              -c jobs/orders.qmj
  -f, --files FILES         one more file specification, as an operand
                              -f '/data/exports/*.csv;~*.bak'
  -k, --sort FORMAT         "Sort format": column numbers, each with A or D
                            (ascending, descending) and I or S (case-
                            insensitive, case-sensitive), ";" between them
                              -k '2D;1AS'
      --format FORMAT       "Output format": text and column tokens <<n>>
                              --format '<<2>>;<<1>>'
  -t, --delimiter TEXT      "Delimiter"; escapes such as \t are decoded
                              -t '\t'
      --skip N              "Skip Lines": leading lines of each file to drop
                              --skip 1
  -u, --unique              "Delete Duplicates": drop a line equal to the
                            one before it
                              -u -k 1 (sorted, each line once)
  -r, --recursive           "Search Subdirectories"
                              -r '/data/*.csv' (the .csv files below /data)
  -S, --buffer-size BYTES   "Buffer File Size": bytes sorted in memory at once
                              -S 50000000
  -O, --output-dir DIR      "Output Path": the folder for the outputs
                              -O /data/sorted
  -j, --threads N           the number of sorting threads (1 to 1024)
                              -j 4
      --save-script FILE    write the job as a script instead of running it
                              --save-script jobs/new.qmj -k 2D -t, '*.csv'
      --list                print each file with its output, run nothing
                              --list -r -O /data/sorted '/data/*.csv'
A value may also follow "=" (--skip=1) or a short option directly (-k2D).

A batch run sorts and rebuilds the lines on every processor the program may
use; --threads N (also --threads=N or -j N) sets how many threads it uses,
from 1 to 1024, and 1 runs it all on one thread. The output is the same for
any number.

Examples:
  quillmere /Cjobs/orders.qmj "/F/data/exports/*.csv"
  quillmere -c jobs/orders.qmj -f '/data/exports/*.csv;~*.bak'
  quillmere -k 2D -t, '/data/exports/*.csv'
  quillmere -c jobs/orders.qmj -u -O /data/sorted /data/a.csv /data/b.csv
  zcat big.csv.gz | quillmere -k 2 -t, | head

Exit status:
  0  every file that matched was written
  1  at least one file was not written (a message says why)
  2  the command line or the script cannot be used
  3  no file matches the file specification
)";

#include <cstdio>
#include <string>

#include "app/batch.h"
#include "app/command_args.h"
#include "app/composed_job.h"
#include "app/job_options.h"
#include "app/process_setup.h"
#include "app/wizard_launch.h"
#include "platform/quoted_name.h"

namespace {

constexpr char kVersion[] = "quillmere " QM_VERSION;

constexpr char kNoDisplay[] =
    "quillmere: the wizard needs a display, and none is set (DISPLAY, WAYLAND_DISPLAY).\n"
    "To run a saved job without it: quillmere /C<script> [/F<files>]\n"
    "Try 'quillmere --help'.\n";

// The usage or the version, asked for: exit status 0.
int Print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  return 0;
}

// Help and version come first; any other option composes a job.
int StartWithOptions(const qm::JobOptions& options) {
  if (!options.error.empty()) return qm::CannotStart(options.error);
  if (options.help) return Print(kUsage);
  if (options.version) return Print(std::string(kVersion) + "\n");
  return qm::RunComposedJob(options);
}

int Start(int argc, char** argv) {
  if (qm::ReadsJobOptions(argc - 1, argv + 1)) {
    return StartWithOptions(qm::ParseJobOptions(argc - 1, argv + 1));
  }
  const qm::CCommandArgs args(argc - 1, argv + 1);
  if (!args.error().empty()) {
    std::fprintf(stderr, "quillmere: %s\n%s", qm::EscapeControlBytes(args.error()).c_str(), kUsage);
    return qm::kExitUnusable;
  }
  if (args.help()) return Print(kUsage);
  if (args.version()) return Print(std::string(kVersion) + "\n");
  for (const std::string& argument : args.ignored()) {
    std::fprintf(stderr, "quillmere: ignoring %s: not a switch (/C, /F) or an option\n",
                 qm::QuotedName(argument).c_str());
  }
  // Switches that do not make a job open the wizard; the options never do.
  if (!args.options() && !qm::BatchCanRun(args.script_path(), args.file_specification())) {
    if (qm::DisplayAvailable()) return qm::OpenWizard(argv);
    if (args.script_path().empty()) {
      std::fputs(kNoDisplay, stderr);
      return qm::kExitUnusable;
    }
    // Without a display, say why the script cannot run.
  }
  return qm::RunBatch(args.script_path(), args.file_specifications(), args.threads());
}

}  // namespace

int main(int argc, char** argv) {
  qm::PrepareProcess();
  return qm::RunGuarded([&] { return Start(argc, argv); });
}
