/*
 * Holds the state that the wizard's pages share and links them to the script, the stored settings,
 * the file search and the run. Several methods hand that state to a free function of the same
 * name, written with qm:: because the method's own name would hide it. RunJob publishes its run in
 * run_, which reject consults to tell cancelling the run from closing the sheet.
 */
#include "wizard/sort_sheet.h"

#include <QScopedValueRollback>

#include "app/run_job.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "res/string_table.h"
#include "script/persistent_settings.h"
#include "script/script_file.h"
#include "wizard/app_icon.h"
#include "wizard/background_run.h"
#include "wizard/delim_page.h"
#include "wizard/fin_page.h"
#include "wizard/out_page.h"
#include "wizard/preview.h"
#include "wizard/run_summary_dialog.h"
#include "wizard/sort_page.h"
#include "wizard/start_page.h"

namespace qm {

CSortSheet::CSortSheet(QWidget* parent) : CPropertySheet(parent) {
  page_job_.set_unix_notation(LoadUnixNotation());
  setWindowIcon(AppIcon());
  AddPage(new CStartPage);
  AddPage(new CDelimPage);
  AddPage(new CSortPage);
  AddPage(new COutPage);
  AddPage(new CFinPage);
}

bool CSortSheet::LoadScript(const std::string& path) {
  std::string why;
  // A failure that leaves `why` empty shows no box from here.
  if (qm::LoadScript(path, settings_, &why)) return true;
  if (!why.empty()) ShowMessage(why, MessageButtons::kOk, MessageIcon::kExclamation);
  return false;
}

void CSortSheet::LoadSettings() {
  qm::LoadSettings(settings_, file_names_);
}

void CSortSheet::SaveSettings() {
  qm::SaveSettings(settings_, file_names_);
}

std::int32_t CSortSheet::PrepareFileList(std::string& directory) {
  return qm::PrepareFileList(settings_, finder_, directory);
}

RunSummary CSortSheet::RunJob() {
  BackgroundRun run(settings_, finder_, this);
  // Declared after `run`, so it is destroyed first and run_ never points to a run that is gone,
  // even when Exec throws. run_ stays set while the summary shows, too.
  const QScopedValueRollback<BackgroundRun*> running(run_, &run);
  const RunSummary summary = run.Exec();
  ShowRunSummary(summary, this);
  return summary;
}

void CSortSheet::reject() {
  if (run_ != nullptr) {
    run_->Cancel();
    return;
  }
  CPropertySheet::reject();
}

char CSortSheet::LoadPreview(const std::string& path) {
  PreviewResult preview = qm::LoadPreview(path, settings_.lines_to_skip, settings_.preview_lines,
                                          settings_.quoted_line_breaks != 0);
  // The members change only once the read has succeeded; a FileError leaves the previous preview
  // in place.
  PreviewText = std::move(preview.text);
  PreviewSkippedLines = std::move(preview.skipped_lines);
  PreviewColumns = preview.columns;
  return preview.delimiter;
}

bool CSortSheet::RequireOutputDefinition() {
  if (!settings_.output_format.empty()) return true;
  ShowMessage(LoadString(res::kIdsEmptyOutputDefinition), MessageButtons::kOk,
              MessageIcon::kExclamation);
  return false;
}

// The stored values come first, so that the start page opens on them.
void CSortSheet::OnInitDialog() {
  LoadSettings();
  CPropertySheet::OnInitDialog();
}

}  // namespace qm
