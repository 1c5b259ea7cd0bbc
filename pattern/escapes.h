// Backslash escape sequences in byte strings.
//
// A backslash and what follows it stand for one byte: a named escape (\t, \n,
// \\ ...), or a number of at most four bytes (decimal, octal after a leading
// 0, hexadecimal after 0x) whose low eight bits are the byte. A backslash
// before any other byte is dropped; a trailing backslash is dropped. Bytes that
// decoding produces are never decoded again. Texts may hold NUL bytes.
#pragma once

#include <string>

namespace qm {

void DecodeEscapes(std::string& text);

}  // namespace qm
