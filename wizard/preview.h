// The previews of the wizard's pages: the start of the first file (read
// as app/file_preview.h reads it), the delimiter guessed from it, its first
// lines in the order a run sorts them, and the grid that shows lines split
// into columns.
//
// The grid shows one fixed row of column letters, one fixed column of line
// numbers and one cell per column of each preview line, at least one column
// even without a preview; every fill replaces all it showed before. With
// `quoted_breaks` a preview line is a record (app/file_preview.h), and a
// line break inside a cell shows as the sign kLineBreakSign.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/file_preview.h"
#include "engine/sort_key.h"
#include "wizard/framework/grid_ctrl.h"

namespace qm {

// The previews, as the run does, keep delimiters between double quotes.
inline constexpr char kPreviewQuote = '"';

// U+21B5, DOWNWARDS ARROW WITH CORNER LEFTWARDS, in UTF-8, which Qt takes
// the grid's texts in.
inline constexpr char kLineBreakSign[] = "\xE2\x86\xB5";

struct PreviewResult {
  std::string text;
  // The lines skipped before the text (ReadSkippedLines).
  std::string skipped_lines;
  // The largest number of columns among the first preview lines.
  std::int32_t columns = 0;
  // The delimiter guessed from the text.
  char delimiter = '\t';
};

// Reads the start of the file at `path` after its first `lines_to_skip`
// lines, and those lines apart, and guesses the delimiter from the text
// after them. A FileError propagates to the caller, who reports it.
PreviewResult LoadPreview(const std::string& path, std::int32_t lines_to_skip,
                          std::int32_t preview_lines, bool quoted_breaks = false);

// The first `lines` lines of `text` as a run by `keys` writes them: loaded
// as a file is (empty and blank lines left out, `delimiter` splitting the
// columns) and sorted by the engine, lines equal on every key in the order
// of the text; each ends with a line feed. The text as it is when sorting
// is off, and when the run would refuse the lines (binary, or only blank
// ones), which a preview does not report.
std::string SortedPreviewText(std::string_view text, char delimiter, std::int32_t lines,
                              const SortKeyList& keys, bool quoted_breaks = false);

// Shows the first `lines` lines of `text` in `grid`, split at `delimiter`
// outside `quote`s, over `columns` columns; row and column headers cover the
// whole grid. Returns 1.
int FillPreviewGrid(CGridCtrl& grid, std::string_view text, char delimiter, std::int32_t columns,
                    char quote, std::int32_t lines, bool quoted_breaks = false);

// Readies a page's grid for previews of `preview_lines` lines: cell
// selection, drag and drop, light yellow cells, one header row and column,
// their letters and line numbers filled in.
// Running out of memory shows the message and gives false.
bool PrepareGrid(CGridCtrl& grid, std::int32_t preview_lines);

}  // namespace qm
