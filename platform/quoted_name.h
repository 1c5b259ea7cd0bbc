// File names as messages show them. A name may hold any byte but "/" and
// zero; its control bytes are written as escapes, so that a name cannot
// move the cursor, clear a terminal or start a line of its own.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// `text` with every control byte (0x01 to 0x1F and 0x7F) written as "\t",
// "\n", "\r" or "\xHH".
std::string EscapeControlBytes(std::string_view text);

// The name, escaped, between double quotes: the form every message uses.
std::string QuotedName(std::string_view name);

}  // namespace qm
