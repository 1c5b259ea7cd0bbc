#include "engine/line_notes.h"

#include <algorithm>

namespace qm {

void LineNotes::Add(const LineTable& table) {
  open_quotes_ = open_quotes_.Then(table.open_quotes());
  notes_.open_quote_lines = open_quotes_.openings();
  if (columns_written_ == 0) return;
  for (LineTable::LineId id = table.first_line(); id < table.end(); id = table.next_line(id)) {
    const std::uint32_t columns = table.line(id).column_count();
    if (columns > columns_written_) {
      ++notes_.wide_lines;
      notes_.widest = std::max(notes_.widest, columns);
    }
  }
}

}  // namespace qm
