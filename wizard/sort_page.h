// The third page: the ordered sort keys of the page job, each a column
// number, a direction, whether letter case matters and how it compares
// (Auto, Number, Text).
//
// The list shows one caption per key, entry i for key i. The controls edit
// the shown key, the one whose values they were last loaded from: it is the
// selected entry, or none (-1) when nothing is selected. Its edits go into it
// on Apply, when another entry is clicked and when the page is left; Add
// appends the controls' values as a new key instead, and a moved key takes
// the values the controls show. A column number below 1 never reaches a key.
// Every activation reads the keys from the sheet's Sort format text, and
// every change of the keys writes the text again, so the text always holds
// what the list shows. The preview grid shows the preview lines sorted by
// the keys as they stand, as the run will sort them, each column headed by
// its number and letters, so the user can see which number to type and
// what order the keys make.
#pragma once

#include <cstdint>

#include "engine/sort_key.h"
#include "wizard/sheet_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qm {

class CGridCtrl;

class CSortPage : public CSheetPage {
  Q_OBJECT

 public:
  // The page's widgets, made from its template when the page is created.
  struct Ui {
    QListWidget* key_list;
    QPushButton* apply;
    QPushButton* add;
    QPushButton* remove;
    QPushButton* move_up;
    QPushButton* move_down;
    QLineEdit* column_number;
    QCheckBox* ascending;
    QCheckBox* case_sensitive;
    QComboBox* compare_as;
    CGridCtrl* grid;
  };

  CSortPage();

  const Ui& ui() const { return ui_; }

  void OnSetActive() override;
  // Edits to the shown key are kept, as clicking another key keeps them.
  bool OnKillActive() override;

  // The list and the buttons.
  void OnSelectionChange();
  void OnApply();
  void OnAdd();
  void OnRemove();
  void OnMoveUp() { MoveSelectedKey(-1); }
  void OnMoveDown() { MoveSelectedKey(+1); }

 protected:
  void OnInitDialog() override;
  bool DoDataExchange(const DataExchange& dx) override;

 private:
  SortKeyList& keys() const;
  // The selected entry, or -1.
  int Selection() const;
  int KeyCount() const { return static_cast<int>(keys().size()); }

  // Reads the keys (and the output items, for the next page) from the sheet
  // and splits the preview again.
  void Refresh();
  // Shows the preview lines sorted by the keys.
  void FillPreview();
  // After a change of the keys: writes the Sort format, sorts the preview.
  void KeysChanged();
  // Loads the fields from key `index`, selects its entry and makes it the
  // shown key; without such a key none is shown and none selected.
  void ShowKey(int index);
  // Brings the list's entries up to the keys and selects `selected`.
  void ListKeys(int selected);
  // Stores the controls into key `index`; false when the column number
  // did not store (said so).
  bool ApplyToKey(int index);
  void MoveSelectedKey(int step);
  // Stores the controls with the column check.
  bool StoreCheckedControls();
  SortKey KeyFromFields() const;
  void StoreSortFormat();

  std::int32_t ascending_ = 0;
  std::int32_t case_sensitive_ = 0;
  std::int32_t compare_as_ = 0;     // the CompareAs of the key, its entry's index
  std::int32_t column_number_ = 0;  // counted from 1
  int shown_key_ = -1;
  // Set while a key is made from the controls: then a column number below 1
  // is refused.
  bool checking_ = false;
  Ui ui_{};
};

}  // namespace qm
