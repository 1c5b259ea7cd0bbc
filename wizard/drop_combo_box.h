// The start page's file-name field: an editable combo box that shows a
// FileNameList (the sheet's list of file specifications used recently) and
// takes files dropped onto it from a file manager. What is typed goes into
// the list's field text at once, so the list always holds what the field
// shows.
#pragma once

#include <QComboBox>
#include <QUrl>
#include <string>

#include "script/file_name_list.h"

namespace qm {

class CDropComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit CDropComboBox(QWidget* parent = nullptr);

  // Shows `list`, which must outlive the box, and edits its field.
  void SetList(FileNameList* list);
  // Shows the list's entries and field text again after it was changed
  // behind the box's back.
  void Reload();
  // Closes the drop-down list; then, unless `text` is empty, moves it to
  // the top of the list (removing an entry equal to it without regard to
  // case) and selects it.
  void AddToTop(const std::string& text);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Hands a drag of files that reaches the field's line edit to the box,
  // which would otherwise take it as text.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A dropped file: the first of the names; a folder or a name that does
  // not exist is ignored.
  void OnDropFiles(const QList<QUrl>& urls);

  FileNameList* list_ = nullptr;
};

}  // namespace qm
