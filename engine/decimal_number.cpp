/*
 * Parsing strips the wrapping, then moves one index through sign, digits, point and exponent, and
 * accepts the text only if that index reaches its end. It then trims zeros from both ends and
 * turns the place of the point into an exponent. The result points into the caller's text, which
 * must stay alive and unchanged while the number is used. Comparison walks those digits directly,
 * without converting them.
 */
#include "engine/decimal_number.h"

#include <algorithm>
#include <string_view>

namespace qm {

namespace {

// Small enough that one more digit, 10^17 * 10 + 9, still fits in 64 bits before std::min cuts it
// back.
constexpr std::int64_t kExponentLimit = 100'000'000'000'000'000;  // 10^17

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigitChar(char c) {
  return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The text inside the blanks and the one pair of quotes around it.
std::string_view NumberText(const char* text) {
  std::string_view number = TrimBlanks(text);
  if (number.size() >= 2 && number.front() == '"' && number.back() == '"') {
    number = TrimBlanks(number.substr(1, number.size() - 2));
  }
  return number;
}

// Reads the digits at `i`, moving past them; how many there were.
std::size_t SkipDigits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && IsDigitChar(text[i])) ++i;
  return i - start;
}

// The exponent at `i` ('e' already passed), saturated; false without digits.
bool ReadExponent(std::string_view text, std::size_t& i, std::int64_t& exponent) {
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  exponent = 0;
  const std::size_t start = i;
  for (; i < text.size() && IsDigitChar(text[i]); ++i) {
    exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentLimit);
  }
  if (negative) exponent = -exponent;
  return i > start;
}

}  // namespace

bool ReadDecimalNumber(const char* text, DecimalNumber& number) {
  const std::string_view t = NumberText(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  const std::size_t whole_start = i;
  const std::size_t whole_digits = SkipDigits(t, i);
  std::size_t fraction_digits = 0;
  if (i < t.size() && t[i] == '.') {
    ++i;
    fraction_digits = SkipDigits(t, i);
  }
  const std::size_t end = i;
  // Turns away an empty text, a lone sign and a lone point, while "5." and ".5" pass.
  if (whole_digits + fraction_digits == 0) return false;
  std::int64_t exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (!ReadExponent(t, i, exponent)) return false;
  }
  if (i != t.size()) return false;

  // The point sits just after the whole digits; a digit before it raises the
  // exponent of the first significant digit, a 0 after it lowers it.
  const std::size_t point = whole_start + whole_digits;
  std::size_t first = whole_start;
  while (first < end && (t[first] == '0' || t[first] == '.')) ++first;
  std::size_t last = end;
  while (last > first && (t[last - 1] == '0' || t[last - 1] == '.')) --last;
  // A false return leaves the caller's number untouched; zero keeps these defaults, so "-0.0"
  // equals "0".
  number = DecimalNumber{};
  if (first == end) return true;  // zero
  number.sign = negative ? -1 : 1;
  // In "120.5" the place is 3, for 0.1205 times 10^3; in "0.05" first is two past the point, so
  // the place is -1, for 0.5 times 10^-1.
  const std::int64_t place = first < point ? static_cast<std::int64_t>(point - first)
                                           : -static_cast<std::int64_t>(first - point - 1);
  number.exponent = exponent + place;
  number.digits = t.data() + first;
  number.digits_end = t.data() + last;
  return true;
}

int CompareDecimalNumbers(const DecimalNumber& left, const DecimalNumber& right) {
  if (left.sign != right.sign) return left.sign < right.sign ? -1 : 1;
  if (left.sign == 0) return 0;
  int magnitude = 0;
  if (left.exponent != right.exponent) {
    magnitude = left.exponent < right.exponent ? -1 : 1;
  } else {
    const char* a = left.digits;
    const char* b = right.digits;
    for (;; ++a, ++b) {
      if (a == left.digits_end || b == right.digits_end) {
        // With "1.2" against "1.25" the left ends first, giving 0 - 1 = -1; when both end together
        // the result is 0.
        magnitude = (a != left.digits_end) - (b != right.digits_end);
        break;
      }
      // "12.5" and "1.25e1" share exponent 2 but have the point at different places, so each side
      // skips its own.
      a = PastPoint(a);
      b = PastPoint(b);
      if (*a != *b) {
        magnitude = *a < *b ? -1 : 1;
        break;
      }
    }
  }
  return magnitude * left.sign;
}

}  // namespace qm
