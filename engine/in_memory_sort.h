// Sorting a loaded line table by reference, the in-memory sort of a whole
// file, and writing raw lines out.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_order.h"
#include "engine/line_table.h"
#include "engine/output_target.h"
#include "engine/sort_key.h"
#include "platform/big_array.h"
#include "platform/cancel_flag.h"
#include "platform/thread_pool.h"

namespace qm {

struct SortContext;

// The lines of a table in sorted order (order()), kept in the sort's own
// entries, whose kind depends on the keys and the lines.
class SortedLines {
 public:
  SortedLines() = default;
  template <typename Entry>
  explicit SortedLines(std::shared_ptr<const std::vector<Entry, BigArrayAllocator<Entry>>> entries)
      : order_(std::span<const Entry>(*entries)), entries_(std::move(entries)) {}

  const LineOrder& order() const { return order_; }

 private:
  LineOrder order_;
  std::shared_ptr<const void> entries_;
};

// The lines of `table` in sorted order: by `keys` when sorting is on (lines
// equal on every key in the order of the data), in the order of the data
// otherwise. With a pool the comparisons run on its threads; without one
// they run on the caller's, dispatching window messages. With a cancel flag
// every comparison checks it.
SortedLines SortLines(const LineTable& table, const SortKeyList& keys, ThreadPool* pool = nullptr,
                      const CancelFlag* cancel = nullptr);

// Calls write(id) for every line of `table` in `order`, fetching the lines
// some places ahead: sorted order visits them at random. The prefetches
// stay in this loop: in a function of their own, which reads memory and
// has no other effect, the compiler may take them for a pure call and drop
// them.
template <typename WriteLine>
void ForEachInOrder(const LineTable& table, const LineOrder& order, WriteLine write) {
  constexpr std::size_t kAhead = 16;
  const std::size_t count = order.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 2 * kAhead < count) __builtin_prefetch(table.start_place(order[i + 2 * kAhead]));
    if (i + kAhead < count) {
      // The line's first bytes, and its last ones, where its end is found.
      const LineTable::LineId ahead = order[i + kAhead];
      __builtin_prefetch(table.first_byte(ahead));
      __builtin_prefetch(table.byte_before_next(ahead));
    }
    write(order[i]);
  }
}

// Sorts data[0, length) (data[length] is spare) into `target` as the
// context says; `skipped` holds the lines skipped before the data. True
// when the output was written; failures have been reported.
bool SortInMemory(const SortContext& context, const OutputTarget& target, std::string_view skipped,
                  char* data, std::uint32_t length);

// Appends the line as it was read: its columns joined by `delimiter`, the
// delimiter that ended it if one did, then `line_end`. This is the layout of
// the external sort's run files, which SplitColumns reads back into the same
// columns, and the output of a job that writes whole lines.
void AppendRawLine(std::string& out, const LineRecord& line, char delimiter,
                   std::string_view line_end);

// The same for line `id` of `table`, straight from its text.
void AppendRawLine(std::string& out, const LineTable& table, LineTable::LineId id, char delimiter,
                   std::string_view line_end);

// Appends what output items that are the first `columns` columns in order
// with `delimiter` between them (ColumnsInOrder) make of line `id`, straight
// from its text, then `line_end`.
void AppendFirstColumns(std::string& out, const LineTable& table, LineTable::LineId id,
                        std::uint32_t columns, char delimiter, std::string_view line_end);

}  // namespace qm
