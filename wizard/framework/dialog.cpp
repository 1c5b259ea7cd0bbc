/*
 * Construction sets only the font, title and help key; Create makes the widgets, and DoModal calls
 * it before running the dialog. Closing by button or key goes through accept or reject to OnOK or
 * OnCancel, which end it with done.
 */
#include "wizard/framework/dialog.h"

#include <QAbstractButton>

#include "res/resource_ids.h"
#include "wizard/framework/dialog_units.h"
#include "wizard/framework/help.h"
#include "wizard/framework/qt_text.h"

namespace qm {

CDialog::CDialog(int template_id, QWidget* parent)
    : QDialog(parent, kDialogFrame), CDialogContent(template_id) {
  // Must precede Create, which converts dialog units with this font.
  setFont(DialogFont(dialog_template()));
  setWindowTitle(ToQString(dialog_template().caption));
  AddHelpKey(this, [this] { return HelpTopic(); });
}

int CDialog::DoModal() {
  Create();
  return exec();
}

void CDialog::Create() {
  if (IsCreated()) return;
  BuildControls(this, FittingUnits(font(), {&dialog_template()}));
  ConnectButton(res::kIdOk, &CDialog::accept);
  ConnectButton(res::kIdCancel, &CDialog::reject);
  ConnectButton(res::kIdHelp, &CDialog::OnHelp);
  OnInitDialog();
  // Focus comes last, since OnInitDialog may enable or disable controls.
  if (QWidget* first = FirstTabStop()) first->setFocus(Qt::TabFocusReason);
}

void CDialog::ConnectButton(int id, void (CDialog::*handler)()) {
  if (auto* button = qobject_cast<QAbstractButton*>(FindControl(id))) {
    connect(button, &QAbstractButton::clicked, this, handler);
  }
}

void CDialog::OnOK() {
  // A refused value keeps the dialog open.
  if (UpdateData(true)) done(Accepted);
}

void CDialog::OnCancel() {
  done(Rejected);
}

void CDialog::OnHelp() {
  ShowHelp(this, HelpTopic());
}

}  // namespace qm
