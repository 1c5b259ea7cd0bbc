// The preview grid: a table of text cells with at most one fixed header row
// (row 0) and one fixed header column (column 0), which stay in view when
// the cells scroll and are drawn as headers. Rows and columns are counted
// with the fixed ones, as the pages address them: cell (1, 1) is the first
// normal cell.
//
// Counts behave as the pages rely on: setting a count to its present value
// changes nothing, raising it adds empty cells, lowering it removes the
// cells beyond it while the others keep their text, and setting a cell
// outside the grid does nothing. A user may edit a normal cell in place;
// that changes nothing else, and nothing reads the grid back.
#pragma once

#include <QColor>
#include <QTableWidget>
#include <string>

namespace qm {

// Draw-text format flags for a cell, combined with |.
enum CellFormat : unsigned {
  kDtLeft = 0,
  kDtRight = 1u << 0,
  kDtVCenter = 1u << 1,
  kDtSingleLine = 1u << 2,
  kDtEndEllipsis = 1u << 3,
  kDtWordBreak = 1u << 4,
};

class CellBackgroundDelegate;

class CGridCtrl : public QTableWidget {
  Q_OBJECT

 public:
  explicit CGridCtrl(QWidget* parent = nullptr);

  // Cell selection (false) or whole rows (true).
  void SetListMode(bool whole_rows);
  // Lets cell texts be dragged and dropped.
  void EnableDragAndDrop(bool enable);
  // The background of the normal cells.
  void SetTextBkColor(const QColor& color);

  void SetRowCount(int rows);
  void SetColumnCount(int columns);
  // 0 or 1.
  void SetFixedRowCount(int rows);
  void SetFixedColumnCount(int columns);
  int GetRowCount() const;
  int GetColumnCount() const;
  int GetFixedRowCount() const { return fixed_rows_; }
  int GetFixedColumnCount() const { return fixed_columns_; }

  // False, changing nothing, outside the grid.
  bool SetItemText(int row, int column, const std::string& text, unsigned format = kDtLeft);
  std::string GetItemText(int row, int column) const;
  unsigned GetItemFormat(int row, int column) const;
  // Empties every normal cell.
  void ClearNormalCells();
  // Sizes every column and row to its contents.
  void AutoSize();

 private:
  // The item that shows cell (row, column), or null.
  QTableWidgetItem* CellItem(int row, int column) const;

  CellBackgroundDelegate* cell_background_;  // owned by the grid, as its child
  int fixed_rows_ = 0;
  int fixed_columns_ = 0;
};

}  // namespace qm
