// Opening the wizard from the batch program. The wizard is a program of its
// own, "quillmere-wizard" beside this one, so that a batch run never loads
// the windowing libraries and runs where there is no display.
#pragma once

namespace qm {

// True when a window can be shown: a display (X11 or Wayland) or a Qt
// platform is named in the environment.
bool DisplayAvailable();

// Replaces this process with the wizard, passing it the same arguments.
// Returns only when that fails, with exit status 2 and a message.
int OpenWizard(char** argv);

}  // namespace qm
