#include "wizard/directory_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/resources.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

// The root keeps its "/"; any longer folder loses a closing one.
std::string WithoutClosingSlash(std::string folder) {
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The dialog opens in the folder itself, so that OK at once keeps it. A
// folder that does not exist yet (the default output folder before the
// first run) opens the nearest one that does.
QString NearestFolder(const std::string& folder) {
  QString path = QDir::cleanPath(QDir(ToQString(folder.empty() ? "." : folder)).absolutePath());
  while (!QFileInfo(path).isDir() && !QFileInfo(path).isRoot()) {
    path = QFileInfo(path).absolutePath();
  }
  return path;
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

// Qt's own dialog, as the file dialogs use, so that it behaves the same
// everywhere, offscreen included.
int DirectoryChooser::DoModal() {
  QFileDialog dialog(owner_, ToQString(LoadString(res::kIdsSelectPath)));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setDirectory(NearestFolder(folder_));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return res::kIdCancel;
  }
  folder_ = WithoutClosingSlash(ToBytes(dialog.selectedFiles().front()));
  return res::kIdOk;
}

}  // namespace qm
