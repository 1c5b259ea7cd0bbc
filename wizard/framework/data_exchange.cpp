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

// A decimal number with an optional sign and blanks around it, within
// [low, high]; nothing when the text is anything else.
std::optional<std::int64_t> ParseDecimal(const std::string& text, bool allow_minus) {
  std::size_t at = 0;
  auto skip_blanks = [&] {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  };
  skip_blanks();
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || (allow_minus && text[at] == '-'))) {
    negative = text[at++] == '-';
  }
  const std::size_t digits_start = at;
  std::int64_t value = 0;
  constexpr std::int64_t kLimit = std::numeric_limits<std::uint32_t>::max();
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    value = value * 10 + (text[at++] - '0');
    if (value > kLimit + 1) return std::nullopt;
  }
  if (at == digits_start) return std::nullopt;
  skip_blanks();
  if (at != text.size()) return std::nullopt;
  return negative ? -value : value;
}

std::string EditText(CDataExchange& dx, QLineEdit* edit) {
  dx.PrepareEditCtrl(edit);
  return ToBytes(edit->text());
}

void SetEditText(CDataExchange& dx, QLineEdit* edit, const std::string& text) {
  dx.PrepareEditCtrl(edit);
  edit->setText(ToQString(text));
}

[[noreturn]] void FailWith(CDataExchange& dx, const std::string& text) {
  ShowMessage(text, MessageButtons::kOk, MessageIcon::kExclamation);
  dx.Fail();
}

[[noreturn]] void FailRange(CDataExchange& dx, std::int64_t low, std::int64_t high) {
  std::string text = LoadString(res::kIdsParseIntRange);
  text.replace(text.find("%1"), 2, std::to_string(low));
  text.replace(text.find("%2"), 2, std::to_string(high));
  FailWith(dx, text);
}

}  // namespace

void CDataExchange::PrepareCtrl(QWidget* control) {
  last_control_ = control;
  last_is_edit_ = false;
}

void CDataExchange::PrepareEditCtrl(QWidget* control) {
  PrepareCtrl(control);
  last_is_edit_ = true;
}

void CDataExchange::Fail() {
  if (save_and_validate_ && last_control_ != nullptr) {
    last_control_->setFocus(Qt::OtherFocusReason);
    if (last_is_edit_) {
      if (auto* edit = dynamic_cast<QLineEdit*>(last_control_)) edit->selectAll();
      if (auto* combo = dynamic_cast<QComboBox*>(last_control_); combo && combo->lineEdit()) {
        combo->lineEdit()->selectAll();
      }
    }
  }
  throw DataExchangeFailed();
}

void DDX_Text(CDataExchange& dx, QLineEdit* edit, std::string& value) {
  if (dx.saving()) {
    value = EditText(dx, edit);
  } else {
    SetEditText(dx, edit, value);
  }
}

void DDX_Text(CDataExchange& dx, QComboBox* box, std::string& value) {
  dx.PrepareEditCtrl(box);
  if (dx.saving()) {
    value = ToBytes(box->currentText());
  } else {
    box->setEditText(ToQString(value));
  }
}

void DDX_Text(CDataExchange& dx, QLineEdit* edit, std::int32_t& value) {
  if (!dx.saving()) return SetEditText(dx, edit, std::to_string(value));
  const std::optional<std::int64_t> number = ParseDecimal(EditText(dx, edit), true);
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max()) {
    FailWith(dx, LoadString(res::kIdsParseInt));
  }
  value = static_cast<std::int32_t>(*number);
}

void DDX_Text(CDataExchange& dx, QLineEdit* edit, std::uint32_t& value) {
  if (!dx.saving()) return SetEditText(dx, edit, std::to_string(value));
  const std::optional<std::int64_t> number = ParseDecimal(EditText(dx, edit), false);
  if (!number || *number > std::numeric_limits<std::uint32_t>::max()) {
    FailWith(dx, LoadString(res::kIdsParseUInt));
  }
  value = static_cast<std::uint32_t>(*number);
}

void DDV_MinMaxInt(CDataExchange& dx, std::int32_t value, std::int32_t low, std::int32_t high) {
  if (dx.saving() && (value < low || value > high)) FailRange(dx, low, high);
}

void DDV_MinMaxUInt(CDataExchange& dx, std::uint32_t value, std::uint32_t low, std::uint32_t high) {
  if (dx.saving() && (value < low || value > high)) FailRange(dx, low, high);
}

void DDX_Check(CDataExchange& dx, QCheckBox* box, std::int32_t& value) {
  dx.PrepareCtrl(box);
  if (dx.saving()) {
    value = box->checkState() == Qt::Checked            ? 1
            : box->checkState() == Qt::PartiallyChecked ? 2
                                                        : 0;
  } else {
    if (value < 0 || value > 2) value = 0;
    box->setTristate(value == 2);
    box->setCheckState(value == 1   ? Qt::Checked
                       : value == 2 ? Qt::PartiallyChecked
                                    : Qt::Unchecked);
  }
}

void DDX_Radio(CDataExchange& dx, QAbstractButton* first, std::int32_t& value) {
  dx.PrepareCtrl(first);
  if (first->group() == nullptr) return;
  const QList<QAbstractButton*> buttons = first->group()->buttons();
  if (dx.saving()) {
    value = -1;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
      if (buttons[i]->isChecked()) value = static_cast<std::int32_t>(i);
    }
    return;
  }
  // Clearing every button needs the group's exclusivity off for a moment.
  first->group()->setExclusive(false);
  for (qsizetype i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == value);
  first->group()->setExclusive(true);
}

}  // namespace qm
