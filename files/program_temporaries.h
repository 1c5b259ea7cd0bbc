// The names the program gives its own temporary files, so that a walk for
// inputs can pass them by. A complete-or-nothing output is written to
// ".NAME.QMxxxxxx" beside its target and renamed over it; the external sort
// writes its runs as "QMxxxxxx" in the temporary folder. The six unique
// characters are the ones mkstemp chooses from: A-Z, a-z and 0-9.
#pragma once

#include <string_view>

namespace qm {

// ".NAME.QMxxxxxx": another run's unfinished output, wherever it lies.
bool IsHiddenOutputName(std::string_view name);
// "QMxxxxxx": a sort run, when it lies in the temporary folder.
bool IsSortRunName(std::string_view name);

}  // namespace qm
