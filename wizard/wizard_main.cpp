// quillmere-wizard: the wizard over a job, opened by quillmere when its
// command line makes no job that can run, with the same arguments: "/F"
// fills the file name, "/C" loads a script into the pages.
#include "app/command_args.h"
#include "app/process_setup.h"
#include "platform/messages.h"
#include "script/user_settings.h"
#include "wizard/framework/message_box.h"
#include "wizard/gui_application.h"
#include "wizard/sort_sheet.h"

namespace {

int ShowWizard(int argc, char** argv) {
  qm::UserSettingsStore user_settings;
  qm::ScopedProfileStore settings_scope(user_settings);
  qm::QtMessageReporter message_boxes;
  qm::ScopedReporter reporter_scope(message_boxes);
  const qm::CCommandArgs args(argc - 1, argv + 1);
  qm::CSortSheet sheet;
  if (!args.script_path().empty()) sheet.LoadScript(args.script_path());
  // What the command line names wins over the script's "File Name".
  if (!args.file_specification().empty()) {
    sheet.settings().file_specification = args.file_specification();
  }
  sheet.DoModal();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qm::PrepareProcess();
  return qm::RunGuarded(
      [&] { return qm::RunInGuiApplication(argc, argv, [&] { return ShowWizard(argc, argv); }); });
}
