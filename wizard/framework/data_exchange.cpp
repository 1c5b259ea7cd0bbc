/*
 * Moves each value one way per call: storing_ picks whether a method reads the widget into the
 * variable or fills the widget from it. Text, Check, Index and Radio cannot fail and return
 * nothing. The Number overloads parse into 64 bits, compare there and only then narrow, so an
 * oversized entry is refused rather than wrapped. Failures end in Refuse, whose false result goes
 * straight back to the caller.
 */
#include "wizard/framework/data_exchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cctype>
#include <limits>
#include <optional>

#include "platform/messages.h"
#include "platform/resources.h"
#include "res/string_table.h"
#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

// A decimal number with an optional sign and blanks around it; nothing when
// the text is anything else or too large for any 32-bit number.
std::optional<std::int64_t> ParseDecimal(const std::string& text, bool allow_minus) {
  std::size_t at = 0;
  auto skip_blanks = [&] {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  };
  skip_blanks();
  bool negative = false;
  // Without allow_minus a "-" is not consumed, so "-5" has no digits at this position and is
  // rejected below.
  if (at < text.size() && (text[at] == '+' || (allow_minus && text[at] == '-'))) {
    negative = text[at++] == '-';
  }
  const std::size_t digits_start = at;
  std::int64_t value = 0;
  constexpr std::int64_t kLimit = std::numeric_limits<std::uint32_t>::max();
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    value = value * 10 + (text[at++] - '0');
    // Checked after each digit, so value stays small enough that the next multiplication cannot
    // overflow 64 bits. 4294967296 itself still passes here; the callers' own limits turn it down.
    if (value > kLimit + 1) return std::nullopt;
  }
  // Catches an empty field, one of blanks only and a lone sign.
  if (at == digits_start) return std::nullopt;
  skip_blanks();
  // Anything left after the trailing blanks, as in "12 3" or "12a", makes the whole text invalid.
  if (at != text.size()) return std::nullopt;
  return negative ? -value : value;
}

// Storing only: a value outside [low, high] is refused.
template <class Number>
bool CheckRange(const DataExchange& dx, QLineEdit* edit, Number value, Number low, Number high) {
  // Loading passes unchecked, so a variable that is out of range can still be shown.
  if (!dx.storing() || (value >= low && value <= high)) return true;
  std::string text = LoadString(res::kIdsParseIntRange);
  // The message must contain both %1 and %2: if find fails, replace throws std::out_of_range.
  text.replace(text.find("%1"), 2, std::to_string(low));
  text.replace(text.find("%2"), 2, std::to_string(high));
  return dx.Refuse(edit, text);
}

}  // namespace

void DataExchange::Text(QLineEdit* edit, std::string& value) const {
  if (storing_) {
    value = ToBytes(edit->text());
  } else {
    edit->setText(ToQString(value));
  }
}

void DataExchange::Text(QComboBox* box, std::string& value) const {
  if (storing_) {
    value = ToBytes(box->currentText());
  } else {
    box->setEditText(ToQString(value));
  }
}

bool DataExchange::Number(QLineEdit* edit, std::int32_t& value) const {
  if (!storing_) {
    edit->setText(ToQString(std::to_string(value)));
    return true;
  }
  const std::optional<std::int64_t> number = ParseDecimal(ToBytes(edit->text()), true);
  // The parser accepts more than a signed 32-bit number holds: 2147483648 parses but is refused
  // here, leaving value as it was.
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max()) {
    return Refuse(edit, LoadString(res::kIdsParseInt));
  }
  value = static_cast<std::int32_t>(*number);
  return true;
}

bool DataExchange::Number(QLineEdit* edit, std::int32_t& value, std::int32_t low,
                          std::int32_t high) const {
  // The range is looked at only after a successful parse, so one bad entry brings up one message.
  return Number(edit, value) && CheckRange(*this, edit, value, low, high);
}

bool DataExchange::Number(QLineEdit* edit, std::uint32_t& value, std::uint32_t low,
                          std::uint32_t high) const {
  if (!storing_) {
    edit->setText(ToQString(std::to_string(value)));
    return true;
  }
  const std::optional<std::int64_t> number = ParseDecimal(ToBytes(edit->text()), false);
  // No lower limit is needed, since parsing without a minus cannot give a negative number.
  if (!number || *number > std::numeric_limits<std::uint32_t>::max()) {
    return Refuse(edit, LoadString(res::kIdsParseUInt));
  }
  value = static_cast<std::uint32_t>(*number);
  return CheckRange(*this, edit, value, low, high);
}

void DataExchange::Check(QCheckBox* box, std::int32_t& value) const {
  if (storing_) {
    value = box->checkState() == Qt::Checked            ? 1
            : box->checkState() == Qt::PartiallyChecked ? 2
                                                        : 0;
  } else {
    // The correction is written to the variable as well, so a 7 becomes 0 even if nothing is
    // stored later.
    if (value < 0 || value > 2) value = 0;
    // The third state is offered only when the value starts there; a box loaded with 0 or 1
    // toggles between clear and checked.
    box->setTristate(value == 2);
    box->setCheckState(value == 1   ? Qt::Checked
                       : value == 2 ? Qt::PartiallyChecked
                                    : Qt::Unchecked);
  }
}

void DataExchange::Index(QComboBox* box, std::int32_t& value) const {
  if (storing_) {
    value = box->currentIndex();
  } else {
    // Unlike Check, this leaves an unusable value in the variable; only the selection becomes
    // empty.
    box->setCurrentIndex(value >= 0 && value < box->count() ? value : -1);
  }
}

void DataExchange::Radio(QAbstractButton* first, std::int32_t& value) const {
  // A button outside a group has no index to exchange, so value and button both stay as they are.
  if (first->group() == nullptr) return;
  const QList<QAbstractButton*> buttons = first->group()->buttons();
  if (storing_) {
    value = -1;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
      if (buttons[i]->isChecked()) value = static_cast<std::int32_t>(i);
    }
    return;
  }
  // Clearing every button needs the group's exclusivity off for a moment.
  first->group()->setExclusive(false);
  // The index counts buttons in the order they joined the group. A value that matches none, such
  // as -1, clears them all.
  for (qsizetype i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == value);
  first->group()->setExclusive(true);
}

bool DataExchange::Refuse(QWidget* widget, const std::string& message) const {
  ShowMessage(message, MessageButtons::kOk, MessageIcon::kExclamation);
  // On loading the focus stays where it is, as the user has typed nothing to correct.
  if (!storing_) return false;
  widget->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
  // A combo box without an editable field has no line edit, so there is no text to select.
  if (auto* box = qobject_cast<QComboBox*>(widget); box != nullptr && box->lineEdit() != nullptr) {
    box->lineEdit()->selectAll();
  }
  return false;
}

}  // namespace qm
