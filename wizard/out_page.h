// The fourth page: the output definition. The list shows the page job's
// output items in order (entry i is item i); the Data Type and Value fields
// edit one item at a time, and the grid shows the preview lines as they will
// be written, in the order the sort keys give them, each built through the
// items and split at the delimiter again.
//
// The items live in the sheet's page job and are edited there in place; the
// sheet's Output format text is their stored form, written back whenever
// the page is left. The fields hold the values of the item last shown
// (shown_item_), or what the user typed into them since; Add, Apply and
// the moves store them into an item, a change of selection into the item
// shown before it.
#pragma once

#include <cstdint>
#include <string>

#include "wizard/sheet_page.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qm {

class CGridCtrl;
class OutputItem;

class COutPage : public CSheetPage {
  Q_OBJECT

 public:
  // The page's widgets, made from its template when the page is created.
  struct Ui {
    QListWidget* item_list;
    QPushButton* apply;
    QPushButton* add;
    QPushButton* remove;
    QPushButton* move_up;
    QPushButton* move_down;
    QRadioButton* column_type;
    QRadioButton* text_type;
    QLineEdit* value;
    QPushButton* modify_column;
    CGridCtrl* grid;
  };

  COutPage();

  const Ui& ui() const { return ui_; }

  void OnSetActive() override;
  bool OnWizardBack() override;
  bool OnWizardNext() override;

  void OnAdd();
  void OnApply();
  void OnRemove();
  void OnSelectionChange();
  void OnMoveUp();
  void OnMoveDown();
  void OnModifyColumn();

 protected:
  void OnInitDialog() override;
  bool DoDataExchange(const DataExchange& dx) override;

 private:
  // The index of the selected entry, or -1.
  int Selection() const;
  void Select(int index);

  // Gives an empty Output format text the default: every column of the
  // preview once, in order, separated by the delimiter.
  void MakeDefaultFormat();
  void StoreFieldsInto(OutputItem& item) const;
  // Loads the fields from item `index` (-1: the selected one) and selects it.
  void ShowItem(int index);
  // Rebuilds the output preview and the list, keeping the selection.
  void Refresh();
  void FillOutputPreview();
  // Stores the controls into item `index`; false when they do not store.
  bool ApplyTo(int index);
  // Swaps the selected item with its neighbour `step` entries away.
  void MoveSelection(int step);
  void WriteOutputFormat();

  // 0 Column, 1 Text, -1 neither.
  std::int32_t data_type_ = -1;
  // A column number counted from 1, or the literal text ("\t" for a tab).
  std::string value_;
  std::int32_t shown_item_ = -1;
  Ui ui_{};
};

}  // namespace qm
