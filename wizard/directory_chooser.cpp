#include "wizard/directory_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/resources.h"
#include "res/help_topics.h"
#include "res/string_table.h"
#include "wizard/framework/file_dialogs.h"
#include "wizard/framework/help.h"
#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

// The dialog opens in the folder itself, so that OK at once keeps it. A
// folder that does not exist yet (the default output folder before the
// first run) opens the nearest one that does, with the missing part as the
// name: OK then says it is not there rather than choosing the folder above,
// which may be the one the inputs are in.
void OpenAt(QFileDialog& dialog, const std::string& folder) {
  const QString path =
      QDir::cleanPath(QDir(ToQString(folder.empty() ? "." : folder)).absolutePath());
  QString existing = path;
  while (!QFileInfo(existing).isDir() && !QFileInfo(existing).isRoot()) {
    existing = QFileInfo(existing).absolutePath();
  }
  dialog.setDirectory(existing);
  if (existing != path) dialog.selectFile(QDir(existing).relativeFilePath(path));
}

}  // namespace

void DirectoryChooser::SetPath(const std::string& text) {
  list_head_.clear();
  folder_ = text;
  const std::string::size_type last = text.rfind(';');
  if (last == std::string::npos) return;
  list_head_ = text.substr(0, last);
  folder_ = text.substr(last + 1);
  if (folder_.empty()) {
    const std::string::size_type before = list_head_.rfind(';');
    folder_ = before == std::string::npos ? list_head_ : list_head_.substr(before + 1);
  }
}

std::string DirectoryChooser::GetPath() const {
  return list_head_.empty() ? folder_ : list_head_ + ";" + folder_;
}

int DirectoryChooser::DoModal() {
  QFileDialog dialog(owner_, ToQString(LoadString(res::kIdsSelectPath)));
  PrepareFileDialog(dialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  AddHelpKey(&dialog, [] { return res::kHelpOutputFolder; });
  OpenAt(dialog, folder_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return QDialog::Rejected;
  }
  // Cleaned, the root keeps its "/" and any longer folder has no closing one.
  folder_ = ToBytes(QDir::cleanPath(dialog.selectedFiles().front()));
  return QDialog::Accepted;
}

}  // namespace qm
