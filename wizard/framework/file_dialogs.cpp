/*
 * Runs Qt's file dialog for opening or saving and gives the chosen path back as bytes. Both public
 * calls share one helper and differ only in the accept mode. The helper prepares the dialog,
 * converts the filter, sets the folder and the proposed name, and then blocks until the user
 * answers.
 */
#include "wizard/framework/file_dialogs.h"

#include <QFileDialog>
#include <QSettings>

#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

// Turns "*.txt; *.*" into "*.txt *". Qt would match "*.*" only against names with a dot in them,
// so it becomes "*".
QString ToQtPatterns(const QString& patterns) {
  QStringList result;
  for (const QString& part : patterns.split(';', Qt::SkipEmptyParts)) {
    const QString pattern = part.trimmed();
    result << (pattern == "*.*" ? QStringLiteral("*") : pattern);
  }
  return result.join(' ');
}

// Qt's dialogs are all that use QSettings here, and /dev/null holds no
// folder: the settings they read below it are empty and their writes fail
// quietly, so nothing is written anywhere. Setting the path again changes
// nothing.
void KeepQtSettingsOffDisk() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

std::optional<std::string> RunFileDialog(QWidget* owner, QFileDialog::AcceptMode mode,
                                         const std::string& filter, const std::string& folder,
                                         const std::string& proposed_name) {
  QFileDialog dialog(owner);
  // Comes before the other setters, because Qt wants DontUseNativeDialog set before a dialog's
  // properties change.
  PrepareFileDialog(dialog);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  const QStringList filters = ToQtNameFilters(filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!folder.empty()) dialog.setDirectory(ToQString(folder));
  // Follows setDirectory, so that a bare name is looked up in the folder just set.
  dialog.selectFile(ToQString(proposed_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ToBytes(dialog.selectedFiles().front());
}

}  // namespace

void PrepareFileDialog(QFileDialog& dialog) {
  KeepQtSettingsOffDisk();
  dialog.setOption(QFileDialog::DontUseNativeDialog);
}

QStringList ToQtNameFilters(const std::string& filter) {
  const QStringList parts = ToQString(filter).split('|');
  QStringList result;
  // "Script Files|*.qmj|All Files|*.*||" splits into six parts: i = 0 and 2 give "Script Files
  // (*.qmj)" and "All Files (*)", and the empty part at 4 ends the loop. An empty filter splits
  // into one part, so the loop never runs.
  for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty() && !parts[i + 1].isEmpty();
       i += 2) {
    result << parts[i] + " (" + ToQtPatterns(parts[i + 1]) + ")";
  }
  return result;
}

std::optional<std::string> GetOpenFileName(QWidget* owner, const std::string& filter,
                                           const std::string& folder,
                                           const std::string& proposed_name) {
  return RunFileDialog(owner, QFileDialog::AcceptOpen, filter, folder, proposed_name);
}

std::optional<std::string> GetSaveFileName(QWidget* owner, const std::string& filter,
                                           const std::string& folder,
                                           const std::string& proposed_name) {
  return RunFileDialog(owner, QFileDialog::AcceptSave, filter, folder, proposed_name);
}

}  // namespace qm
