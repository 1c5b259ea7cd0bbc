// The Qt application that the wizard runs in: the program's name, the
// locale taken from the environment once more (QApplication sets every
// category from it, and case changes must follow LC_CTYPE as in batch
// mode), and the GUI's hooks for the message pump and the wait cursor.
#pragma once

#include <functional>

namespace qm {

// Creates the application over the command line's arguments, installs the
// hooks, returns what `run` returns and removes the hooks again.
int RunInGuiApplication(int argc, char** argv, const std::function<int()>& run);

}  // namespace qm
