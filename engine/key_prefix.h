// Sort prefixes: what the number-aware comparison of two key texts looks at
// first, packed into 64 bits so that one integer compare of two prefixes
// gives the comparison's answer whenever the prefixes differ.
//
// A text that is not number-like keeps its first eight bytes (letters folded
// when case is ignored), big-endian, so that the top byte is its first byte.
// Such a byte is never '-', '.' or a digit.
//
// A number-like text gets a class in the top byte, between '-' and '9' like
// the first bytes of number-like texts, so a pair of one text and one number
// still compares by first bytes. The comparison skips a leading '-' (which
// reverses the order) and the zeros after it, then looks at the rest r:
//
//   class     r begins with      the next 55 bits
//   kLow      a byte below '.'   r's bytes
//   kDot      '.'                the run after the '.' (see below)
//   kHigh     a byte above '.'   r's bytes
//             that is no digit
//   kProper   a digit 1 to 9     the run
//
// in that order, and the four negative classes below them in reverse order,
// with the lower bits inverted. A run is encoded as its length (4 bits below
// 15, else 15 and 8 bits, 255 standing for 255 and more with nothing after
// it), its digits (4 bits each), then the bytes after it: the comparison
// decides a run by its length first and then by the first differing digit,
// and after two equal runs it compares the rest byte by byte, unless both
// continue with '.'. So after a run only a '.' is kept, and nothing behind
// it. The bytes after a run are written in a code that keeps their order
// but takes 4 bits for digits, '-', '.' and '/' (12 for the others), so that
// a date fits whole. What does not fit is cut off, and the lowest bit says
// that something was: equal prefixes with that bit clear belong to texts
// that compare equal, otherwise the texts decide.
//
// One pair breaks the rule: a text starting with '/' against a number-like
// text. The comparison orders them by first bytes, and '/' lies between '.'
// and '0', while the class kDot holds texts starting with either. Such pairs
// are left to the texts too (PrefixOrder<true>).
#pragma once

#include <cstdint>

#include "engine/sort_key.h"

namespace qm {

// The prefix of the zero-terminated `text` for the comparison of a key that
// ignores case unless `case_sensitive`.
std::uint64_t KeyPrefix(const char* text, bool case_sensitive);

inline unsigned PrefixTopByte(std::uint64_t prefix) {
  return static_cast<unsigned>(prefix >> 56);
}

// Whether `prefix` is that of a number-like text.
inline bool IsNumberPrefix(std::uint64_t prefix) {
  return PrefixTopByte(prefix) - 0x30u < 8u;
}

// Whether the number prefix `prefix` holds all of its text: its lowest bit
// is clear, or set when a negative class has inverted it.
inline bool NumberPrefixIsWhole(std::uint64_t prefix) {
  const bool negative = PrefixTopByte(prefix) < 0x34;
  return (prefix & 1) == (negative ? 1u : 0u);
}

// Whether a prefix of a text that starts with '/' meets a number-like one:
// then the prefixes do not decide.
inline bool SlashAgainstNumber(std::uint64_t a, std::uint64_t b) {
  return (PrefixTopByte(a) == '/' && IsNumberPrefix(b)) ||
         (PrefixTopByte(b) == '/' && IsNumberPrefix(a));
}

// -1 or 1 when the prefixes decide the comparison of their texts; 0 when
// only the texts can. The prefixes may also be cut to their top bits (the
// rest zero). `kSlashTexts`: texts starting with '/' may meet number-like
// ones in this sort.
template <bool kSlashTexts>
inline int PrefixOrder(std::uint64_t a, std::uint64_t b) {
  if (a == b) return 0;
  if constexpr (kSlashTexts) {
    if (SlashAgainstNumber(a, b)) return 0;
  }
  return a < b ? -1 : 1;
}

// The comparison of two texts whose whole prefixes did not decide it:
// equal prefixes that hold all of their texts are equal texts, other texts
// are compared after their prefix.
inline int CompareUndecided(std::uint64_t a, std::uint64_t b, const char* left, const char* right,
                            int case_sensitive) {
  if (a == b) {
    if (IsNumberPrefix(a)) {
      if (NumberPrefixIsWhole(a)) return 0;
    } else {
      if ((a & 0xFF) == 0) return 0;
      return TextCompare(left + 8, right + 8, case_sensitive);
    }
  }
  return CompareValues(left, right, case_sensitive);
}

}  // namespace qm
