#include "wizard/preview.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "engine/line_table.h"
#include "platform/decimal.h"
#include "platform/file.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "res/string_table.h"

namespace qm {
namespace {

// The delimiter is guessed from this many bytes at the start of the text.
constexpr std::size_t kGuessBytes = 2048;

constexpr unsigned kHeaderLetterFormat = kDtWordBreak;
// Line numbers and cells alike.
constexpr unsigned kCellFormat = kDtRight | kDtVCenter | kDtSingleLine | kDtEndEllipsis;

// Reads at most kPreviewBytes of `file` after its first `lines_to_skip`
// lines (each up to and including its line feed). A block at a time, so a
// skipped line as long as the file costs no more memory than the preview.
std::string ReadAfterSkippedLines(File& file, std::int32_t lines_to_skip) {
  std::string text(kPreviewBytes, '\0');
  char* const buffer = text.data();
  std::size_t begin = 0;
  std::size_t end = file.Read(buffer, kPreviewBytes);
  for (std::int32_t skipped = 0; skipped < lines_to_skip && end > 0;) {
    if (begin == end) {
      begin = 0;
      end = file.Read(buffer, kPreviewBytes);
      continue;
    }
    const void* line_feed = std::memchr(buffer + begin, '\n', end - begin);
    begin = line_feed == nullptr
                ? end
                : static_cast<std::size_t>(static_cast<const char*>(line_feed) - buffer) + 1;
    if (line_feed != nullptr) ++skipped;
  }
  std::memmove(buffer, buffer + begin, end - begin);
  end -= begin;
  end += file.Read(buffer + end, kPreviewBytes - end);
  text.resize(end);
  return text;
}

// The length of `text` up to and including its last line break. A text
// without one after its first byte is a single line and is kept whole.
std::size_t LengthOfWholeLines(std::string_view text) {
  for (std::size_t i = text.size(); i-- > 1;) {
    if (text[i] == '\n' || text[i] == '\r') return i + 1;
  }
  return text.size();
}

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
// byte on equal counts; the tab when none occurs.
Guess GuessDelimiter(std::string_view text) {
  std::array<std::size_t, 256> counts{};
  for (const char c : text.substr(0, kGuessBytes)) ++counts[static_cast<unsigned char>(c)];
  Guess best{'\t', 0};
  for (int byte = 0; byte < 256; ++byte) {
    if (IsDelimiterCandidate(byte) && counts[byte] > best.count) {
      best = {static_cast<char>(byte), counts[byte]};
    }
  }
  return best;
}

// As SplitColumns splits: the quote test comes first, so a delimiter equal
// to the double quote never splits.
std::int32_t ColumnsOfLine(std::string_view line, char delimiter) {
  std::int32_t columns = 1;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == delimiter && delimiter != '\0') {
      ++columns;
    }
  }
  return columns;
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
                          std::int32_t preview_lines) {
  File file = File::OpenForReading(path, ShareMode::kShareReadWrite);
  PreviewResult preview;
  preview.text = ReadAfterSkippedLines(file, lines_to_skip);
  file.Close();
  preview.text.resize(LengthOfWholeLines(preview.text));
  const Guess guess = GuessDelimiter(preview.text);
  preview.delimiter = guess.delimiter;
  // Blanks between words are no columns: a blank must be frequent to count.
  const bool scattered_blanks = guess.delimiter == ' ' && guess.count < preview.text.size() / 10;
  preview.columns =
      scattered_blanks ? 1 : CountColumns(preview.text, guess.delimiter, preview_lines);
  return preview;
}

std::string_view NextLine(std::string_view& rest) {
  const std::size_t line_feed = rest.find('\n');
  if (line_feed == std::string_view::npos) return std::exchange(rest, std::string_view());
  std::string_view line = rest.substr(0, line_feed);
  rest.remove_prefix(line_feed + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::int32_t CountColumns(std::string_view text, char delimiter, std::int32_t lines) {
  std::int32_t widest = 0;
  for (std::int32_t i = 0; i < lines && !text.empty(); ++i) {
    widest = std::max(widest, ColumnsOfLine(NextLine(text), delimiter));
  }
  return widest;
}

int FillPreviewGrid(CGridCtrl& grid, std::string_view text, char delimiter, std::int32_t columns,
                    char quote, std::int32_t lines) {
  grid.SetColumnCount(SaturateToInt32(std::int64_t{columns} + 1));
  grid.ClearNormalCells();
  FillHeaders(grid);
  // Lines beyond the grid's rows would not show.
  const std::int32_t shown = std::min(lines, grid.GetRowCount() - 1);
  SplitLine split;
  for (std::int32_t row = 1; row <= shown; ++row) {
    std::string line(NextLine(text));
    SplitColumns(line.data(), quote, delimiter, split);
    const LineRecord record = split.record();
    for (std::uint32_t k = 0; k < record.column_count(); ++k) {
      grid.SetItemText(row, static_cast<int>(k) + 1,
                       std::string(record.column(k), record.column_length(k)), kCellFormat);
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
  } catch (const std::bad_alloc&) {
    ShowMessage(LoadString(res::kIdsOutOfMemory), MessageButtons::kOk, MessageIcon::kExclamation);
    return false;
  }
  return true;
}

}  // namespace qm
