// What every run of the program asks of its process, the batch program's
// and the wizard's alike: a full disk or a file-size limit fails one file
// instead of ending the run, a reader of standard error that went away is
// no reason to stop, and a signal or an error that ends the process first
// removes the temporary files and unfinished outputs.
#pragma once

#include <functional>

namespace qm {

// Installs the signal handling and the handler of last resort.
void PrepareProcess();

// Runs `start` and returns its exit status; anything that escapes it is
// said on standard error and gives exit status 1.
int RunGuarded(const std::function<int()>& start);

}  // namespace qm
