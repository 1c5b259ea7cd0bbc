#include "engine/sort_key.h"

#include <cstring>
#include <limits>

namespace qm {

namespace {

constexpr std::string_view kTokenCharacters = "0123456789AaDdIiSs";

SortKey ParseToken(std::string_view token) {
  std::size_t i = 0;
  std::int64_t number = 0;
  for (; i < token.size() && IsDigit(token[i]); ++i) {
    number = std::min<std::int64_t>(number * 10 + (token[i] - '0'),
                                    std::numeric_limits<std::int32_t>::max());
  }
  SortKey key;
  key.column = static_cast<std::int32_t>(number - 1);
  for (; i < token.size() && !IsDigit(token[i]); ++i) {
    if (token[i] == 'D' || token[i] == 'd') key.ascending = 0;
    if (token[i] == 'S' || token[i] == 's') key.case_sensitive = 1;
  }
  return key;
}

}  // namespace

int TextCompare(const char* left, const char* right, int case_sensitive) {
  if (case_sensitive) {
    // strcmp compares as unsigned bytes, exactly what is asked for here.
    const int result = std::strcmp(left, right);
    return (result > 0) - (result < 0);
  }
  auto a = reinterpret_cast<const unsigned char*>(left);
  auto b = reinterpret_cast<const unsigned char*>(right);
  for (;; ++a, ++b) {
    const unsigned char x = FoldCase(*a);
    const unsigned char y = FoldCase(*b);
    if (x != y) return x < y ? -1 : 1;
    if (x == '\0') return 0;
  }
}

void ParseSortKeys(std::string_view format, SortKeyList& keys) {
  keys.clear();
  while (!format.empty()) {
    const std::size_t token_end =
        std::min(format.find_first_not_of(kTokenCharacters), format.size());
    if (token_end > 0) keys.push_back(ParseToken(format.substr(0, token_end)));
    format.remove_prefix(token_end);
    format.remove_prefix(std::min(format.find_first_of(kTokenCharacters), format.size()));
  }
}

std::string FormatSortKeys(const SortKeyList& keys) {
  std::string text;
  for (const SortKey& key : keys) {
    text += std::to_string(static_cast<std::int64_t>(key.column) + 1);
    text += key.ascending ? 'A' : 'D';
    text += key.case_sensitive ? 'S' : 'I';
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
  return TextCompare(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b),
                     case_sensitive) *
         sign;
}

int CompareByKeys(const SortKeyList& keys, const LineRecord& left, const LineRecord& right,
                  std::size_t first_key) {
  for (std::size_t k = first_key; k < keys.size(); ++k) {
    const SortKey& key = keys[k];
    const int result = CompareValues(KeyText(left, key), KeyText(right, key), key.case_sensitive);
    if (result != 0) return key.ascending ? result : -result;
  }
  return 0;
}

}  // namespace qm
