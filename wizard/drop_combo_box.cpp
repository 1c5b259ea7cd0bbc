#include "wizard/drop_combo_box.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalBlocker>

#include "platform/paths.h"
#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

// The URLs of a drag that name local files, in the drag's order.
QList<QUrl> LocalFiles(const QMimeData* data) {
  QList<QUrl> files;
  if (data == nullptr) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files << url;
  }
  return files;
}

bool IsDragOfFiles(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return !LocalFiles(static_cast<QDropEvent*>(event)->mimeData()).isEmpty();
    default:
      return false;
  }
}

// Takes a drag only when it brings files. The box only reads their names,
// so it asks for a copy: a source offering to move must not delete them.
void AcceptFiles(QDropEvent* event) {
  if (LocalFiles(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace

CDropComboBox::CDropComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // Enter belongs to the dialog's default button, not to the list.
  setInsertPolicy(QComboBox::NoInsert);
  setAcceptDrops(true);
  lineEdit()->installEventFilter(this);
  connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (list_ != nullptr) list_->set_field_text(ToBytes(text));
  });
}

void CDropComboBox::SetList(FileNameList* list) {
  list_ = list;
  Reload();
}

void CDropComboBox::Reload() {
  // The list already holds what the box is about to show.
  const QSignalBlocker blocker(this);
  clear();
  for (const std::string& entry : list_->entries()) addItem(ToQString(entry));
  const QString field = ToQString(list_->field_text());
  setCurrentIndex(findText(field, Qt::MatchFixedString | Qt::MatchCaseSensitive));
  setEditText(field);
}

void CDropComboBox::AddToTop(const std::string& text) {
  hidePopup();
  if (text.empty()) return;
  if (const int existing = list_->Find(text); existing >= 0) list_->Remove(existing);
  list_->InsertAtTop(text);
  list_->Select(0);
  Reload();
}

void CDropComboBox::dragEnterEvent(QDragEnterEvent* event) {
  AcceptFiles(event);
}

void CDropComboBox::dragMoveEvent(QDragMoveEvent* event) {
  AcceptFiles(event);
}

void CDropComboBox::dropEvent(QDropEvent* event) {
  AcceptFiles(event);
  if (event->isAccepted()) OnDropFiles(LocalFiles(event->mimeData()));
}

bool CDropComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && IsDragOfFiles(event)) return QComboBox::event(event);
  return QComboBox::eventFilter(watched, event);
}

void CDropComboBox::OnDropFiles(const QList<QUrl>& urls) {
  const std::string name = ToBytes(urls.front().toLocalFile());
  if (PathExists(name) && !FolderExists(name)) AddToTop(name);
}

}  // namespace qm
