/*
 * Turns the Sort format text into keys and back, and compares column texts the way a key asks.
 * ParseSortKeys cuts the text into tokens and ParseToken reads each one. CompareKeyTexts picks the
 * comparison by the key's kind; CompareNumbers falls back on CompareValues, and that on
 * TextCompare. Results here are for ascending order, and CompareByKeys negates them for a
 * descending key.
 */
#include "engine/sort_key.h"

#include <cstring>
#include <limits>

#include "engine/decimal_number.h"

namespace qm {

namespace {

constexpr std::string_view kTokenCharacters = "0123456789AaDdIiSs";
// The kind letters came later than the others: before them an N or T
// separated keys, as it still does outside a key's letters ("1;N;2").
constexpr std::string_view kKeyCharacters = "0123456789AaDdIiSsNnTt";

SortKey ParseToken(std::string_view token) {
  std::size_t i = 0;
  std::int64_t number = 0;
  // Held at the 32-bit maximum after each digit, so a long digit string cannot overflow the 64-bit
  // product.
  for (; i < token.size() && IsDigit(token[i]); ++i) {
    number = std::min<std::int64_t>(number * 10 + (token[i] - '0'),
                                    std::numeric_limits<std::int32_t>::max());
  }
  SortKey key;
  // Columns are written from 1, so "3" gives 2. A "0", or a token without leading digits, gives
  // -1, which SortingEnabled rejects.
  key.column = static_cast<std::int32_t>(number - 1);
  for (; i < token.size() && !IsDigit(token[i]); ++i) {
    if (token[i] == 'D' || token[i] == 'd') key.ascending = 0;
    if (token[i] == 'S' || token[i] == 's') key.case_sensitive = 1;
    if (token[i] == 'N' || token[i] == 'n') key.compare_as = CompareAs::kNumber;
    if (token[i] == 'T' || token[i] == 't') key.compare_as = CompareAs::kText;
  }
  return key;
}

}  // namespace

int TextCompare(const char* left, const char* right, int case_sensitive) {
  if (case_sensitive) {
    // strcmp compares as unsigned bytes, exactly what is asked for here.
    const int result = std::strcmp(left, right);
    // strcmp promises only a sign. Reducing it to -1, 0 or 1 lets callers negate or multiply it
    // without overflow.
    return (result > 0) - (result < 0);
  }
  auto a = reinterpret_cast<const unsigned char*>(left);
  auto b = reinterpret_cast<const unsigned char*>(right);
  for (;; ++a, ++b) {
    const unsigned char x = FoldCase(*a);
    const unsigned char y = FoldCase(*b);
    if (x != y) return x < y ? -1 : 1;
    // Both texts end here together. If one ends earlier, its zero byte is the smaller, so a prefix
    // sorts first.
    if (x == '\0') return 0;
  }
}

void ParseSortKeys(std::string_view format, SortKeyList& keys) {
  keys.clear();
  while (!format.empty()) {
    const std::string_view characters = IsDigit(format.front()) ? kKeyCharacters : kTokenCharacters;
    const std::size_t token_end = std::min(format.find_first_not_of(characters), format.size());
    if (token_end > 0) keys.push_back(ParseToken(format.substr(0, token_end)));
    format.remove_prefix(token_end);
    // In "1;N;2" this skips ";N;", since N cannot start a token.
    format.remove_prefix(std::min(format.find_first_of(kTokenCharacters), format.size()));
  }
}

std::string FormatSortKeys(const SortKeyList& keys) {
  std::string text;
  for (const SortKey& key : keys) {
    // Widened before adding 1, so the largest column cannot overflow. Column 0, descending,
    // case-sensitive, as a number becomes "1DSN;".
    text += std::to_string(static_cast<std::int64_t>(key.column) + 1);
    text += key.ascending ? 'A' : 'D';
    text += key.case_sensitive ? 'S' : 'I';
    if (key.compare_as == CompareAs::kNumber) text += 'N';
    if (key.compare_as == CompareAs::kText) text += 'T';
    text += ';';
  }
  return text;
}

bool SortingEnabled(const SortKeyList& keys) {
  if (keys.empty()) return false;
  for (const SortKey& key : keys) {
    if (key.column < 0) return false;
  }
  return true;
}

int CompareValues(const char* left_text, const char* right_text, int case_sensitive) {
  auto a = reinterpret_cast<const unsigned char*>(left_text);
  auto b = reinterpret_cast<const unsigned char*>(right_text);
  if (!IsNumberLike(*a) || !IsNumberLike(*b))
    return TextCompare(left_text, right_text, case_sensitive);

  int sign = 1;
  if (*a == '-') {
    // A negative number sorts before one without a minus. When both have one, sign reverses the
    // results that follow.
    if (*b != '-') return -1;
    ++a;
    ++b;
    sign = -1;
  } else if (*b == '-') {
    return 1;
  }
  while (*a == '0') ++a;
  while (*b == '0') ++b;

  // d is the first difference between two digits of equal position.
  int d = 0;
  while (*a != '\0' && *b != '\0') {
    if (IsDigit(*a)) {
      // More digits before the point mean a larger number, whatever d says: "12" beats "9"
      // although 1 is below 9.
      if (!IsDigit(*b)) return sign;
      if (d == 0) d = (*a > *b) - (*a < *b);
    } else if (*a == '.' && *b == '.') {
      if (d != 0) return d * sign;
    } else if (IsDigit(*b)) {
      return -sign;
    } else if (d != 0) {
      return d * sign;
    } else {
      break;
    }
    ++a;
    ++b;
  }
  if (IsDigit(*a)) return sign;
  if (IsDigit(*b)) return -sign;
  if (d != 0) return d * sign;
  // Equal numbers leave the rest to decide, as in "5a" and "5b".
  return TextCompare(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b),
                     case_sensitive) *
         sign;
}

int CompareNumbers(const char* left, const char* right, int case_sensitive) {
  DecimalNumber a;
  DecimalNumber b;
  const bool left_is_number = ReadDecimalNumber(left, a);
  const bool right_is_number = ReadDecimalNumber(right, b);
  if (left_is_number && right_is_number) return CompareDecimalNumbers(a, b);
  // The 1 and -1 are ascending, so a descending key puts the texts that are no number last.
  if (left_is_number != right_is_number) return left_is_number ? 1 : -1;
  return CompareValues(left, right, case_sensitive);
}

int CompareKeyTexts(const char* left, const char* right, const SortKey& key) {
  switch (key.compare_as) {
    case CompareAs::kNumber:
      return CompareNumbers(left, right, key.case_sensitive);
    case CompareAs::kText:
      return TextCompare(left, right, key.case_sensitive);
    case CompareAs::kAuto:
      break;
  }
  return CompareValues(left, right, key.case_sensitive);
}

}  // namespace qm
