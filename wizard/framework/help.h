// The program's help: one window over the help page bundled with the
// program, whose table of contents links to the sections further down.
//
// There is at most one help window. It is a window of its own, never modal,
// owned by the outermost window of whoever asked for it last (so it closes
// with the program's main window) and kept usable above a modal dialog that
// asks for it: a modal dialog blocks every window that is not its own.
#pragma once

class QWidget;

namespace qm {

// Shows the help window above `owner`'s window, making it the first time;
// when it is open already it is raised.
void ShowHelp(QWidget* owner);

// Makes F1 anywhere in `window` show the help.
void AddHelpKey(QWidget* window);

}  // namespace qm
