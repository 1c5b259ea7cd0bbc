#include "wizard/sort_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>
#include <string>

#include "engine/line_table.h"
#include "platform/resources.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "wizard/captions.h"
#include "wizard/framework/grid_ctrl.h"
#include "wizard/framework/qt_text.h"
#include "wizard/preview.h"
#include "wizard/sort_sheet.h"

namespace qm {
namespace {

namespace ids = res::sort_page;

// "3(C)" over the third column, as the key captions name it: the number is
// what the column number field wants. Columns beyond ZZ show the number
// alone.
void NumberColumnHeaders(CGridCtrl& grid) {
  for (int column = 1; column < grid.GetColumnCount(); ++column) {
    const std::string letters = ColumnLetters(column);
    std::string header = std::to_string(column);
    if (!letters.empty()) header += "(" + letters + ")";
    grid.SetItemText(0, column, header, grid.GetItemFormat(0, column));
  }
  grid.AutoSize();
}

}  // namespace

CSortPage::CSortPage() : CSheetPage(res::kIddSortPage) {}

SortKeyList& CSortPage::keys() const {
  return sheet().page_job().sort_keys();
}

int CSortPage::Selection() const {
  const QListWidgetItem* current = ui_.key_list->currentItem();
  return current != nullptr && current->isSelected() ? ui_.key_list->currentRow() : -1;
}

void CSortPage::OnInitDialog() {
  ui_ = {.key_list = Control<QListWidget>(ids::kIdcKeyList),
         .apply = Control<QPushButton>(ids::kIdcApply),
         .add = Control<QPushButton>(ids::kIdcAdd),
         .remove = Control<QPushButton>(ids::kIdcRemove),
         .move_up = Control<QPushButton>(ids::kIdcMoveUp),
         .move_down = Control<QPushButton>(ids::kIdcMoveDown),
         .column_number = Control<QLineEdit>(ids::kIdcColumnNumber),
         .ascending = Control<QCheckBox>(ids::kIdcAscending),
         .case_sensitive = Control<QCheckBox>(ids::kIdcCaseSensitive),
         .compare_as = Control<QComboBox>(ids::kIdcCompareAs),
         .grid = Control<CGridCtrl>(res::kIdcPreviewGrid)};
  // In the order of CompareAs.
  for (const int choice : {res::kIdsCompareAuto, res::kIdsCompareNumber, res::kIdsCompareText}) {
    ui_.compare_as->addItem(ToQString(LoadString(choice)));
  }
  connect(ui_.key_list, &QListWidget::itemSelectionChanged, this, &CSortPage::OnSelectionChange);
  connect(ui_.add, &QPushButton::clicked, this, &CSortPage::OnAdd);
  connect(ui_.apply, &QPushButton::clicked, this, &CSortPage::OnApply);
  connect(ui_.remove, &QPushButton::clicked, this, &CSortPage::OnRemove);
  connect(ui_.move_up, &QPushButton::clicked, this, &CSortPage::OnMoveUp);
  connect(ui_.move_down, &QPushButton::clicked, this, &CSortPage::OnMoveDown);
  CSheetPage::OnInitDialog();
}

bool CSortPage::DoDataExchange(const DataExchange& dx) {
  dx.Check(ui_.ascending, ascending_);
  dx.Check(ui_.case_sensitive, case_sensitive_);
  dx.Index(ui_.compare_as, compare_as_);
  if (!dx.Number(ui_.column_number, column_number_)) return false;
  if (!dx.storing()) return true;
  if (checking_ && column_number_ < 1) {
    return dx.Refuse(ui_.column_number, LoadString(res::kIdsInvalidColumn));
  }
  StoreSortFormat();
  return true;
}

// A grid that cannot be prepared has said so; the page opens all the same.
void CSortPage::OnSetActive() {
  PrepareGrid(*ui_.grid, sheet().settings().preview_lines);
  Refresh();
  // The framework fills the controls again on later activations only; the
  // first one needs the keys just read too.
  UpdateData(false);
  CSheetPage::OnSetActive();
}

bool CSortPage::OnKillActive() {
  if (shown_key_ < 0) return CSheetPage::OnKillActive();
  return ApplyToKey(shown_key_);
}

void CSortPage::Refresh() {
  const int remembered = std::max(Selection(), 0);
  const JobSettings& settings = sheet().settings();
  SortJob& job = sheet().page_job();
  job.ParseOutputFormat(settings.output_format);
  job.ParseSortFormat(settings.sort_format);

  FillPreview();
  // A text with fewer keys than before selects the last.
  ShowKey(std::min(remembered, KeyCount() - 1));
}

void CSortPage::FillPreview() {
  const JobSettings& settings = sheet().settings();
  const char delimiter = settings.delimiter();
  const bool quoted_breaks = settings.quoted_line_breaks != 0;
  const std::int32_t lines = settings.preview_lines;
  const std::string text =
      SortedPreviewText(sheet().PreviewText, delimiter, lines, keys(), quoted_breaks);
  FillPreviewGrid(*ui_.grid, text, delimiter, CountColumns(text, delimiter, lines, quoted_breaks),
                  kPreviewQuote, lines, quoted_breaks);
  NumberColumnHeaders(*ui_.grid);
}

void CSortPage::KeysChanged() {
  StoreSortFormat();
  FillPreview();
}

void CSortPage::ShowKey(int index) {
  const bool exists = index >= 0 && index < KeyCount();
  if (exists) {
    const SortKey& key = keys()[index];
    ascending_ = key.ascending;
    case_sensitive_ = key.case_sensitive;
    compare_as_ = static_cast<std::int32_t>(key.compare_as);
    column_number_ = key.column + 1;
  }
  shown_key_ = exists ? index : -1;
  ListKeys(shown_key_);
}

// Entries are renamed in place rather than made anew: a click on an entry
// is still being handled when the list is brought up to date.
void CSortPage::ListKeys(int selected) {
  QListWidget* list = ui_.key_list;
  const QSignalBlocker quiet(list);
  const std::vector<std::string> captions = SortKeyCaptions(keys());
  const int count = static_cast<int>(captions.size());
  while (list->count() > count) delete list->takeItem(list->count() - 1);
  for (int i = 0; i < count; ++i) {
    if (i == list->count()) list->addItem(QString());
    list->item(i)->setText(ToQString(captions[i]));
  }
  list->setCurrentRow(selected);
  if (selected < 0) list->clearSelection();
}

SortKey CSortPage::KeyFromFields() const {
  return SortKey{column_number_ - 1, ascending_, case_sensitive_,
                 static_cast<CompareAs>(compare_as_)};
}

bool CSortPage::StoreCheckedControls() {
  const QScopedValueRollback<bool> checking(checking_, true);
  return UpdateData(true);
}

void CSortPage::StoreSortFormat() {
  sheet().settings().sort_format = sheet().page_job().FormatSortFormat();
}

bool CSortPage::ApplyToKey(int index) {
  if (index < 0 || index >= KeyCount()) return true;
  if (!StoreCheckedControls()) return false;
  keys()[index] = KeyFromFields();
  KeysChanged();
  ShowKey(Selection());
  UpdateData(false);
  return true;
}

// A refused column number leaves the edit behind: the newly selected key is
// shown.
void CSortPage::OnSelectionChange() {
  ApplyToKey(shown_key_);
  ShowKey(Selection());
  UpdateData(false);
}

void CSortPage::OnApply() {
  ApplyToKey(Selection());
}

void CSortPage::OnAdd() {
  if (!StoreCheckedControls()) return;
  keys().push_back(KeyFromFields());
  KeysChanged();
  ShowKey(KeyCount() - 1);
  UpdateData(false);
}

// Edits to the removed key go with it.
void CSortPage::OnRemove() {
  const int removed = Selection();
  if (removed < 0) return;
  keys().erase(keys().begin() + removed);
  KeysChanged();
  ShowKey(std::min(removed, KeyCount() - 1));
  UpdateData(false);
}

// The moved key takes the values the controls show, edited or not; the key
// it trades places with keeps its own.
void CSortPage::MoveSelectedKey(int step) {
  const int from = Selection();
  const int to = from + step;
  if (from < 0 || to < 0 || to >= KeyCount()) return;
  if (!StoreCheckedControls()) return;
  keys()[from] = keys()[to];
  keys()[to] = KeyFromFields();
  KeysChanged();
  ShowKey(to);
  UpdateData(false);
}

}  // namespace qm
