/*
 * Builds a page's controls on demand and refills them on later activations. Create has to come
 * before the first OnSetActive, which fills nothing itself.
 */
#include "wizard/framework/property_page.h"

#include "wizard/framework/dialog_units.h"
#include "wizard/framework/property_sheet.h"
#include "wizard/framework/qt_text.h"

namespace qm {

CPropertyPage::CPropertyPage(int template_id) : CDialogContent(template_id) {
  setFont(DialogFont(dialog_template()));
}

QString CPropertyPage::GetCaption() const {
  return ToQString(dialog_template().caption);
}

CPropertySheet* CPropertyPage::GetParentSheet() const {
  // Climbs through all ancestors, since other widgets may lie between page and sheet.
  for (QWidget* parent = parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
    if (auto* sheet = qobject_cast<CPropertySheet*>(parent)) return sheet;
  }
  return nullptr;
}

void CPropertyPage::Create(const DialogUnits& units) {
  if (IsCreated()) return;
  BuildControls(this, units);
  OnInitDialog();
}

void CPropertyPage::OnSetActive() {
  if (first_set_active_) {
    first_set_active_ = false;
  } else {
    UpdateData(false);
  }
}

}  // namespace qm
