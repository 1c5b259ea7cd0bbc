// A dialog window of its own, built from a popup template: modal (DoModal)
// or modeless (Create, then show). The template's OK button (kIdOk) stores
// the controls with validation and accepts the dialog; its Cancel button,
// Escape and the close box reject it with nothing stored. Its Help button
// (kIdHelp) and F1 show the program's help at the dialog's topic.
#pragma once

#include <QDialog>

#include "wizard/framework/dialog_content.h"

namespace qm {

class CDialog : public QDialog, public CDialogContent {
  Q_OBJECT

 public:
  CDialog(int template_id, QWidget* parent);

  // Creates the dialog and runs it until it is closed; returns
  // QDialog::Accepted or QDialog::Rejected.
  int DoModal();
  // Creates the controls and runs OnInitDialog, once; the window stays
  // hidden until shown.
  void Create();

  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }

 protected:
  // After the controls are created: fills them.
  virtual void OnInitDialog() { UpdateData(false); }
  virtual void OnOK();
  virtual void OnCancel();

 private:
  // Runs `handler` when the template's button `id`, if it has one, is
  // clicked.
  void ConnectButton(int id, void (CDialog::*handler)());
  void OnHelp();
};

}  // namespace qm
