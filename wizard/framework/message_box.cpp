#include "wizard/framework/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/resources.h"
#include "res/string_table.h"
#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kInformation:
      return QMessageBox::Information;
    case MessageIcon::kExclamation:
      return QMessageBox::Warning;
    case MessageIcon::kQuestion:
      return QMessageBox::Question;
    case MessageIcon::kError:
      return QMessageBox::Critical;
    case MessageIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

MessageAnswer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return MessageAnswer::kYes;
    case QMessageBox::YesToAll:
      return MessageAnswer::kYesToAll;
    case QMessageBox::No:
      return MessageAnswer::kNo;
    case QMessageBox::NoToAll:
      return MessageAnswer::kNoToAll;
    case QMessageBox::Cancel:
      return MessageAnswer::kCancel;
  }
  return MessageAnswer::kOk;
}

QWidget* Owner() {
  QWidget* window = QApplication::activeWindow();
  return window != nullptr && window->isEnabled() ? window : nullptr;
}

}  // namespace

MessageAnswer QtMessageReporter::Show(const Message& message) {
  QMessageBox box(IconOf(message.icon), ToQString(LoadString(res::kIdsAppTitle)),
                  ToQString(message.text), QMessageBox::NoButton, Owner());
  // Messages name files, and a name may hold what rich text would read as tags.
  box.setTextFormat(Qt::PlainText);
  switch (message.buttons) {
    case MessageButtons::kYesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MessageButtons::kYesNoToAllCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No |
                             QMessageBox::NoToAll | QMessageBox::Cancel);
      break;
    case MessageButtons::kOk:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  if (message.buttons != MessageButtons::kOk) {
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
  }
  return AnswerOf(box.exec());
}

}  // namespace qm
