// Sort prefixes: what the comparison of two key texts looks at first, packed
// into 64 bits so that one integer compare of two prefixes gives the
// comparison's answer whenever the prefixes differ. Each kind of key has
// its own code; prefixes of different kinds never meet.
//
// A key that compares as text keeps a text's first eight bytes (letters
// folded when case is ignored), big-endian: the comparison of the bytes.
//
// A key that compares as a number gives a number a prefix with the top bit
// set, and a text that is no number one with the top bit clear, so that it
// comes first. Below the top bit, a number has a 1 when it is zero or
// greater, a 0 when it is below zero, and then, unless it is zero (all 0),
// the code of its magnitude (DecimalNumber): its exponent plus 1024 in 11
// bits (1 standing for all exponents below -1022 and 2047 for all above
// 1022, with no digits after them), its first 15 significant digits in
// groups of three, each group as a number below 1000 in 10 bits (missing
// digits as 0), and a last bit set when something was left out. A negative
// number's magnitude code is inverted, so that the greater magnitude comes
// first, and its last bit is clear when nothing was left out.
//
// A text that is no number compares with another as the number-aware
// comparison does, which orders the two by their first bytes unless both
// start with one of "-./0123456789". Those texts all share one prefix, with
// '-' for its first byte, between the smaller first bytes and the greater
// ones, and leave their order to the texts. The other texts keep their
// first seven bytes (letters folded when case is ignored), and in the
// lowest bit whether they have more.
//
// The rest of this comment is about keys that compare as the number-aware
// comparison does, the default.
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
// are left to the texts too (PrefixOrder<true>), which then leaves a few
// pairs of the other kinds' prefixes to their texts as well: harmless, and
// not needed, as their order holds without exceptions.
#pragma once

#include <cstdint>

#include "engine/sort_key.h"

namespace qm {

// The prefix of the zero-terminated `text` for the comparison of `key`.
std::uint64_t KeyPrefix(const char* text, const SortKey& key);

inline unsigned PrefixTopByte(std::uint64_t prefix) {
  return static_cast<unsigned>(prefix >> 56);
}

// Whether `prefix`, for a key that compares as the number-aware comparison
// does, is that of a number-like text.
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

// Whether the prefix of a key that compares as a number holds all of its
// text: its lowest bit is clear, or set for a negative number, whose code
// is inverted.
inline bool NumberKeyPrefixIsWhole(std::uint64_t prefix) {
  const bool negative = prefix >> 62 == 2;
  return (prefix & 1) == (negative ? 1u : 0u);
}

// Whether texts of `key` whose prefixes are both `prefix` compare by their
// bytes: as text, or as the number-aware comparison does texts that are no
// number.
inline bool PrefixComparesBytes(std::uint64_t prefix, const SortKey& key) {
  return key.compare_as == CompareAs::kText ||
         (key.compare_as == CompareAs::kAuto && !IsNumberPrefix(prefix));
}

// Whether texts of `key` whose prefixes are both `prefix` compare equal:
// the prefix holds all of them.
inline bool PrefixHoldsWholeText(std::uint64_t prefix, const SortKey& key) {
  if (PrefixComparesBytes(prefix, key)) {
    // Eight bytes of both texts, the last one 0 when they ended before it.
    return (prefix & 0xFF) == 0;
  }
  return key.compare_as == CompareAs::kNumber ? NumberKeyPrefixIsWhole(prefix)
                                              : NumberPrefixIsWhole(prefix);
}

// The comparison of two texts whose whole prefixes did not decide it:
// equal prefixes that hold all of their texts answer 0, equal prefixes of
// texts that compare by their bytes leave the bytes after the first eight,
// and other texts are compared whole.
inline int CompareUndecided(std::uint64_t a, std::uint64_t b, const char* left, const char* right,
                            const SortKey& key) {
  if (a == b) {
    if (PrefixHoldsWholeText(a, key)) return 0;
    if (PrefixComparesBytes(a, key)) return TextCompare(left + 8, right + 8, key.case_sensitive);
  }
  return CompareKeyTexts(left, right, key);
}

}  // namespace qm
