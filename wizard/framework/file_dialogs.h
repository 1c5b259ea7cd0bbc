// The open-file and save-file dialogs the pages show. Both take a filter in
// the program's resource form, "Script Files|*.qmj|All Files|*.*||": pairs
// of a description and its patterns (several joined by ";"), each part
// followed by "|", an empty part ending the list; an empty filter
// shows every file. An empty folder sets no initial folder. Neither dialog
// changes the current directory or adds an extension to the name typed.
// Paths are the program's bytes.
#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>

class QFileDialog;

namespace qm {

// Readies a file or folder dialog of the wizard: Qt's own rather than the
// desktop's, so that it behaves the same everywhere, offscreen included,
// and keeping nothing of its own in the user's settings folder. (Qt saves a
// dialog's last folder, history and sidebar into QtProject.conf there when
// the dialog goes; the program's settings are those its own store keeps.)
void PrepareFileDialog(QFileDialog& dialog);

// The filter in Qt's form, one "Description (pattern pattern)" per pair.
// "*.*" means every file, as it does where the resource form comes from.
QStringList ToQtNameFilters(const std::string& filter);

// The chosen file, which exists; nothing when the user cancels.
std::optional<std::string> GetOpenFileName(QWidget* owner, const std::string& filter,
                                           const std::string& folder,
                                           const std::string& proposed_name);
// The chosen file; the user has agreed to replace it if it exists.
// Nothing when the user cancels.
std::optional<std::string> GetSaveFileName(QWidget* owner, const std::string& filter,
                                           const std::string& folder,
                                           const std::string& proposed_name);

}  // namespace qm
