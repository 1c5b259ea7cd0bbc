#include "app/file_preview.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/file.h"

namespace qm {
namespace {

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

std::string ReadPreviewText(const std::string& path, std::int32_t lines_to_skip) {
  File file = File::OpenForReading(path, ShareMode::kShareReadWrite);
  std::string text = ReadAfterSkippedLines(file, lines_to_skip);
  file.Close();
  text.resize(LengthOfWholeLines(text));
  return text;
}

std::string ReadSkippedLines(const std::string& path, std::int32_t lines_to_skip) {
  if (lines_to_skip <= 0) return {};
  File file = File::OpenForReading(path, ShareMode::kShareReadWrite);
  std::string text(kPreviewBytes, '\0');
  text.resize(file.Read(text.data(), kPreviewBytes));
  file.Close();
  std::size_t end = 0;
  for (std::int32_t skipped = 0; skipped < lines_to_skip; ++skipped) {
    const std::size_t line_feed = text.find('\n', end);
    if (line_feed == std::string::npos) break;
    end = line_feed + 1;
  }
  text.resize(end);
  return text;
}

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find_first_of("\r\n");
  if (end == std::string_view::npos) return std::exchange(rest, std::string_view());
  const std::string_view line = rest.substr(0, end);
  const bool pair = rest[end] == '\r' && rest.substr(end + 1, 1) == "\n";
  rest.remove_prefix(end + (pair ? 2 : 1));
  return line;
}

std::int32_t CountColumns(std::string_view text, char delimiter, std::int32_t lines) {
  std::int32_t widest = 0;
  for (std::int32_t i = 0; i < lines && !text.empty(); ++i) {
    widest = std::max(widest, ColumnsOfLine(NextLine(text), delimiter));
  }
  return widest;
}

std::string DefaultOutputFormat(std::string_view text, char delimiter, std::int32_t lines) {
  return ColumnsFormat(CountColumns(text, delimiter, lines), delimiter);
}

std::int32_t DefaultFormatColumns(std::string_view format, char delimiter) {
  std::int32_t columns = 0;
  for (std::size_t at = 0; (at = format.find("<<", at)) != std::string_view::npos; at += 2) {
    ++columns;
  }
  return columns > 1 && ColumnsFormat(columns, delimiter) == format ? columns : 0;
}

}  // namespace qm
