// What every dialog window of the wizard has, whether it is a page of the
// sheet or a dialog of its own: the controls built from its template, data
// exchange between them and the values they edit, and the help topic of its
// template. A dialog finds the widgets it works with by their template ids
// once, when they are built, and holds them typed from then on.
#pragma once

#include <QWidget>
#include <QtGlobal>
#include <string_view>

#include "res/dialog_template.h"
#include "res/help_topics.h"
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
  // The help's topic for this page or dialog; empty for the help's top.
  std::string_view HelpTopic() const { return res::FindHelpTopic(template_->id); }
  bool IsCreated() const { return !controls_.empty(); }

  // Fills the controls (false) or stores them with validation (true);
  // false when a value failed, its message shown.
  bool UpdateData(bool save);

  // The first and the last control that Tab stops at, or null.
  QWidget* FirstTabStop() const { return controls_.FirstTabStop(); }
  QWidget* LastTabStop() const { return controls_.LastTabStop(); }

 protected:
  // Creates the controls in `window`, converting with `units`.
  void BuildControls(QWidget* window, const DialogUnits& units);

  // Moves the values in the direction of `dx`; false when the exchange
  // failed, a refused value's message shown.
  virtual bool DoDataExchange(const DataExchange&) { return true; }
  // A widget of the dialog's own class for `control`, or null for the
  // standard one.
  virtual QWidget* CreateControl(const res::Control&, QWidget*) { return nullptr; }

  // The widget built for the template's control `id`, or null when the
  // template has none.
  QWidget* FindControl(int id) const { return controls_.Find(id); }
  // The same for a control that the dialog's template must have, of the
  // class `Widget`.
  template <class Widget>
  Widget* Control(int id) const {
    auto* widget = qobject_cast<Widget*>(controls_.Find(id));
    Q_ASSERT(widget != nullptr);
    return widget;
  }

 private:
  const res::DialogTemplate* template_;
  DialogControls controls_;
};

}  // namespace qm
