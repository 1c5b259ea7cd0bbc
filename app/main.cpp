// quillmere: sorts delimited text files and rebuilds their lines.
constexpr char kUsage[] = R"(Usage:
  quillmere [/F<files>] [/C<script>]
  quillmere /C<script> [/F<files>]
  quillmere -c SCRIPT [-f FILES] [-j N]
  quillmere --script SCRIPT [--files FILES] [--threads N]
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
display. The options -c and -f never open it.

A batch run sorts and rebuilds the lines on every processor the program may
use; --threads N (also --threads=N or -j N) sets how many threads it uses,
from 1 to 1024, and 1 runs it all on one thread. The output is the same for
any number.

Examples:
  quillmere /Cjobs/orders.qmj "/F/data/exports/*.csv"
  quillmere -c jobs/orders.qmj -f '/data/exports/*.csv;~*.bak'

Exit status:
  0  every file that matched was written
  1  at least one file was not written (a message says why)
  2  the command line or the script cannot be used
  3  no file matches the file specification
)";

#include <cstdio>

#include "app/batch.h"
#include "app/command_args.h"
#include "app/process_setup.h"
#include "app/wizard_launch.h"
#include "platform/quoted_name.h"
#include "platform/thread_pool.h"

namespace {

constexpr char kVersion[] = "quillmere " QM_VERSION;

constexpr char kNoDisplay[] =
    "quillmere: the wizard needs a display, and none is set (DISPLAY, WAYLAND_DISPLAY).\n"
    "To run a saved job without it: quillmere /C<script> [/F<files>]\n"
    "Try 'quillmere --help'.\n";

int Start(int argc, char** argv) {
  const qm::CCommandArgs args(argc - 1, argv + 1);
  if (!args.error().empty()) {
    std::fprintf(stderr, "quillmere: %s\n%s", qm::EscapeControlBytes(args.error()).c_str(), kUsage);
    return qm::kExitUnusable;
  }
  if (args.help()) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args.version()) {
    std::puts(kVersion);
    return 0;
  }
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
  const unsigned threads = args.threads() > 0 ? args.threads() : qm::HardwareThreads();
  return qm::RunBatch(args.script_path(), args.file_specification(), threads);
}

}  // namespace

int main(int argc, char** argv) {
  qm::PrepareProcess();
  return qm::RunGuarded([&] { return Start(argc, argv); });
}
