// Loading texts from the program's string table by resource number.
#pragma once

#include <string>

namespace qm {

// The text of string resource `id`, or an empty text when there is none.
std::string LoadString(int id);

// The text of string resource `id` with its one "%d" replaced by `value`.
std::string FormatString(int id, int value);

}  // namespace qm
