// Sort keys, the Sort format text that stores them, and the comparison of
// lines by them.
//
// The Sort format is a sequence of key tokens made of the characters
// "0123456789AaDdIiSs", and in a token that starts with a digit also
// "NnTt", separated by anything else; it is written back as
// "<column>A|D S|I;" per key, with "N" or "T" before the ";" for a key that
// compares as a number or as text. Texts the program wrote before keys had
// a kind never hold N or T, so they read as they always did. A key whose
// column is below 0 is invalid and switches sorting off for the whole job.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_table.h"

namespace qm {

// How a key compares its column texts.
enum class CompareAs : std::int32_t {
  kAuto,    // numbers inside the texts by value (CompareValues)
  kNumber,  // each text as one decimal number (CompareNumbers)
  kText,    // byte by byte (TextCompare)
};

struct SortKey {
  std::int32_t column = 0;  // counted from 0
  std::int32_t ascending = 1;
  std::int32_t case_sensitive = 0;
  CompareAs compare_as = CompareAs::kAuto;

  bool operator==(const SortKey&) const = default;
};

using SortKeyList = std::vector<SortKey>;

// Parses a Sort format text into `keys` (replacing them).
void ParseSortKeys(std::string_view format, SortKeyList& keys);
std::string FormatSortKeys(const SortKeyList& keys);

// True when sorting is on: there is a key and none is invalid.
bool SortingEnabled(const SortKeyList& keys);

// Compares two zero-terminated column texts, numbers inside them by value.
// Negative, zero or positive.
int CompareValues(const char* left, const char* right, int case_sensitive);

// The byte-wise part of CompareValues: unsigned bytes, A to Z folded to a to z
// unless case-sensitive; -1, 0 or 1. Texts that are not both number-like
// compare this way.
int TextCompare(const char* left, const char* right, int case_sensitive);
inline bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
// A to Z as a to z, every other byte as it is: how the comparison of a key
// that ignores case sees a byte.
inline unsigned char FoldCase(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}
inline bool IsNumberLike(unsigned char first_byte) {
  return (first_byte >= '0' && first_byte <= '9') || first_byte == '.' || first_byte == '-';
}

// Compares two zero-terminated column texts, each read as one decimal
// number (see DecimalNumber) and compared by value. A text that is no number
// comes before every number, and such texts compare among themselves as
// CompareValues does.
int CompareNumbers(const char* left, const char* right, int case_sensitive);

// Compares two zero-terminated column texts as `key` says, ascending.
int CompareKeyTexts(const char* left, const char* right, const SortKey& key);

// The text of `line`'s column for `key`: empty when the line lacks it.
inline const char* KeyText(const LineRecord& line, const SortKey& key) {
  return static_cast<std::uint32_t>(key.column) < line.column_count() ? line.column(key.column)
                                                                      : "";
}

// A line of a table, whose key texts are found when they are asked for.
struct TableLine {
  const LineTable& table;
  LineTable::LineId id;
};

inline const char* KeyText(const TableLine& line, const SortKey& key) {
  return line.table.column(line.id, static_cast<std::uint32_t>(key.column));
}

// The key chain over `keys`, starting at key `first_key`, of two LineRecords
// or two TableLines. It reads nothing but its arguments, so sorts on several
// threads may compare at once.
template <typename Line>
int CompareByKeys(const SortKeyList& keys, const Line& left, const Line& right,
                  std::size_t first_key = 0) {
  for (std::size_t k = first_key; k < keys.size(); ++k) {
    const SortKey& key = keys[k];
    const int result = CompareKeyTexts(KeyText(left, key), KeyText(right, key), key);
    if (result != 0) return key.ascending ? result : -result;
  }
  return 0;
}

// The merge's comparison of two lines: the key chain, or -1 without
// comparing when sorting is off, so that the first run's lines go first.
inline int CompareLines(const SortKeyList& keys, const LineRecord& left,
                        const LineRecord& right) {
  return SortingEnabled(keys) ? CompareByKeys(keys, left, right) : -1;
}

}  // namespace qm
