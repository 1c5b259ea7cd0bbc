#include "app/file_preview.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/line_scan.h"
#include "platform/file.h"

namespace qm {
namespace {

// Reads at most kPreviewBytes of `file` after its first `lines_to_skip`
// lines (each up to and including its line feed), and those lines as far as
// they lie whole within the first kPreviewBytes. A block at a time, so a
// skipped line as long as the file costs no more memory than the preview.
PreviewStart ReadAfterSkippedLines(File& file, std::int32_t lines_to_skip) {
  PreviewStart start;
  std::string& text = start.text;
  text.assign(kPreviewBytes, '\0');
  char* const buffer = text.data();
  std::size_t begin = 0;
  std::size_t end = file.Read(buffer, kPreviewBytes);
  bool first_block = true;
  std::size_t whole_skipped = 0;  // of the first block
  for (std::int32_t skipped = 0; skipped < lines_to_skip && end > 0;) {
    if (begin == end) {
      if (first_block) start.skipped_lines.assign(buffer, whole_skipped);
      first_block = false;
      begin = 0;
      end = file.Read(buffer, kPreviewBytes);
      continue;
    }
    const void* line_feed = std::memchr(buffer + begin, '\n', end - begin);
    begin = line_feed == nullptr
                ? end
                : static_cast<std::size_t>(static_cast<const char*>(line_feed) - buffer) + 1;
    if (line_feed != nullptr) {
      ++skipped;
      if (first_block) whole_skipped = begin;
    }
  }
  if (first_block) start.skipped_lines.assign(buffer, whole_skipped);
  std::memmove(buffer, buffer + begin, end - begin);
  end -= begin;
  end += file.Read(buffer + end, kPreviewBytes - end);
  text.resize(end);
  return start;
}

// The length of `text` up to and including its last line break (or record
// end). A text without one after its first byte is a single line and is
// kept whole.
std::size_t LengthOfWholeLines(std::string_view text, bool quoted_breaks) {
  if (quoted_breaks) {
    const std::uint32_t end = LastRecordEnd(text.data(), static_cast<std::uint32_t>(text.size()));
    return end > 0 ? end : text.size();
  }
  for (std::size_t i = text.size(); i-- > 1;) {
    if (text[i] == '\n' || text[i] == '\r') return i + 1;
  }
  return text.size();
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

// Columns 1 to `columns`, joined by the delimiter.
std::string ColumnsFormat(std::int32_t columns, char delimiter) {
  std::string format;
  for (std::int32_t column = 1; column <= columns; ++column) {
    if (column > 1 && delimiter != '\0') format += delimiter;
    format += "<<" + std::to_string(column) + ">>";
  }
  return format;
}

}  // namespace

PreviewStart ReadPreviewStart(const std::string& path, std::int32_t lines_to_skip,
                              bool quoted_breaks) {
  File file = File::OpenForReading(path, ShareMode::kShareReadWrite);
  PreviewStart start = ReadAfterSkippedLines(file, lines_to_skip);
  file.Close();
  start.text.resize(LengthOfWholeLines(start.text, quoted_breaks));
  return start;
}

std::string ReadPreviewText(const std::string& path, std::int32_t lines_to_skip,
                            bool quoted_breaks) {
  return ReadPreviewStart(path, lines_to_skip, quoted_breaks).text;
}

std::string_view NextLine(std::string_view& rest, bool quoted_breaks) {
  const auto length = static_cast<std::uint32_t>(rest.size());
  const std::size_t end =
      quoted_breaks ? FirstRecordEnd(rest.data(), 0, length, false) : rest.find_first_of("\r\n");
  if (end == std::string_view::npos || end == length) {
    return std::exchange(rest, std::string_view());
  }
  const std::string_view line = rest.substr(0, end);
  const bool pair = rest[end] == '\r' && rest.substr(end + 1, 1) == "\n";
  rest.remove_prefix(end + (pair ? 2 : 1));
  return line;
}

std::int32_t CountColumns(std::string_view text, char delimiter, std::int32_t lines,
                          bool quoted_breaks) {
  std::int32_t widest = 0;
  for (std::int32_t i = 0; i < lines && !text.empty(); ++i) {
    widest = std::max(widest, ColumnsOfLine(NextLine(text, quoted_breaks), delimiter));
  }
  return widest;
}

std::string DefaultOutputFormat(std::string_view text, char delimiter, std::int32_t lines,
                                bool quoted_breaks) {
  return ColumnsFormat(CountColumns(text, delimiter, lines, quoted_breaks), delimiter);
}

std::int32_t DefaultFormatColumns(std::string_view format, char delimiter) {
  std::int32_t columns = 0;
  for (std::size_t at = 0; (at = format.find("<<", at)) != std::string_view::npos; at += 2) {
    ++columns;
  }
  return columns > 1 && ColumnsFormat(columns, delimiter) == format ? columns : 0;
}

}  // namespace qm
