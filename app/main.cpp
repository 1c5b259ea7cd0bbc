// quillmere: sorts delimited text files and rebuilds their lines.
constexpr char kUsage[] = R"(Usage:
  quillmere /C<script> [/F<files>]
  quillmere -c SCRIPT [-f FILES]
  quillmere --script SCRIPT [--files FILES]
  quillmere -h | --help
  quillmere --version

Runs the job saved in a script (a "*.qmj" file) over every file that FILES,
a file specification, selects, without opening the wizard. A file
specification is a folder and one or more masks separated by ";": masks
starting with "~" exclude files, "txt" alone stands for "*.txt"; without a
folder the current one is searched. Without FILES, the script's own "File
Name" is used. Each output file goes below the script's "Output Path" (by
default the folder "output" beside the input folder), at the input's path
relative to the file specification's folder; existing outputs are replaced.

Examples:
  quillmere /Cjobs/orders.qmj "/F/data/exports/*.csv"
  quillmere -c jobs/orders.qmj -f '/data/exports/*.csv;~*.bak'

Exit status:
  0  every file that matched was written
  1  at least one file was not written (a message says why)
  2  the command line or the script cannot be used
  3  no file matches the file specification
)";

#include <signal.h>

#include <cstdio>
#include <exception>
#include <new>

#include "app/batch.h"
#include "app/command_args.h"
#include "platform/quoted_name.h"
#include "platform/signal_cleanup.h"

namespace {

constexpr char kVersion[] = "quillmere " QM_VERSION;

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
  return qm::RunBatch(args.script_path(), args.file_specification());
}

// The last word on anything that escaped: unwinding to main has removed the
// temporary files; an exception that ends the process elsewhere (on a
// worker thread, or from a destructor) lands here.
[[noreturn]] void OnTerminate() {
  qm::RemoveRegisteredFiles();
  std::fputs("quillmere: internal error; the run was stopped.\n", stderr);
  std::_Exit(qm::kExitSomeNotWritten);
}

}  // namespace

int main(int argc, char** argv) {
  // A full disk or a file-size limit must fail the one file, not end the
  // run; a reader of standard error that went away is no reason to stop.
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
  qm::InstallSignalCleanup();
  std::set_terminate(OnTerminate);
  try {
    return Start(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("quillmere: not enough memory; the run was stopped.\n", stderr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quillmere: %s; the run was stopped.\n",
                 qm::EscapeControlBytes(error.what()).c_str());
  }
  return qm::kExitSomeNotWritten;
}
