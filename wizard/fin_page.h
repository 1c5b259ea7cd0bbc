// The last page: whether duplicate output lines are dropped, where the
// output files go (typed, or chosen with the folder dialog), saving the
// whole job as a script, and Finish, which remembers the per-user values,
// runs the job over every matching file and lets the wizard close (unless
// the user cancelled the run: the job stays to be changed). Both values
// live in the sheet, so they survive Back and are what a saved script
// holds. Any output path is accepted: an empty one gets its default when
// the run starts, a missing folder is created.
#pragma once

#include "wizard/sheet_page.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qm {

class CFinPage : public CSheetPage {
  Q_OBJECT

 public:
  // The page's widgets, made from its template when the page is created.
  struct Ui {
    QCheckBox* delete_duplicates;
    QLineEdit* output_path;
    QPushButton* browse;
    QPushButton* save_script;
  };

  CFinPage();

  const Ui& ui() const { return ui_; }

  // Gives an empty output path its default before the field shows it.
  void OnSetActive() override;
  bool OnWizardFinish() override;

  // The buttons: "..." and "Save Script".
  void OnBrowse();
  void OnSaveScript();

 protected:
  void OnInitDialog() override;
  bool DoDataExchange(const DataExchange& dx) override;

 private:
  Ui ui_{};
};

}  // namespace qm
