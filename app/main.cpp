// quillmere: sorts delimited text files and rebuilds their lines.
constexpr char kUsage[] = R"(Usage:
  quillmere /C<script> [/F<file specification>]
  quillmere -c SCRIPT [-f SPEC]
  quillmere --script SCRIPT [--files SPEC]
  quillmere -h | --help
  quillmere --version

Runs the job saved in a script (a "*.qmj" file) over every file that the file
specification selects, without opening the wizard. The file specification is
a folder and one or more masks separated by ";": masks starting with "~"
exclude files, "txt" alone stands for "*.txt". Without one, the script's own
"File Name" is used. Each output file goes below the script's "Output Path"
(by default the folder "output" beside the input folder), at the input's path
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
#include <cstring>
#include <string>
#include <string_view>

#include "app/batch.h"
#include "app/command_args.h"
#include "platform/signal_cleanup.h"

namespace {

constexpr char kVersion[] = "quillmere 0.1.0";

// Turns the conventional options into the program's own switches. False
// (after a message) when they cannot be used.
bool TranslateOptions(int argc, char** argv, std::string& script, std::string& files) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    std::string* target = option == "-c" || option == "--script"  ? &script
                          : option == "-f" || option == "--files" ? &files
                                                                  : nullptr;
    if (target == nullptr || i + 1 >= argc) {
      std::fprintf(stderr, "quillmere: %s: %s\n%s", argv[i],
                   target == nullptr ? "unknown option" : "a value must follow", kUsage);
      return false;
    }
    *target = argv[++i];
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A full disk or a file-size limit must fail the one file, not end the run.
  ::signal(SIGXFSZ, SIG_IGN);
  qm::InstallSignalCleanup();
  if (argc > 1 && argv[1][0] == '-') {
    const std::string_view first = argv[1];
    if (first == "-h" || first == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (first == "--version") {
      std::puts(kVersion);
      return 0;
    }
    std::string script, files;
    if (!TranslateOptions(argc, argv, script, files)) return qm::kExitUnusable;
    return qm::RunBatch(script, files);
  }
  const qm::CCommandArgs args(qm::JoinArguments(argc, argv));
  return qm::RunBatch(args.script_path(), args.file_specification());
}
