#include "wizard/framework/dialog.h"

#include "res/resource_ids.h"
#include "wizard/framework/dialog_units.h"
#include "wizard/framework/help.h"
#include "wizard/framework/qt_text.h"

namespace qm {

CDialog::CDialog(int template_id, QWidget* parent)
    : QDialog(parent, kDialogFrame), CDialogContent(template_id) {
  setFont(DialogFont(dialog_template()));
  setWindowTitle(ToQString(dialog_template().caption));
  AddHelpKey(this);
}

int CDialog::DoModal() {
  Create();
  return exec();
}

void CDialog::Create() {
  if (IsCreated()) return;
  BuildControls(this, FittingUnits(font(), {&dialog_template()}));
  OnClicked(res::kIdOk, this, &CDialog::accept);
  OnClicked(res::kIdCancel, this, &CDialog::reject);
  OnClicked(res::kIdHelp, this, &CDialog::OnHelp);
  OnInitDialog();
  if (QWidget* first = controls().FirstTabStop()) first->setFocus(Qt::TabFocusReason);
}

void CDialog::OnOK() {
  if (UpdateData(true)) done(Accepted);
}

void CDialog::OnCancel() {
  done(Rejected);
}

void CDialog::OnHelp() {
  ShowHelp(this);
}

}  // namespace qm
