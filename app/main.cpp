// quillmere: sorts delimited text files and rebuilds their lines. The
// usage text is in app/usage.cpp, the options in app/job_options.cpp.
#include <cstdio>
#include <optional>
#include <string>

#include "app/batch.h"
#include "app/command_args.h"
#include "app/composed_job.h"
#include "app/job_options.h"
#include "app/process_setup.h"
#include "app/usage.h"
#include "app/wizard_launch.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"

namespace {

constexpr char kVersion[] = "quillmere " QM_VERSION;

constexpr char kNoDisplay[] =
    "The wizard needs a display, and none is set (DISPLAY, WAYLAND_DISPLAY).\n"
    "To run a saved job without it: quillmere /C<script> [/F<files>]\n"
    "Try 'quillmere --help'.";

// The usage or the version, asked for: exit status 0.
int Print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  return 0;
}

// The exit status when the start ends before the job, in either grammar:
// on an error, or with the help or the version.
std::optional<int> EndBeforeTheJob(const qm::JobOptions& options) {
  if (!options.error.empty()) return qm::CannotStart(options.error);
  if (options.help) return Print(qm::HelpText());
  if (options.version) return Print(std::string(kVersion) + "\n");
  return std::nullopt;
}

int StartWithSwitches(int argc, char** argv) {
  const qm::CCommandArgs args(argc - 1, argv + 1);
  const qm::JobOptions& options = args.job_options();
  if (const std::optional<int> status = EndBeforeTheJob(options)) return *status;
  for (const std::string& argument : args.ignored()) {
    qm::ShowMessage("Ignoring " + qm::QuotedName(argument) + ": not a switch (/C, /F) or an option",
                    qm::MessageButtons::kOk, qm::MessageIcon::kExclamation);
  }
  // Switches that do not make a job open the wizard; an option that names
  // something of the job never does.
  if (!args.batch_only() && !qm::BatchCanRun(args.script_path(), args.file_specification())) {
    if (qm::DisplayAvailable()) return qm::OpenWizard(argv);
    if (args.script_path().empty()) {
      qm::ShowMessage(kNoDisplay, qm::MessageButtons::kOk, qm::MessageIcon::kError);
      return qm::kExitUnusable;
    }
    // Without a display, say why the script cannot run.
  }
  // Saving the job or listing its files is done as in the options grammar.
  if (options.list || !options.save_script_path.empty()) return qm::RunComposedJob(options);
  return qm::RunBatch(options);
}

int Start(int argc, char** argv) {
  if (!qm::ReadsJobOptions(argc - 1, argv + 1)) return StartWithSwitches(argc, argv);
  const qm::JobOptions options = qm::ParseJobOptions(argc - 1, argv + 1);
  if (const std::optional<int> status = EndBeforeTheJob(options)) return *status;
  return qm::RunComposedJob(options);
}

}  // namespace

int main(int argc, char** argv) {
  qm::PrepareProcess();
  return qm::RunGuarded([&] { return Start(argc, argv); });
}
