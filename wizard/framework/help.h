// The program's help: one window over the help page bundled with the
// program, whose table of contents links to the sections further down.
// Each opening shows the topic of whoever asked (an anchor of the page),
// or the page's top when there is none. Escape and Ctrl+W close the window.
//
// There is at most one help window. It is a window of its own, never modal,
// owned by the outermost window of whoever asked for it last (so it closes
// with the program's main window) and kept usable above a modal dialog that
// asks for it: a modal dialog blocks every window that is not its own.
#pragma once

#include <functional>
#include <string_view>

class QWidget;

namespace qm {

// Shows the help window above `owner`'s window at `topic`, making the window
// the first time; when it is open already it is raised.
void ShowHelp(QWidget* owner, std::string_view topic);

// Makes F1 anywhere in `window` show the help at the topic that `topic`
// names when the key is pressed.
void AddHelpKey(QWidget* window, std::function<std::string_view()> topic);

}  // namespace qm
