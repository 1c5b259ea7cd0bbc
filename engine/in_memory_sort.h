// Sorting a loaded line table by reference, and writing lines out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_table.h"
#include "engine/output_item.h"
#include "engine/sort_key.h"
#include "platform/file.h"

namespace qm {

// A reference to one line of a table with the prefix of its first key's
// text (KeyPrefix) and, with a single key, the offset of that text in the
// table's block, or with several keys the top half of the second key's
// prefix. Most comparisons are decided by the prefixes alone, without
// touching the text.
struct SortEntry {
  std::uint64_t prefix;
  union {
    std::uint32_t text;
    std::uint32_t second_prefix;
  };
  LineTable::LineId line;
};

// The lines of `table` in sorted order: by `keys` when sorting is on (an
// unstable sort; lines with equal keys come in no defined order), in the
// order of the data otherwise.
std::vector<SortEntry> SortLines(const LineTable& table, const SortKeyList& keys);

// Calls write(line) for every line of `table` in `order`, fetching the lines
// a few places ahead: sorted order visits them at random.
template <typename WriteLine>
void ForEachInOrder(const LineTable& table, const std::vector<SortEntry>& order, WriteLine write) {
  constexpr std::size_t kAhead = 8;
  const std::size_t count = order.size();
  for (std::size_t i = 0; i < count; ++i) {
    for (int step = 0; step < 2; ++step) {
      const std::size_t ahead = i + (2 - step) * kAhead;
      if (ahead < count) table.Prefetch(order[ahead].line, step);
    }
    write(table.line(order[i].line));
  }
}

// Writes the line's columns joined by `delimiter`, then `line_end`: the
// layout of the external sort's run files, which SplitColumns reads back
// into the same columns.
void WriteRawLine(File& file, const LineRecord& line, char delimiter, std::string_view line_end);

// Builds and writes output lines, each ended by the `line_end` it is given;
// with duplicate deletion on, a line equal to the one written just before it
// (terminator included) is left out.
class FormattedLineWriter {
 public:
  void Reset() { previous_.clear(); }
  void WriteFormattedLine(File& file, OutputItemList& items, const LineRecord& line,
                          std::string_view line_end, std::int32_t delete_duplicates);

 private:
  std::string previous_;
  std::string current_;
};

}  // namespace qm
