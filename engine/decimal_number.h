// A column text read as one decimal number, as keys that compare as numbers
// read it, and the exact order of such numbers.
//
// The text may have blanks (spaces and tabs) around it and one pair of
// double quotes around that, with blanks inside them too. What is left is
// an optional sign, digits with at most one '.' among them (at least one
// digit), and an optional exponent: 'e' or 'E', an optional sign, digits.
// Nothing else makes a number: "1,000", "12 kg", "0x1F" and "inf" are none.
//
// The value is kept exactly, without rounding: its sign and its significant
// digits d1 d2 ... dn, from the first digit other than 0 to the last one,
// viewed in the text (the '.' may lie among them, never at either end), with
// the exponent that makes the value 0.d1 d2 ... dn times ten to it. As d1 is
// never 0, a greater exponent means a greater magnitude, and at equal
// exponents the digits decide as texts do, the shorter first when one is
// the start of the other. Zero has no digits, whatever its sign.
//
// A written exponent of 10^17 or more, either way, reads as 10^17 (or
// -10^17): only values that far out are not ordered exactly.
#pragma once

#include <cstdint>

namespace qm {

struct DecimalNumber {
  int sign = 0;  // -1, 0 for zero, or 1
  std::int64_t exponent = 0;
  const char* digits = nullptr;      // d1, in the text
  const char* digits_end = nullptr;  // just after dn
};

// Where the significant digit at `p`, in [digits, digits_end), is: past the
// '.' when `p` is on it.
inline const char* PastPoint(const char* p) {
  return *p == '.' ? p + 1 : p;
}

// Reads the zero-terminated `text` as one number: false when it is none.
bool ReadDecimalNumber(const char* text, DecimalNumber& number);

// Negative, zero or positive as `left` is smaller than, equal to or greater
// than `right` in value.
int CompareDecimalNumbers(const DecimalNumber& left, const DecimalNumber& right);

}  // namespace qm
