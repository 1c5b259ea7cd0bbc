#include "engine/line_notes.h"

#include <algorithm>

namespace qm {

void LineNotes::Add(const LineTable& table) {
  open_quotes_ = open_quotes_.Then(table.open_quotes());
  notes_.open_quote_lines = open_quotes_.openings();
  if (columns_written_ == 0) return;
  const ColumnCounts& counts = table.column_counts();
  const std::uint64_t wide = counts.LinesWiderThan(columns_written_);
  if (wide == 0) return;
  notes_.wide_lines += wide;
  notes_.widest = std::max(notes_.widest, counts.widest());
}

}  // namespace qm
