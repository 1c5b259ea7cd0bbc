// The Modify Column dialog: edits how one column item of the output
// definition rewrites its value, with a search expression, its replacement
// and whether the search heeds case, and how it fills the value to a width
// with a fill text, in front of it or after it. Modal; only OK changes the
// item, which the dialog does not own.
#pragma once

#include <cstdint>
#include <string>

#include "wizard/framework/dialog.h"

class QCheckBox;
class QLineEdit;

namespace qm {

class OutputItem;

class ModifyColumnDialog : public CDialog {
 public:
  // The dialog's widgets, made from its template when the dialog is
  // created; OK, Cancel and Help are the framework's.
  struct Ui {
    QLineEdit* search;
    QLineEdit* replace;
    QLineEdit* fill_width;
    QCheckBox* pre_fill;
    QLineEdit* fill_text;
    QCheckBox* case_sensitive;
  };

  ModifyColumnDialog(OutputItem& item, QWidget* parent);

  const Ui& ui() const { return ui_; }

 protected:
  void OnInitDialog() override;
  bool DoDataExchange(const DataExchange& dx) override;
  void OnOK() override;

 private:
  std::int32_t pre_fill_;
  std::int32_t fill_width_;
  std::string fill_text_;
  std::string search_;
  std::string replacement_;
  std::int32_t case_sensitive_;
  OutputItem& item_;
  Ui ui_{};
};

}  // namespace qm
