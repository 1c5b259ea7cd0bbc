// A page of the wizard. Its window (its controls) is created the first time
// the page becomes active; from then on every activation fills the controls
// from the values they edit, and leaving the page stores them back with
// validation, on Back as on Next. A page whose values do not store is not
// left.
#pragma once

#include <QString>
#include <QWidget>

#include "wizard/framework/dialog_content.h"
#include "wizard/framework/dialog_units.h"

namespace qm {

class CPropertySheet;

class CPropertyPage : public QWidget, public CDialogContent {
  Q_OBJECT

 public:
  explicit CPropertyPage(int template_id);

  // The page's caption: the wizard's title while the page is active.
  QString GetCaption() const;
  CPropertySheet* GetParentSheet() const;

  // Creates the page's controls, converting with the sheet's `units`, and
  // runs OnInitDialog; once only.
  void Create(const DialogUnits& units);

  // The page becomes active: fills the controls, except on the first
  // activation, whose filling OnInitDialog has done.
  virtual void OnSetActive();
  // The page is left for another: stores the controls.
  virtual bool OnKillActive() { return UpdateData(true); }
  // Back and Next were pressed: false stays on the page.
  virtual bool OnWizardBack() { return true; }
  virtual bool OnWizardNext() { return true; }
  // Finish was pressed: true lets the wizard close.
  virtual bool OnWizardFinish() { return true; }

 protected:
  // After the controls are created: fills them.
  virtual void OnInitDialog() { UpdateData(false); }

 private:
  bool first_set_active_ = true;
};

}  // namespace qm
