// Builds a dialog's widgets from its template: each control at its place and
// size in dialog units, converted with the window's font, and in the
// template's tab order. A label whose text has a mnemonic ("&File Name:")
// hands the focus to the control that follows it, as a dialog's labels do;
// the radio buttons from a group start on form one exclusive group.
#pragma once

#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "res/dialog_template.h"
#include "wizard/framework/dialog_units.h"

namespace qm {

// The controls of one built dialog, found by their template ids.
class DialogControls {
 public:
  // The control with `id`, or null when there is none.
  QWidget* Find(int id) const;
  // The first control that Tab stops at.
  QWidget* FirstTabStop() const;
  // The last control that Tab stops at.
  QWidget* LastTabStop() const;
  bool empty() const { return controls_.empty(); }

 private:
  friend DialogControls BuildDialog(const res::DialogTemplate&, QWidget*, const DialogUnits&,
                                    const std::function<QWidget*(const res::Control&, QWidget*)>&);
  std::vector<std::pair<const res::Control*, QWidget*>> controls_;
};

// Makes the widget for a control that a dialog wants of its own class;
// null leaves it to the builder.
using ControlFactory = std::function<QWidget*(const res::Control& control, QWidget* parent)>;

// Creates the template's controls as children of `window` and gives the
// window the template's size, converting with `units`.
DialogControls BuildDialog(const res::DialogTemplate& dialog, QWidget* window,
                           const DialogUnits& units, const ControlFactory& factory = {});

}  // namespace qm
