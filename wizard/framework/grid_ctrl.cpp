/*
 * Presents a QTableWidget under coordinates that count its headers as row 0 and column 0. The
 * count and cell methods convert by fixed_rows_ and fixed_columns_, each 0 or 1, which also decide
 * whether a cell lives in a header or in the table's body. SetItemText stores the format flags in
 * the item beside the text, and the getters find that item again through CellItem.
 */
#include "wizard/framework/grid_ctrl.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

// Holds a cell's flags as they were given, since the alignment made from them reflects only two.
constexpr int kFormatRole = Qt::UserRole;

// Only kDtRight and kDtVCenter count here; without them a text sits at the left and the top.
Qt::Alignment AlignmentOf(unsigned format) {
  Qt::Alignment alignment = (format & kDtRight) != 0 ? Qt::AlignRight : Qt::AlignLeft;
  alignment |= (format & kDtVCenter) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
  return alignment;
}

}  // namespace

// Paints the normal cells, and only them, in the grid's cell background:
// the view's own base colour would fill the space beyond the last row and
// column as well. A cell's own background, or its selection, still shows.
class CellBackgroundDelegate : public QStyledItemDelegate {
 public:
  explicit CellBackgroundDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

  void set_color(const QColor& color) { color_ = color; }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The base class has already copied the item's own background, so NoBrush means it has none.
    // Until a valid colour is set, cells keep the view's look.
    if (color_.isValid() && option->backgroundBrush.style() == Qt::NoBrush) {
      option->backgroundBrush = color_;
    }
  }

 private:
  QColor color_;
};

// The fixed row and column are the table's own headers, so they stay in
// view; the table's cells are the normal cells, shifted by the fixed counts.
CGridCtrl::CGridCtrl(QWidget* parent) : QTableWidget(parent) {
  setObjectName(QStringLiteral("MFCGridCtrl"));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionsClickable(false);
  verticalHeader()->setSectionsClickable(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setItemDelegate(cell_background_ = new CellBackgroundDelegate(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
}

void CGridCtrl::SetListMode(bool whole_rows) {
  setSelectionBehavior(whole_rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void CGridCtrl::EnableDragAndDrop(bool enable) {
  setDragEnabled(enable);
  setDragDropMode(enable ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
  setDefaultDropAction(Qt::CopyAction);
}

void CGridCtrl::SetTextBkColor(const QColor& color) {
  cell_background_->set_color(color);
  // The view cannot tell that its delegate changed, so the repaint has to be asked for.
  viewport()->update();
}

void CGridCtrl::SetRowCount(int rows) {
  // With one fixed row, 5 leaves 4 table rows, and 0 leaves none rather than -1.
  setRowCount(std::max(0, rows - fixed_rows_));
}

void CGridCtrl::SetColumnCount(int columns) {
  setColumnCount(std::max(0, columns - fixed_columns_));
}

void CGridCtrl::SetFixedRowCount(int rows) {
  // Read before fixed_rows_ changes, because GetRowCount adds it. The total is kept: 5 rows with
  // none fixed become a header and 4 table rows, so the last row goes and the text at row 0 is now
  // addressed as row 1.
  const int total = GetRowCount();
  fixed_rows_ = std::clamp(rows, 0, 1);
  horizontalHeader()->setVisible(fixed_rows_ == 1);
  SetRowCount(std::max(total, fixed_rows_));
}

void CGridCtrl::SetFixedColumnCount(int columns) {
  const int total = GetColumnCount();
  fixed_columns_ = std::clamp(columns, 0, 1);
  verticalHeader()->setVisible(fixed_columns_ == 1);
  SetColumnCount(std::max(total, fixed_columns_));
}

int CGridCtrl::GetRowCount() const {
  return rowCount() + fixed_rows_;
}

int CGridCtrl::GetColumnCount() const {
  return columnCount() + fixed_columns_;
}

bool CGridCtrl::SetItemText(int row, int column, const std::string& text, unsigned format) {
  if (row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount()) return false;
  const bool header_row = row < fixed_rows_;
  const bool header_column = column < fixed_columns_;
  if (header_row && header_column) return true;  // the corner shows nothing
  // The table takes ownership and deletes the item replaced, so a pointer from CellItem does not
  // outlive a write to its cell. With both headers, (1, 1) lands in table cell (0, 0).
  auto* item = new QTableWidgetItem(ToQString(text));
  item->setTextAlignment(AlignmentOf(format));
  item->setData(kFormatRole, format);
  if (header_row) {
    setHorizontalHeaderItem(column - fixed_columns_, item);
  } else if (header_column) {
    setVerticalHeaderItem(row - fixed_rows_, item);
  } else {
    setItem(row - fixed_rows_, column - fixed_columns_, item);
  }
  return true;
}

// Null also for the corner and for a cell that was never given an item, so callers must check.
QTableWidgetItem* CGridCtrl::CellItem(int row, int column) const {
  if (row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount()) return nullptr;
  const bool header_row = row < fixed_rows_;
  const bool header_column = column < fixed_columns_;
  if (header_row && header_column) return nullptr;
  if (header_row) return horizontalHeaderItem(column - fixed_columns_);
  if (header_column) return verticalHeaderItem(row - fixed_rows_);
  return item(row - fixed_rows_, column - fixed_columns_);
}

std::string CGridCtrl::GetItemText(int row, int column) const {
  const QTableWidgetItem* cell = CellItem(row, column);
  return cell == nullptr ? std::string() : ToBytes(cell->text());
}

unsigned CGridCtrl::GetItemFormat(int row, int column) const {
  const QTableWidgetItem* cell = CellItem(row, column);
  // An item that Qt made for an in-place edit has no stored format; toUInt then gives 0, which is
  // kDtLeft.
  return cell == nullptr ? kDtLeft : cell->data(kFormatRole).toUInt();
}

void CGridCtrl::ClearNormalCells() {
  // Header texts and both counts stay.
  clearContents();
}

// Sizes once and sets no lasting resize mode, so it belongs after the cells are filled.
void CGridCtrl::AutoSize() {
  resizeColumnsToContents();
  resizeRowsToContents();
  horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
  verticalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

}  // namespace qm
