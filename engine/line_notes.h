// What a file held that its output does not show as it was, counted as its
// lines are loaded, chunk after chunk, for the run to report.
#pragma once

#include <cstdint>

#include "engine/line_table.h"

namespace qm {

struct FileNotes {
  // Lines that a line break ended inside a quoted field: its record was
  // split, and the pieces were sorted as separate lines.
  std::uint64_t open_quote_lines = 0;
  // Lines with more columns than the output writes, and the most columns
  // among them.
  std::uint64_t wide_lines = 0;
  std::uint32_t widest = 0;
};

class LineNotes {
 public:
  // Lines with more than `columns_written` columns are counted; 0 counts
  // none.
  explicit LineNotes(std::uint32_t columns_written) : columns_written_(columns_written) {}

  // Adds the loaded lines of `table`, which follow the lines added before.
  void Add(const LineTable& table) { Add(table.open_quotes(), table.column_counts()); }
  // The same for what a table that is gone held.
  void Add(const OpenQuoteCount& open_quotes, const ColumnCounts& column_counts);
  const FileNotes& notes() const { return notes_; }

 private:
  std::uint32_t columns_written_;
  FileNotes notes_;
  // A chunk may begin inside a field that the one before it opened.
  OpenQuoteCount open_quotes_;
};

}  // namespace qm
