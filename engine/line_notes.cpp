/*
 * Folds each chunk's quote and column counts into the running notes, chunks in order.
 */
#include "engine/line_notes.h"

#include <algorithm>

namespace qm {

void LineNotes::Add(const OpenQuoteCount& open_quotes, const ColumnCounts& column_counts) {
  open_quotes_ = open_quotes_.Then(open_quotes);
  // Assigned, not added: the combined count already covers the earlier chunks.
  notes_.open_quote_lines = open_quotes_.openings();
  if (columns_written_ == 0) return;
  const std::uint64_t wide = column_counts.LinesWiderThan(columns_written_);
  if (wide == 0) return;
  notes_.wide_lines += wide;
  notes_.widest = std::max(notes_.widest, column_counts.widest());
}

}  // namespace qm
