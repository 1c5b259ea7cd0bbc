// The names the program gives its own temporary files, made and recognised
// in one place, so that a walk for inputs can pass them by. A
// complete-or-nothing output is written to ".NAME.QMxxxxxx" beside its
// target and renamed over it; the external sort writes its runs as
// "QMxxxxxx" in the temporary folder. The six unique characters are drawn
// from kUniqueCharacters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

inline constexpr std::size_t kUniqueLength = 6;
inline constexpr std::string_view kUniqueCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr char kSortRunPrefix[] = "QM";

// ".NAME.QM" for the target's name NAME, cut to 200 bytes so that the whole
// name stays within the system's limit once the unique part is added.
std::string HiddenOutputPrefix(const std::string& target);

// ".NAME.QMxxxxxx": another run's unfinished output, wherever it lies.
bool IsHiddenOutputName(std::string_view name);
// "QMxxxxxx": a sort run, when it lies in the temporary folder.
bool IsSortRunName(std::string_view name);

}  // namespace qm
