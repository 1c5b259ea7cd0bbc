#include "wizard/framework/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/resources.h"
#include "res/string_table.h"
#include "wizard/framework/dialog_content.h"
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

// Room beside the title for the frame's icon and buttons, in lines of the
// title's font: a window manager draws each about a line wide.
constexpr int kTitleBarRoom = 8;

// Qt sizes a box to its text, so a short one ("Invalid Column") would cut its
// own title short. A spacer across the box keeps it as wide as the title in
// a bold font, with the frame's icon and buttons beside it.
void MakeRoomForTitle(QMessageBox& box) {
  auto* layout = qobject_cast<QGridLayout*>(box.layout());
  if (layout == nullptr) return;
  QFont font = box.font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(box.windowTitle()) + kTitleBarRoom * metrics.height();
  layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  layout->rowCount(), 0, 1, layout->columnCount());
}

QWidget* Owner() {
  QWidget* window = QApplication::activeWindow();
  return window != nullptr && window->isEnabled() ? window : nullptr;
}

}  // namespace

MessageAnswer QtMessageReporter::Show(const Message& message) {
  QMessageBox box(IconOf(message.icon), ToQString(LoadString(res::kIdsAppTitle)),
                  ToQString(message.text), QMessageBox::NoButton, Owner(), kDialogFrame);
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
  MakeRoomForTitle(box);
  return AnswerOf(box.exec());
}

}  // namespace qm
