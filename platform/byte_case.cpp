/*
 * Shifts ASCII letters by plain arithmetic and asks the C library only about higher bytes, so no
 * locale can alter ASCII.
 */
#include "platform/byte_case.h"

#include <cctype>

namespace qm {

unsigned char UpperByte(unsigned char byte) {
  if (byte < 0x80) return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
  const int upper = std::toupper(byte);
  // A result that does not fit one byte leaves the input unchanged.
  return upper >= 0 && upper <= 0xFF ? static_cast<unsigned char>(upper) : byte;
}

unsigned char LowerByte(unsigned char byte) {
  if (byte < 0x80) return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
  const int lower = std::tolower(byte);
  return lower >= 0 && lower <= 0xFF ? static_cast<unsigned char>(lower) : byte;
}

}  // namespace qm
