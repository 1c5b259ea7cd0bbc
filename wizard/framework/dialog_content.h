// What every dialog window of the wizard has, whether it is a page of the
// sheet or a dialog of its own: the controls built from its template, data
// exchange between them and the values they edit, and handlers for buttons.
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "res/dialog_template.h"
#include "wizard/framework/data_exchange.h"
#include "wizard/framework/dialog_builder.h"

namespace qm {

// A dialog's frame: a title with the close box, no minimize or maximize.
inline constexpr Qt::WindowFlags kDialogFrame = Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowCloseButtonHint;

class CDialogContent {
 public:
  explicit CDialogContent(int template_id);
  virtual ~CDialogContent() = default;

  const res::DialogTemplate& dialog_template() const { return *template_; }
  bool IsCreated() const { return !controls_.empty(); }

  // Fills the controls (false) or stores them with validation (true);
  // false when a value failed, its message shown.
  bool UpdateData(bool save);

  QWidget* GetDlgItem(int id) const { return controls_.Find(id); }
  template <class Widget>
  Widget* Item(int id) const {
    return controls_.Get<Widget>(id);
  }
  const DialogControls& controls() const { return controls_; }

 protected:
  // Creates the controls in `window`, converting with `units`.
  void BuildControls(QWidget* window, const DialogUnits& units);

  virtual void DoDataExchange(CDataExchange&) {}
  // A widget of the dialog's own class for `control`, or null for the
  // standard one.
  virtual QWidget* CreateControl(const res::Control&, QWidget*) { return nullptr; }

  // Runs `handler` when the push button `id` is clicked.
  template <class Receiver>
  void OnClicked(int id, Receiver* receiver, void (Receiver::*handler)()) {
    if (auto* button = Item<QAbstractButton>(id)) {
      QObject::connect(button, &QAbstractButton::clicked, receiver, handler);
    }
  }

 private:
  const res::DialogTemplate* template_;
  DialogControls controls_;
};

}  // namespace qm
