/*
 * Edits the settings that pick the input files and how much of them is skipped and previewed.
 * DoDataExchange moves values between the controls and the sheet's settings in either direction;
 * browsing and loading a script write to the settings directly and then bring the controls up to
 * date. The files found so far belong to one file specification, so each path here that changes it
 * also clears the sheet's finder.
 */
#include "wizard/start_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "wizard/about_dialog.h"
#include "wizard/drop_combo_box.h"
#include "wizard/framework/file_dialogs.h"
#include "wizard/sort_sheet.h"

namespace qm {
namespace {

namespace ids = res::start_page;

constexpr std::uint32_t kBufferMin = 32000;
constexpr std::uint32_t kBufferMax = 32000000;
constexpr std::int32_t kSkipMax = 1000;
constexpr std::int32_t kPreviewMin = 5;
constexpr std::int32_t kPreviewMax = 50;

}  // namespace

CStartPage::CStartPage() : CSheetPage(res::kIddStartPage) {}

// Only the file name field is made here; any other control gets nullptr. The box is given the
// sheet's own list, the one that ExchangeFileName and OnBrowse use.
QWidget* CStartPage::CreateControl(const res::Control& control, QWidget* parent) {
  if (control.id != ids::kIdcFileName) return nullptr;
  auto* box = new CDropComboBox(parent);
  box->SetList(&sheet().file_names());
  return box;
}

void CStartPage::OnInitDialog() {
  ui_ = {.file_name = Control<CDropComboBox>(ids::kIdcFileName),
         .browse = Control<QPushButton>(ids::kIdcBrowse),
         .buffer_size = Control<QLineEdit>(ids::kIdcBufferSize),
         .load_script = Control<QPushButton>(ids::kIdcLoadScript),
         .skip_lines = Control<QLineEdit>(ids::kIdcSkipLines),
         .preview_lines = Control<QLineEdit>(ids::kIdcPreviewLines),
         .about = Control<QPushButton>(ids::kIdcAbout),
         .search_subdirectories = Control<QCheckBox>(ids::kIdcSearchSubdirectories),
         .keep_skipped_lines = Control<QCheckBox>(ids::kIdcKeepSkippedLines)};
  connect(ui_.browse, &QPushButton::clicked, this, &CStartPage::OnBrowse);
  connect(ui_.load_script, &QPushButton::clicked, this, &CStartPage::OnLoadScript);
  connect(ui_.about, &QPushButton::clicked, this, &CStartPage::OnAbout);
  CSheetPage::OnInitDialog();
}

bool CStartPage::DoDataExchange(const DataExchange& dx) {
  JobSettings& settings = sheet().settings();
  dx.Check(ui_.search_subdirectories, settings.search_subdirectories);
  dx.Check(ui_.keep_skipped_lines, settings.keep_skipped_lines);

  // The file name goes before the numbers, so it is stored even when one of them is refused.
  ExchangeFileName(dx);

  if (!dx.Number(ui_.buffer_size, settings.buffer_size, kBufferMin, kBufferMax) ||
      !dx.Number(ui_.skip_lines, settings.lines_to_skip, 0, kSkipMax) ||
      !dx.Number(ui_.preview_lines, settings.preview_lines, kPreviewMin, kPreviewMax)) {
    return false;
  }

  if (dx.storing() && settings.file_specification.empty()) {
    return dx.Refuse(ui_.file_name, LoadString(res::kIdsNoFileName));
  }
  return true;
}

void CStartPage::ExchangeFileName(const DataExchange& dx) {
  JobSettings& settings = sheet().settings();
  if (dx.storing()) {
    // Copied, as the exchange overwrites it: files already found and the output format survive
    // leaving the page with the name unchanged.
    const std::string previous = settings.file_specification;
    dx.Text(ui_.file_name, settings.file_specification);
    if (settings.file_specification != previous) ForgetFiles();
    return;
  }
  // Only an entry that is exactly the file specification stands for it:
  // one that merely begins with it, or differs in case, names other files.
  FileNameList& names = sheet().file_names();
  const auto& entries = names.entries();
  // With "/in/a.csv" to show and the entries "/in/a.csv.old" and "/in/a.csv", the second matches
  // and index 1 is selected.
  const auto same = std::find(entries.begin(), entries.end(), settings.file_specification);
  if (same != entries.end() && !settings.file_specification.empty()) {
    names.Select(static_cast<int>(same - entries.begin()));
  } else {
    names.set_field_text(settings.file_specification);
  }
  ui_.file_name->Reload();
}

// An empty finder makes the next PrepareFileList search again. The sort format is kept.
void CStartPage::ForgetFiles() {
  sheet().finder().Clear();
  sheet().settings().output_format.clear();
}

// Browsing starts from what the field shows, typed or not.
void CStartPage::OnBrowse() {
  const std::string specification = sheet().file_names().field_text();
  const std::string::size_type slash = specification.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : specification.substr(0, slash + 1);
  const std::string name =
      slash == std::string::npos ? specification : specification.substr(slash + 1);
  const std::optional<std::string> chosen = GetOpenFileName(this, "", folder, name);
  if (chosen) UseBrowsedFile(*chosen);
}

void CStartPage::UseBrowsedFile(const std::string& path) {
  // Compared before the assignment below, after which the two would always be equal.
  if (path != sheet().settings().file_specification) ForgetFiles();
  sheet().settings().file_specification = path;
  ui_.file_name->AddToTop(path);
}

void CStartPage::OnLoadScript() {
  const std::optional<std::string> chosen =
      GetOpenFileName(this, LoadString(res::kIdsScriptFilter), "", "");
  if (chosen) LoadScriptFile(*chosen);
}

// Clears the finder directly, as ForgetFiles would also empty the output format that the script
// may just have set.
void CStartPage::LoadScriptFile(const std::string& path) {
  JobSettings& settings = sheet().settings();
  settings.last_script_path = path;
  // Comes first because UpdateData(false) below refills the controls from the settings and would
  // wipe out anything typed but not yet stored.
  KeepTypedValues();
  if (!sheet().LoadScript(path)) return;
  // The script may name other files, or search them otherwise.
  sheet().finder().Clear();
  ui_.file_name->AddToTop(settings.file_specification);
  UpdateData(false);
}

void CStartPage::KeepTypedValues() {
  RecordingReporter quiet;
  ScopedReporter scope(quiet);
  // The result is ignored: at a refused number the exchange stops, and the numbers after it keep
  // their stored values.
  UpdateData(true);
}

void CStartPage::OnAbout() {
  const JobSettings& settings = sheet().settings();
  CAboutDialog about(
      settings.output_path.empty() ? FolderOf(settings.file_specification) : settings.output_path,
      this);
  about.DoModal();
}

}  // namespace qm
