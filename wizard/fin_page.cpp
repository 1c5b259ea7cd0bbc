#include "wizard/fin_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "app/no_match.h"
#include "platform/resources.h"
#include "platform/wait_cursor.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "script/script_file.h"
#include "wizard/directory_chooser.h"
#include "wizard/framework/file_dialogs.h"
#include "wizard/framework/property_sheet.h"
#include "wizard/framework/qt_text.h"
#include "wizard/sort_sheet.h"

namespace qm {
namespace {

namespace ids = res::fin_page;

// Where the save dialog opens, and the name it proposes.
struct Proposal {
  std::string folder;
  std::string name;
};

// The last script's folder and name; the root keeps its "/".
Proposal ProposalFrom(const std::string& last_script_path) {
  const std::string::size_type slash = last_script_path.rfind('/');
  if (slash == std::string::npos) return {"", last_script_path};
  return {slash == 0 ? "/" : last_script_path.substr(0, slash), last_script_path.substr(slash + 1)};
}

}  // namespace

CFinPage::CFinPage() : CSheetPage(res::kIddFinPage) {}

void CFinPage::OnInitDialog() {
  ui_ = {.delete_duplicates = Control<QCheckBox>(ids::kIdcDeleteDuplicates),
         .output_path = Control<QLineEdit>(ids::kIdcOutputPath),
         .browse = Control<QPushButton>(ids::kIdcBrowse),
         .save_script = Control<QPushButton>(ids::kIdcSaveScript)};
  connect(ui_.browse, &QPushButton::clicked, this, &CFinPage::OnBrowse);
  connect(ui_.save_script, &QPushButton::clicked, this, &CFinPage::OnSaveScript);
  CSheetPage::OnInitDialog();
}

bool CFinPage::DoDataExchange(const DataExchange& dx) {
  JobSettings& settings = sheet().settings();
  dx.Check(ui_.delete_duplicates, settings.delete_duplicates);
  dx.Text(ui_.output_path, settings.output_path);
  return true;
}

// The field is filled here on every activation, the first one included,
// since the default may have been set just now.
void CFinPage::OnSetActive() {
  if (sheet().settings().output_path.empty()) {
    const WaitCursor wait;
    std::string directory;
    sheet().PrepareFileList(directory);
  }
  sheet().SetWizardButtons(kWizardBack | kWizardFinish);
  UpdateData(false);
}

bool CFinPage::OnWizardFinish() {
  if (!UpdateData(true) || !sheet().RequireOutputDefinition()) return false;
  sheet().SaveSettings();
  const RunSummary summary = sheet().RunJob();
  // Without a word the wizard would just vanish, as if the job had run.
  if (summary.matched == 0) ReportNoMatch(sheet().settings().file_specification);
  // After a cancel the job is still there to change and run again.
  return !summary.cancelled;
}

void CFinPage::OnBrowse() {
  JobSettings& settings = sheet().settings();
  settings.output_path = ToBytes(ui_.output_path->text());
  DirectoryChooser chooser(this);
  chooser.SetPath(settings.output_path);
  if (chooser.DoModal() != QDialog::Accepted) return;
  settings.output_path = chooser.GetPath();
  ui_.output_path->setText(ToQString(settings.output_path));
}

// The script holds what the sheet holds; the last script path, which only
// loading sets, is not changed.
void CFinPage::OnSaveScript() {
  if (!UpdateData(true)) return;
  const Proposal proposal = ProposalFrom(sheet().settings().last_script_path);
  const std::optional<std::string> chosen =
      GetSaveFileName(this, LoadString(res::kIdsScriptFilter), proposal.folder, proposal.name);
  if (chosen) WriteScript(*chosen, sheet().settings());
}

}  // namespace qm
