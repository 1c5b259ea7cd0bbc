#include "wizard/delim_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/no_match.h"
#include "pattern/escapes.h"
#include "platform/file_error.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"
#include "platform/resources.h"
#include "platform/wait_cursor.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "wizard/framework/grid_ctrl.h"
#include "wizard/framework/qt_text.h"
#include "wizard/preview.h"
#include "wizard/sort_sheet.h"

namespace qm {
namespace {

namespace ids = res::delim_page;

}  // namespace

CDelimPage::CDelimPage() : CSheetPage(res::kIddDelimPage) {}

void CDelimPage::OnInitDialog() {
  ui_ = {.delimiter = Control<QLineEdit>(ids::kIdcDelimiter),
         .preview = Control<QPushButton>(ids::kIdcPreview),
         .grid = Control<CGridCtrl>(res::kIdcPreviewGrid),
         .preview_file = Control<QLabel>(ids::kIdcPreviewFile),
         .quoted_line_breaks = Control<QCheckBox>(ids::kIdcQuotedLineBreaks)};
  connect(ui_.preview, &QPushButton::clicked, this, &CDelimPage::OnPreview);
  // Clicked, not toggled: the exchange that sets the box must not reload.
  connect(ui_.quoted_line_breaks, &QCheckBox::clicked, this, &CDelimPage::OnQuotedLineBreaks);
  CSheetPage::OnInitDialog();
}

void CDelimPage::OnSetActive() {
  ui_.grid->show();
  CSheetPage::OnSetActive();
}

bool CDelimPage::DoDataExchange(const DataExchange& dx) {
  JobSettings& settings = sheet().settings();
  dx.Check(ui_.quoted_line_breaks, settings.quoted_line_breaks);
  if (dx.storing()) {
    std::string typed;
    dx.Text(ui_.delimiter, typed);
    std::string decoded = typed;
    DecodeEscapes(decoded);
    // Only the first byte would split: the rest of a longer one is lost.
    if (decoded.size() > 1) return dx.Refuse(ui_.delimiter, LoadString(res::kIdsDelimiterTooLong));
    // A delimiter left as it was is no new choice: a guess stays a guess.
    if (typed != settings.delimiter_as_typed) settings.SetDelimiter(std::move(typed));
    return true;
  }
  if (!PrepareGrid(*ui_.grid, settings.preview_lines)) return false;
  const bool loaded = LoadFirstFile();
  if (loaded) {
    FillPreviewGrid(*ui_.grid, sheet().PreviewText, settings.delimiter(), sheet().PreviewColumns,
                    kPreviewQuote, settings.preview_lines, settings.quoted_line_breaks != 0);
  }
  // The field shows the delimiter even without a preview, so that leaving
  // the page does not store an empty one.
  std::string shown = settings.delimiter_as_typed;  // a copy: only SetDelimiter writes it
  dx.Text(ui_.delimiter, shown);
  return loaded;
}

// An empty first file would give the output page no columns, and every
// file would be written as bare line ends; so the preview passes over files
// without a line, and over those it cannot read, which it reports.
bool CDelimPage::LoadFirstFile() {
  const WaitCursor wait;
  JobSettings& settings = sheet().settings();
  std::string directory;
  if (sheet().finder().FileCount() == 0) sheet().PrepareFileList(directory);
  if (sheet().finder().FileCount() == 0) {
    ReportNoMatch(settings.file_specification);
    return false;
  }
  bool read = false;
  for (const std::string_view found : sheet().finder().Files()) {
    const std::string path(found);
    char guessed = '\0';
    try {
      guessed = sheet().LoadPreview(path);
    } catch (const FileError& error) {
      ReportFileError(error);
      continue;
    }
    read = true;
    if (!sheet().PreviewText.empty()) {
      settings.TakeGuessedDelimiter(guessed);
      // A delimiter kept over the guess splits the preview its own way.
      if (settings.delimiter() != guessed) {
        sheet().PreviewColumns =
            CountColumns(sheet().PreviewText, settings.delimiter(), settings.preview_lines,
                         settings.quoted_line_breaks != 0);
      }
      ShowPreviewFile(path);
      return true;
    }
  }
  // Without a file read the page keeps the preview it showed.
  if (read) ShowPreviewFile("");
  return read;
}

void CDelimPage::ShowPreviewFile(const std::string& path) {
  ui_.preview_file->setText(ToQString(EscapeControlBytes(path.substr(path.rfind('/') + 1))));
  ui_.preview_file->setToolTip(ToQString(EscapeControlBytes(path)));
}

void CDelimPage::OnPreview() {
  if (!UpdateData(true)) return;
  const JobSettings& settings = sheet().settings();
  const char delimiter = settings.delimiter();
  const bool quoted_breaks = settings.quoted_line_breaks != 0;
  sheet().PreviewColumns =
      CountColumns(sheet().PreviewText, delimiter, settings.preview_lines, quoted_breaks);
  FillPreviewGrid(*ui_.grid, sheet().PreviewText, delimiter, sheet().PreviewColumns, kPreviewQuote,
                  settings.preview_lines, quoted_breaks);
}

// As when the page opens: records end elsewhere than lines do, so the
// text is cut anew, and its columns counted again.
void CDelimPage::OnQuotedLineBreaks() {
  if (UpdateData(true)) UpdateData(false);
}

}  // namespace qm
