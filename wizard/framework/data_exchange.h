// Dialog data exchange: one function per kind of control moves a value
// between a control and a variable, in the direction the exchange was made
// for. Loading fills the controls; storing reads them back with validation.
// When a value fails validation the function shows the message, puts the
// focus back on the control and ends the exchange (Fail), so a page whose
// values do not store is not left. Values stored before the failing one
// stay stored.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cstdint>
#include <exception>
#include <string>

namespace qm {

// Ends an exchange whose message has been shown.
class DataExchangeFailed : public std::exception {
 public:
  const char* what() const noexcept override { return "data exchange failed"; }
};

class CDataExchange {
 public:
  explicit CDataExchange(bool save_and_validate) : save_and_validate_(save_and_validate) {}

  // True when storing: controls to variables, with validation.
  bool saving() const { return save_and_validate_; }

  // Remembers `control` as the one a failure returns to.
  void PrepareCtrl(QWidget* control);
  // The same for an edit box, whose text a failure also selects.
  void PrepareEditCtrl(QWidget* control);
  // Puts the focus on the last prepared control and ends the exchange.
  [[noreturn]] void Fail();

 private:
  bool save_and_validate_;
  QWidget* last_control_ = nullptr;
  bool last_is_edit_ = false;
};

// Runs one exchange; false when it failed.
template <class Exchange>
bool RunDataExchange(bool save, Exchange&& exchange) {
  CDataExchange dx(save);
  try {
    exchange(dx);
  } catch (const DataExchangeFailed&) {
    return false;
  }
  return true;
}

// An edit box or a combo box's field as text; any text is accepted.
void DDX_Text(CDataExchange& dx, QLineEdit* edit, std::string& value);
void DDX_Text(CDataExchange& dx, QComboBox* box, std::string& value);
// An edit box as a signed number: "Please enter an integer." otherwise.
void DDX_Text(CDataExchange& dx, QLineEdit* edit, std::int32_t& value);
// An edit box as an unsigned number: "Please enter a positive integer."
// otherwise.
void DDX_Text(CDataExchange& dx, QLineEdit* edit, std::uint32_t& value);
// Storing only: "Please enter an integer between <low> and <high>." when
// outside the range.
void DDV_MinMaxInt(CDataExchange& dx, std::int32_t value, std::int32_t low, std::int32_t high);
void DDV_MinMaxUInt(CDataExchange& dx, std::uint32_t value, std::uint32_t low, std::uint32_t high);
// A check box as 0 (clear), 1 (checked) or 2 (undetermined); loading sets
// any other value to 0 first, so a value from a script shows as clear.
void DDX_Check(CDataExchange& dx, QCheckBox* box, std::int32_t& value);
// A radio group, given its first button, as the index of the checked
// button, or -1 when none is.
void DDX_Radio(CDataExchange& dx, QAbstractButton* first, std::int32_t& value);

}  // namespace qm
