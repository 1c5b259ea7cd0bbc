#include "wizard/out_page.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/output_item.h"
#include "platform/decimal.h"
#include "platform/resources.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "wizard/captions.h"
#include "wizard/framework/grid_ctrl.h"
#include "wizard/framework/qt_text.h"
#include "wizard/modify_column_dialog.h"
#include "wizard/preview.h"
#include "wizard/sort_sheet.h"

namespace qm {
namespace {

namespace ids = res::out_page;

constexpr std::int32_t kColumnType = 0;
constexpr std::int32_t kTextType = 1;
// How the Value field and the list show a literal tab.
constexpr std::string_view kTabEscape = "\\t";

}  // namespace

COutPage::COutPage() : CSheetPage(res::kIddOutPage) {}

// The list's current entry changes before or after its selection, depending
// on mouse or keyboard, so only the selection says which entry is chosen.
int COutPage::Selection() const {
  const QList<QListWidgetItem*> selected = ui_.item_list->selectedItems();
  return selected.isEmpty() ? -1 : ui_.item_list->row(selected.first());
}

// Only the user's own choices of an entry count as a selection change.
void COutPage::Select(int index) {
  const QSignalBlocker blocker(ui_.item_list);
  ui_.item_list->setCurrentRow(index);
  if (index < 0) ui_.item_list->clearSelection();
}

void COutPage::OnInitDialog() {
  ui_ = {.item_list = Control<QListWidget>(ids::kIdcItemList),
         .apply = Control<QPushButton>(ids::kIdcApply),
         .add = Control<QPushButton>(ids::kIdcAdd),
         .remove = Control<QPushButton>(ids::kIdcRemove),
         .move_up = Control<QPushButton>(ids::kIdcMoveUp),
         .move_down = Control<QPushButton>(ids::kIdcMoveDown),
         .column_type = Control<QRadioButton>(ids::kIdcColumnType),
         .text_type = Control<QRadioButton>(ids::kIdcTextType),
         .value = Control<QLineEdit>(ids::kIdcValue),
         .modify_column = Control<QPushButton>(ids::kIdcModifyColumn),
         .grid = Control<CGridCtrl>(res::kIdcPreviewGrid)};
  connect(ui_.add, &QPushButton::clicked, this, &COutPage::OnAdd);
  connect(ui_.apply, &QPushButton::clicked, this, &COutPage::OnApply);
  connect(ui_.remove, &QPushButton::clicked, this, &COutPage::OnRemove);
  connect(ui_.move_down, &QPushButton::clicked, this, &COutPage::OnMoveDown);
  connect(ui_.move_up, &QPushButton::clicked, this, &COutPage::OnMoveUp);
  connect(ui_.modify_column, &QPushButton::clicked, this, &COutPage::OnModifyColumn);
  connect(ui_.item_list, &QListWidget::itemSelectionChanged, this, &COutPage::OnSelectionChange);
  CSheetPage::OnInitDialog();
}

// Any column number from 1 up is taken: other files of the run may have more
// columns than the preview shows.
bool COutPage::DoDataExchange(const DataExchange& dx) {
  dx.Radio(ui_.column_type, data_type_);
  dx.Text(ui_.value, value_);
  if (dx.storing() && data_type_ == kColumnType && ReadDecimal(value_) < 1) {
    return dx.Refuse(ui_.value, LoadString(res::kIdsInvalidColumn));
  }
  return true;
}

void COutPage::OnSetActive() {
  if (sheet().settings().output_format.empty()) MakeDefaultFormat();
  sheet().SetWizardButtons(kWizardBack | kWizardNext);
  // Without memory for the grid the page still edits the items.
  PrepareGrid(*ui_.grid, sheet().settings().preview_lines);
  Refresh();
  UpdateData(false);
  CSheetPage::OnSetActive();
}

bool COutPage::OnWizardBack() {
  WriteOutputFormat();
  return true;
}

// Back stays open, so that a file name with no columns can be corrected.
bool COutPage::OnWizardNext() {
  WriteOutputFormat();
  return sheet().RequireOutputDefinition();
}

void COutPage::WriteOutputFormat() {
  sheet().settings().output_format = sheet().page_job().FormatOutputFormat();
}

// The default is made here, once, and not on every refresh: a preview with
// no columns gives an empty default, and rebuilding it would drop every
// item the user adds.
void COutPage::MakeDefaultFormat() {
  JobSettings& settings = sheet().settings();
  sheet().page_job().ParseOutputFormat(
      DefaultOutputFormat(sheet().PreviewText, settings.delimiter(), settings.preview_lines,
                          settings.quoted_line_breaks != 0));
  settings.output_format = sheet().page_job().FormatOutputFormat();
}

void COutPage::StoreFieldsInto(OutputItem& item) const {
  if (data_type_ == kColumnType) {
    // A literal's text is no fill text: a text item made a column is unfilled.
    if (!item.is_column()) item.text.clear();
    item.column = ReadDecimal(value_) - 1;
    return;
  }
  item.text = value_ == kTabEscape ? "\t" : value_;
  item.column = -1;
  item.pre_fill = 0;
  item.fill_width = 0;
  item.SetSearch({}, {}, 0, item.unix_notation());
  item.Compile();  // drops the expression of the column it was
}

void COutPage::ShowItem(int index) {
  if (index == -1) index = Selection();
  const OutputItemList& items = std::as_const(sheet().page_job()).output_items();
  if (index < 0 || index >= static_cast<int>(items.size())) {
    shown_item_ = -1;
    return;
  }
  const OutputItem& item = *items[index];
  if (item.is_column()) {
    data_type_ = kColumnType;
    value_ = std::to_string(std::int64_t{item.column} + 1);
  } else {
    data_type_ = kTextType;
    value_ = item.text == "\t" ? std::string(kTabEscape) : item.text;
  }
  if (index != shown_item_) {
    Select(index);
    shown_item_ = index;
  }
}

void COutPage::Refresh() {
  const int remembered = std::max(Selection(), 0);
  FillOutputPreview();
  const std::vector<std::string> captions =
      OutputItemCaptions(std::as_const(sheet().page_job()).output_items());
  {
    const QSignalBlocker blocker(ui_.item_list);
    ui_.item_list->clear();
    for (const std::string& caption : captions) ui_.item_list->addItem(ToQString(caption));
  }
  // The items may have been parsed anew since the page was last open.
  Select(std::min(remembered, static_cast<int>(captions.size()) - 1));
  ShowItem(-1);
}

// Each preview line is built as the run builds it, in the order the sort
// keys give, and split again at the delimiter, ended by a line feed as the
// preview text's lines are: the lines kept at the top first, without
// rewrites, then the data. The preview stops where the text does, as the
// input's does.
void COutPage::FillOutputPreview() {
  const JobSettings& settings = sheet().settings();
  const std::int32_t lines = settings.preview_lines;
  const char delim = settings.delimiter();
  const bool quoted_breaks = settings.quoted_line_breaks != 0;
  SortJob& job = sheet().page_job();
  OutputItemList& items = job.output_items();
  // The preview shows the file's first lines, so replacement counters start
  // from the beginning every time.
  for (const auto& item : items) item->RestartCounters();
  std::string preview;
  SplitLine split;
  std::int32_t shown = 0;
  auto show = [&](std::string_view rest, bool records, auto build) {
    for (; shown < lines && !rest.empty(); ++shown) {
      std::string line(NextLine(rest, records));
      SplitColumns(line.data(), kPreviewQuote, delim, split);
      build(split.record());
    }
  };
  if (settings.keep_skipped_lines) {
    show(sheet().PreviewSkippedLines, false,
         [&](const LineRecord& line) { BuildOutputLineUnmodified(preview, items, line, "\n"); });
  }
  show(SortedPreviewText(sheet().PreviewText, delim, lines, job.sort_keys(), quoted_breaks),
       quoted_breaks, [&](const LineRecord& line) { BuildOutputLine(preview, items, line, "\n"); });
  FillPreviewGrid(*ui_.grid, preview, delim, CountColumns(preview, delim, lines, quoted_breaks),
                  kPreviewQuote, lines, quoted_breaks);
}

bool COutPage::ApplyTo(int index) {
  if (!UpdateData(true)) return false;
  StoreFieldsInto(*sheet().page_job().output_items()[index]);
  return true;
}

void COutPage::OnAdd() {
  if (!UpdateData(true)) return;
  auto item = std::make_unique<OutputItem>(-1, 0, nullptr);
  StoreFieldsInto(*item);
  sheet().page_job().output_items().push_back(std::move(item));
  {
    const QSignalBlocker blocker(ui_.item_list);
    ui_.item_list->addItem(" ");
  }
  Select(ui_.item_list->count() - 1);
  Refresh();
  UpdateData(false);
}

// On a refused value the fields keep what the user typed, to be corrected.
void COutPage::OnApply() {
  const int index = Selection();
  if (index < 0 || !ApplyTo(index)) return;
  Refresh();
  UpdateData(false);
}

void COutPage::OnRemove() {
  const int index = Selection();
  if (index < 0) return;
  OutputItemList& items = sheet().page_job().output_items();
  items.erase(items.begin() + index);
  {
    const QSignalBlocker blocker(ui_.item_list);
    delete ui_.item_list->takeItem(index);
  }
  Select(index < ui_.item_list->count() ? index : index - 1);
  Refresh();
  UpdateData(false);
}

// The edits go into the item they were made to. When they do not store, that
// item stays selected so that the user can correct them.
void COutPage::OnSelectionChange() {
  if (Selection() < 0) return;  // an entry deselected: nothing to show
  const int item_count = static_cast<int>(sheet().page_job().output_items().size());
  if (shown_item_ >= 0 && shown_item_ < item_count && !ApplyTo(shown_item_)) {
    Select(shown_item_);
    return;
  }
  Refresh();
  UpdateData(false);
}

void COutPage::OnMoveUp() {
  MoveSelection(-1);
}

void COutPage::OnMoveDown() {
  MoveSelection(1);
}

void COutPage::MoveSelection(int step) {
  const int index = Selection();
  const int other = index + step;
  OutputItemList& items = sheet().page_job().output_items();
  if (index < 0 || other < 0 || other >= static_cast<int>(items.size())) return;
  if (!ApplyTo(index)) return;
  std::swap(items[index], items[other]);
  // Showing the old place first makes the new one the entry to select.
  ShowItem(index);
  ShowItem(other);
  Refresh();
  UpdateData(false);
}

// Text items have nothing to modify.
void COutPage::OnModifyColumn() {
  const int index = Selection();
  if (index < 0) return;
  OutputItem& item = *sheet().page_job().output_items()[index];
  if (!item.is_column()) return;
  ModifyColumnDialog dialog(item, this);
  if (dialog.DoModal() == QDialog::Accepted) Refresh();
}

}  // namespace qm
