// Dialog data exchange: moves values between a dialog's widgets and the
// variables they edit, in the direction the exchange was made for. Loading
// fills the widgets; storing reads them back with validation. A value that
// fails validation shows its message, puts the focus back on its widget
// (its text selected) and makes the exchange return false, so a page whose
// values do not store is not left. Values stored before the failing one stay
// stored, and so does a number outside its range: it is stored, then
// checked.
#pragma once

#include <cstdint>
#include <string>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace qm {

class DataExchange {
 public:
  explicit DataExchange(bool storing) : storing_(storing) {}

  // True when storing: widgets to variables, with validation.
  bool storing() const { return storing_; }

  // An edit box or a combo box's field as text; any text is accepted.
  void Text(QLineEdit* edit, std::string& value) const;
  void Text(QComboBox* box, std::string& value) const;
  // An edit box as a signed number: "Please enter an integer." otherwise.
  [[nodiscard]] bool Number(QLineEdit* edit, std::int32_t& value) const;
  // The same within [low, high]: "Please enter an integer between <low> and
  // <high>." outside it.
  [[nodiscard]] bool Number(QLineEdit* edit, std::int32_t& value, std::int32_t low,
                            std::int32_t high) const;
  // An edit box as an unsigned number, "Please enter a positive integer."
  // otherwise, within [low, high] as above.
  [[nodiscard]] bool Number(QLineEdit* edit, std::uint32_t& value, std::uint32_t low,
                            std::uint32_t high) const;
  // A check box as 0 (clear), 1 (checked) or 2 (undetermined); loading sets
  // any other value to 0 first, so a value from a script shows as clear.
  void Check(QCheckBox* box, std::int32_t& value) const;
  // A drop-down list's selection as its index, or -1 when nothing is
  // selected; loading an index outside the list selects nothing.
  void Index(QComboBox* box, std::int32_t& value) const;
  // A radio group, given its first button, as the index of the checked
  // button, or -1 when none is.
  void Radio(QAbstractButton* first, std::int32_t& value) const;

  // Refuses the value `widget` shows: shows `message` and, when storing,
  // puts the focus on the widget. Returns false, for the exchange to return.
  [[nodiscard]] bool Refuse(QWidget* widget, const std::string& message) const;

 private:
  bool storing_;
};

}  // namespace qm
