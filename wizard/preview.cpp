#include "wizard/preview.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <utility>

#include "engine/in_memory_sort.h"
#include "engine/line_scan.h"
#include "engine/line_table.h"
#include "platform/decimal.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "res/string_table.h"

namespace qm {
namespace {

// The delimiter is guessed from this many bytes at the start of the text.
constexpr std::size_t kGuessBytes = 2048;

// A grid without a preview still shows a column, so that its header row and
// its line numbers stay in view: a header holds no sections without one.
constexpr std::int32_t kLeastColumns = 1;

constexpr unsigned kHeaderLetterFormat = kDtWordBreak;
// Line numbers and cells alike.
constexpr unsigned kCellFormat = kDtRight | kDtVCenter | kDtSingleLine | kDtEndEllipsis;

bool IsDelimiterCandidate(int byte) {
  if (byte < 8 || byte > 127) return false;
  const bool alphanumeric =
      (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
  return !alphanumeric && byte != '_' && byte != '-' && byte != '\n' && byte != '\r' && byte != '"';
}

struct Guess {
  char delimiter;
  std::size_t count;
};

// The candidate most frequent in the first kGuessBytes of `text`, the lower
// byte on equal counts, passing over `passed_over`; the tab when none occurs.
Guess GuessDelimiter(std::string_view text, char passed_over = '\0') {
  std::array<std::size_t, 256> counts{};
  for (const char c : text.substr(0, kGuessBytes)) ++counts[static_cast<unsigned char>(c)];
  Guess best{'\t', 0};
  for (int byte = 0; byte < 256; ++byte) {
    if (IsDelimiterCandidate(byte) && byte != passed_over && counts[byte] > best.count) {
      best = {static_cast<char>(byte), counts[byte]};
    }
  }
  return best;
}

// The text of a cell, which shows one line: each line break of a record's
// field as one sign, a carriage return and a line feed together too.
std::string CellText(std::string_view column) {
  std::string text;
  for (std::size_t i = 0; i < column.size(); ++i) {
    if (column[i] != '\r' && column[i] != '\n') {
      text += column[i];
      continue;
    }
    text += kLineBreakSign;
    if (column[i] == '\r' && column.substr(i + 1, 1) == "\n") ++i;
  }
  return text;
}

// Letters over every column, line numbers down every row, whether or not
// the text fills them.
void FillHeaders(CGridCtrl& grid) {
  for (int column = 1; column < grid.GetColumnCount(); ++column) {
    grid.SetItemText(0, column, ColumnLetters(column), kHeaderLetterFormat);
  }
  for (int row = 1; row < grid.GetRowCount(); ++row) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", row);
    grid.SetItemText(row, 0, number, kCellFormat);
  }
}

}  // namespace

PreviewResult LoadPreview(const std::string& path, std::int32_t lines_to_skip,
                          std::int32_t preview_lines, bool quoted_breaks) {
  PreviewResult preview;
  PreviewStart start = ReadPreviewStart(path, lines_to_skip, quoted_breaks);
  preview.text = std::move(start.text);
  preview.skipped_lines = std::move(start.skipped_lines);
  Guess guess = GuessDelimiter(preview.text);
  // Blanks between words are no columns: a blank must be frequent to count.
  // Otherwise the lines are split by the next candidate, or not at all: a
  // run split at those blanks would cut every line at its first word.
  if (guess.delimiter == ' ' && guess.count < preview.text.size() / 10) {
    guess = GuessDelimiter(preview.text, ' ');
  }
  preview.delimiter = guess.delimiter;
  preview.columns = CountColumns(preview.text, guess.delimiter, preview_lines, quoted_breaks);
  return preview;
}

std::string SortedPreviewText(std::string_view text, char delimiter, std::int32_t lines,
                              const SortKeyList& keys, bool quoted_breaks) {
  if (!SortingEnabled(keys)) return std::string(text);
  std::string block;
  std::string_view rest = text;
  for (std::int32_t i = 0; i < lines && !rest.empty(); ++i) {
    block += NextLine(rest, quoted_breaks);
    block += '\n';
  }
  const auto length = static_cast<std::uint32_t>(block.size());
  if (OnlyBlankLines(block.data(), length) ||
      HasBinaryByte(block.data(), length)) {
    return std::string(text);
  }
  LineTable table;
  table.LoadLines(block.data(), length, delimiter, {}, nullptr, quoted_breaks);
  std::string sorted;
  const SortedLines in_order = SortLines(table, keys);
  ForEachInOrder(table, in_order.order(), [&](LineTable::LineId id) {
    AppendRawLine(sorted, table, id, delimiter, "\n");
  });
  return sorted;
}

int FillPreviewGrid(CGridCtrl& grid, std::string_view text, char delimiter, std::int32_t columns,
                    char quote, std::int32_t lines, bool quoted_breaks) {
  grid.SetColumnCount(SaturateToInt32(std::int64_t{std::max(columns, kLeastColumns)} + 1));
  grid.ClearNormalCells();
  FillHeaders(grid);
  // Lines beyond the grid's rows would not show.
  const std::int32_t shown = std::min(lines, grid.GetRowCount() - 1);
  SplitLine split;
  for (std::int32_t row = 1; row <= shown; ++row) {
    std::string line(NextLine(text, quoted_breaks));
    SplitColumns(line.data(), quote, delimiter, split);
    const LineRecord record = split.record();
    for (std::uint32_t k = 0; k < record.column_count(); ++k) {
      grid.SetItemText(row, static_cast<int>(k) + 1,
                       CellText(std::string_view(record.column(k), record.column_length(k))),
                       kCellFormat);
    }
  }
  grid.AutoSize();
  return 1;
}

bool PrepareGrid(CGridCtrl& grid, std::int32_t preview_lines) {
  grid.SetListMode(false);
  grid.EnableDragAndDrop(true);
  grid.SetTextBkColor(QColor(255, 255, 224));
  try {
    grid.SetRowCount(SaturateToInt32(std::int64_t{preview_lines} + 1));
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetColumnCount(std::max(grid.GetColumnCount(), kLeastColumns + 1));
  } catch (const std::bad_alloc&) {
    ShowMessage(LoadString(res::kIdsOutOfMemory), MessageButtons::kOk, MessageIcon::kExclamation);
    return false;
  }
  // Before any preview, and when there is none to show, the grid keeps its
  // line numbers and letters.
  FillHeaders(grid);
  grid.AutoSize();
  return true;
}

}  // namespace qm
