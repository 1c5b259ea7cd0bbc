// The wizard's side of the hooks that long work calls: the message pump,
// which keeps the windows alive (and the progress dialog's Cancel working)
// during a run on the user-interface thread, and the wait cursor. Batch mode
// installs neither, so the work it shares with the wizard needs no display.
#pragma once

namespace qm {

// Needs the QApplication to exist for as long as the hooks are installed.
void InstallGuiHooks();
// Leaves both hooks empty again, as they are in batch mode.
void RemoveGuiHooks();

}  // namespace qm
