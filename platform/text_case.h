// Upper- and lower-casing of texts in the process's LC_CTYPE, which the
// program takes from the environment at start.
//
// In a UTF-8 locale a text changes case a whole character at a time, by the
// C library's towupper and towlower: the other case may take more or fewer
// bytes, a character whose other case is not a single character keeps its
// case (a "ß" stays when upper-cased), and bytes that form no character stay
// as they are. In any other locale it changes byte by byte, as UpperByte
// and LowerByte change bytes. Below 0x80 only the letters a-z and A-Z
// change, in every locale.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Appends `text` to `out` in upper case.
void AppendUpperCase(std::string_view text, std::string& out);
// Appends `text` to `out` in lower case.
void AppendLowerCase(std::string_view text, std::string& out);

}  // namespace qm
