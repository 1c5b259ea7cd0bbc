// What the user reads at the end of a run, instead of a box for every file:
// a run over one file says what became of it in the boxes the run would
// have shown ("Sorted file was written to :", with the information icon);
// a run over several files opens one window, titled with the program's
// name, with the counts first and a row for every file below them
// (SummaryRows: the files not written first), scrollable, and a button that
// copies the whole list as text.
#pragma once

#include <QDialog>

#include "app/run_summary.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace qm {

class RunSummaryDialog : public QDialog {
  Q_OBJECT

 public:
  struct Ui {
    QLabel* icon;
    QLabel* counts;
    QListWidget* files;
    QPushButton* copy;
    QPushButton* ok;
  };

  RunSummaryDialog(const RunSummary& summary, QWidget* parent);

  const Ui& ui() const { return ui_; }

  // The button: the counts and every row onto the clipboard.
  void OnCopy();

 private:
  std::string text_;
  Ui ui_{};
};

// Tells the user what the run of `summary` did, over `parent`; nothing for
// a run that selected no file.
void ShowRunSummary(const RunSummary& summary, QWidget* parent);

}  // namespace qm
