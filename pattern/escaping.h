// Finding bytes in expression texts while honouring backslash escapes.
//
// A byte is escaped when the run of backslashes directly in front of it has
// odd length: in \( the parenthesis is escaped, in \\( it is not. Positions are
// byte indexes into the text; -1 means "not found" and "does not close".
#pragma once

#include <cstdint>
#include <string_view>

namespace qm {

bool IsEscaped(std::string_view text, std::int32_t i);
// The first index holding `b` that is not escaped, or -1.
std::int32_t FindUnescaped(std::string_view text, char b);
// The first index holding any byte of `set` that is not escaped, or -1.
std::int32_t FindFirstUnescapedOf(std::string_view text, std::string_view set);

// The index just after the group that opens `text`: a parenthesis group when
// its first or second byte is "(", else a bracket group when one of them is
// "[" (the second byte allows a one-byte prefix such as "!"). 0 when the text
// opens no group, -1 when the group does not close or the text is one byte
// long. Only the group's own kind of bracket is counted.
std::int32_t GroupEnd(std::string_view text);

}  // namespace qm
