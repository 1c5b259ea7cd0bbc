/*
 * Ties a template to its widgets and to the data exchange. The template is looked up at
 * construction, where an unknown id throws std::logic_error, so BuildControls can dereference it
 * without a check.
 */
#include "wizard/framework/dialog_content.h"

#include <stdexcept>
#include <string>

#include "res/dialog_templates.h"

namespace qm {

CDialogContent::CDialogContent(int template_id) : template_(res::FindDialogTemplate(template_id)) {
  if (template_ == nullptr) {
    throw std::logic_error("no dialog template " + std::to_string(template_id));
  }
}

bool CDialogContent::UpdateData(bool save) {
  const DataExchange dx(save);
  return DoDataExchange(dx);
}

void CDialogContent::BuildControls(QWidget* window, const DialogUnits& units) {
  controls_ =
      BuildDialog(*template_, window, units, [this](const res::Control& control, QWidget* parent) {
        return CreateControl(control, parent);
      });
}

}  // namespace qm
