/*
 * Turns a template into child widgets of the window in two passes. The first creates, places and
 * records each control, groups the radio buttons and removes focus from controls that are no tab
 * stops. The second links labels and tab order, which needs the later widgets to exist already.
 * The recorded pairs point into the template, so it must outlive the DialogControls; the widgets
 * belong to the window.
 */
#include "wizard/framework/dialog_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "res/resource_ids.h"
#include "wizard/framework/dialog_units.h"
#include "wizard/framework/grid_ctrl.h"
#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

using res::ControlKind;

// A label this many dialog units down holds two lines and wraps its text.
constexpr int kTwoLines = 16;

Qt::Alignment TextAlignment(const res::Control& control) {
  // Right alignment wins when a control has both flags.
  if (control.Has(res::kRightAligned)) return Qt::AlignRight | Qt::AlignTop;
  if (control.Has(res::kCentred)) return Qt::AlignHCenter | Qt::AlignTop;
  return Qt::AlignLeft | Qt::AlignTop;
}

QWidget* CreateStandardControl(const res::Control& control, QWidget* parent) {
  const QString text = ToQString(control.text);
  switch (control.kind) {
    case ControlKind::kStaticText: {
      auto* label = new QLabel(text, parent);
      label->setWordWrap(control.place.height >= kTwoLines);
      label->setAlignment(TextAlignment(control));
      return label;
    }
    case ControlKind::kGroupBox:
      return new QGroupBox(text, parent);
    case ControlKind::kEdit:
      return new QLineEdit(parent);
    case ControlKind::kPushButton:
    case ControlKind::kDefaultPushButton: {
      auto* button = new QPushButton(text, parent);
      button->setDefault(control.kind == ControlKind::kDefaultPushButton);
      return button;
    }
    case ControlKind::kCheckBox:
      return new QCheckBox(text, parent);
    case ControlKind::kRadioButton:
      return new QRadioButton(text, parent);
    case ControlKind::kComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(control.Has(res::kEditableField));
      // Enter in an editable field must not add the typed text to the list.
      combo->setInsertPolicy(QComboBox::NoInsert);
      return combo;
    }
    case ControlKind::kListBox:
      return new QListWidget(parent);
    case ControlKind::kProgressBar: {
      auto* bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      return bar;
    }
    case ControlKind::kPreviewGrid:
      return new CGridCtrl(parent);
  }
  return nullptr;
}

// A combo box's template height includes its dropped-down list; the closed
// box keeps the height its style wants.
QRect PlaceOf(const res::Control& control, QWidget* widget, const DialogUnits& units) {
  QRect place = units.ToPixels(control.place);
  if (control.kind == ControlKind::kComboBox) place.setHeight(widget->sizeHint().height());
  return place;
}

bool TakesFocus(const QWidget* widget) {
  // Tests the Tab bit alone, so a widget that takes focus only by click does not count.
  return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

QWidget* DialogControls::Find(int id) const {
  for (const auto& [control, widget] : controls_) {
    // kIdcStatic is never looked up, even when a control carries it: the result is null.
    if (control->id == id && id != res::kIdcStatic) return widget;
  }
  return nullptr;
}

QWidget* DialogControls::FirstTabStop() const {
  for (const auto& [control, widget] : controls_) {
    // Disabled controls are passed over here, because the result depends on the state at the time
    // of the call; LastTabStop does not look at that state.
    if (control->Has(res::kTabStop) && widget->isEnabled() && TakesFocus(widget)) return widget;
  }
  return nullptr;
}

QWidget* DialogControls::LastTabStop() const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    if (it->first->Has(res::kTabStop) && TakesFocus(it->second)) return it->second;
  }
  return nullptr;
}

DialogControls BuildDialog(const res::DialogTemplate& dialog, QWidget* window,
                           const DialogUnits& units, const ControlFactory& factory) {
  window->setFixedSize(units.ToPixels(dialog.width, dialog.height));
  DialogControls built;
  QButtonGroup* radio_group = nullptr;
  for (const res::Control& control : dialog.controls) {
    // An empty factory must not be called, as std::function would throw.
    QWidget* widget = factory ? factory(control, window) : nullptr;
    if (widget == nullptr) widget = CreateStandardControl(control, window);
    widget->setGeometry(PlaceOf(control, widget, units));
    if (auto* radio = dynamic_cast<QRadioButton*>(widget)) {
      // A group ends at a new group start or at any other kind of control. With radio buttons A
      // and B, an edit box and then radio button C, A and B share a group and C gets its own, flag
      // or not.
      if (control.Has(res::kGroupStart) || radio_group == nullptr) {
        radio_group = new QButtonGroup(window);
      }
      radio_group->addButton(radio);
    } else {
      radio_group = nullptr;
    }
    // A radio button without the flag keeps its focus policy, so it still joins the tab chain
    // below, though FirstTabStop and LastTabStop skip it.
    if (!control.Has(res::kTabStop) && dynamic_cast<QRadioButton*>(widget) == nullptr) {
      widget->setFocusPolicy(Qt::NoFocus);
    }
    built.controls_.emplace_back(&control, widget);
  }
  // Tab order and mnemonic buddies follow the template's order.
  QWidget* previous = nullptr;
  for (std::size_t i = 0; i < built.controls_.size(); ++i) {
    QWidget* widget = built.controls_[i].second;
    if (auto* label = dynamic_cast<QLabel*>(widget);
        label != nullptr && label->text().contains('&')) {
      // The search starts after the label and takes the first control that Tab can reach, passing
      // over other labels. With none left, the label gets no buddy.
      for (std::size_t j = i + 1; j < built.controls_.size(); ++j) {
        if (TakesFocus(built.controls_[j].second)) {
          label->setBuddy(built.controls_[j].second);
          break;
        }
      }
    }
    if (!TakesFocus(widget)) continue;
    // Each call links one pair, so for A, B, C the calls are A to B, then B to C; going in order
    // keeps the earlier links intact.
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
  return built;
}

}  // namespace qm
