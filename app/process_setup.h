// What every run of the program asks of its process, the batch program's
// and the wizard's alike: a full disk or a file-size limit fails one file
// instead of ending the run, a reader of standard error that went away is
// no reason to stop, and a signal or an error that ends the process first
// removes the temporary files and unfinished outputs; and the case changes
// of a replacement follow the character set of the user's locale.
#pragma once

#include <functional>

namespace qm {

// Installs the signal handling and the handler of last resort, and takes
// the locale (TakeLocaleFromEnvironment).
void PrepareProcess();

// Takes LC_CTYPE from the environment (LC_ALL, LC_CTYPE, LANG), so that
// the case changes of a replacement follow the user's character set, and
// leaves every other category "C": numbers and the C library's messages
// read the same in every locale. QApplication takes all of them: the wizard
// calls this again once it has made one, so that its previews give what a
// batch run writes.
void TakeLocaleFromEnvironment();

// Runs `start` and returns its exit status; anything that escapes it is
// said on standard error and gives exit status 1.
int RunGuarded(const std::function<int()>& start);

}  // namespace qm
