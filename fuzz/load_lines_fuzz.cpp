// Loads arbitrary bytes into a line table, as lines and as records across
// line breaks, and splits arbitrary single lines, checking that every column
// lies inside the data and ends where it says, that each line written whole
// is the line as it was read, and that a load cut among threads builds the
// same table and block.
//
// Input: byte 0 is the delimiter, the rest the data.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/in_memory_sort.h"
#include "engine/line_scan.h"
#include "engine/line_table.h"
#include "platform/messages.h"

namespace {

void CheckLine(const qm::LineRecord& line, const char* begin, const char* end) {
  for (std::uint32_t i = 0; i < line.column_count(); ++i) {
    const char* column = line.column(i);
    if (column < begin || column + line.column_length(i) > end) __builtin_trap();
    if (std::strlen(column) != line.column_length(i)) __builtin_trap();
  }
}

// The line whose first column starts at `start` of `original`, rebuilt from
// its columns, must be its text up to its line end (or record end).
void CheckWholeLine(const qm::LineRecord& line, std::string_view original, std::size_t start,
                    char delimiter, bool records) {
  std::size_t end = original.find_first_of("\r\n", start);
  if (records) {
    // A record starts outside quotes.
    end = qm::FirstRecordEnd(original.data(), static_cast<std::uint32_t>(start),
                             static_cast<std::uint32_t>(original.size()), false);
  }
  if (end == std::string_view::npos) end = original.size();
  std::string rebuilt;
  qm::AppendRawLine(rebuilt, line, delimiter, {});
  if (rebuilt != original.substr(start, end - start)) __builtin_trap();
}

// Loads the data again on three threads: the same lines, columns and bytes.
void CheckPieces(const std::uint8_t* data, std::size_t length, char delimiter, bool records,
                 const qm::LineTable& one, const char* one_block) {
  static qm::ThreadPool pool(3);
  qm::RecordingReporter reporter;
  qm::ScopedReporter scope(reporter);
  auto block = std::make_unique<char[]>(length + 1);
  std::memcpy(block.get(), data, length);
  block[length] = '\0';
  qm::LineTable pieces;
  const bool loaded = pieces.LoadLines(block.get(), static_cast<std::uint32_t>(length), delimiter,
                                       {}, &pool, records);
  if (loaded != (one.size() > 0) || pieces.size() != one.size() ||
      pieces.open_quotes().openings() != one.open_quotes().openings()) {
    __builtin_trap();
  }
  if (loaded && std::memcmp(block.get(), one_block, length) != 0) __builtin_trap();
  qm::ColumnStarts one_starts;
  qm::ColumnStarts piece_starts;
  if (!loaded) return;
  one.ForEachLine([&](qm::LineTable::LineId id) {
    const qm::LineRecord a = one.line(id, one_starts);
    const qm::LineRecord b = pieces.line(id, piece_starts);
    if (a.column_count() != b.column_count()) __builtin_trap();
    if (a.trailing_delimiter() != b.trailing_delimiter()) __builtin_trap();
    for (std::uint32_t i = 0; i < a.column_count(); ++i) {
      if (a.column(i) - one_block != b.column(i) - block.get()) __builtin_trap();
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const char delimiter = static_cast<char>(data[0]);
  const std::size_t length = size - 1;
  qm::RecordingReporter reporter;
  qm::ScopedReporter scope(reporter);

  for (const bool records : {false, true}) {
    reporter.Clear();
    // The caller's block with its one spare byte, and nothing more.
    auto block = std::make_unique<char[]>(length + 1);
    std::memcpy(block.get(), data + 1, length);
    block[length] = '\0';
    qm::LineTable table;
    if (table.LoadLines(block.get(), static_cast<std::uint32_t>(length), delimiter, {}, nullptr,
                        records)) {
      qm::ColumnStarts starts;
      table.ForEachLine([&](qm::LineTable::LineId id) {
        const qm::LineRecord line = table.line(id, starts);
        if (line.column_count() == 0) __builtin_trap();
        CheckLine(line, block.get(), block.get() + length + 1);
        const std::string_view original(reinterpret_cast<const char*>(data + 1), length);
        const auto start = static_cast<std::size_t>(line.column(0) - block.get());
        CheckWholeLine(line, original, start, delimiter, records);
        // Straight from the table's text, the same line.
        std::string whole;
        qm::AppendRawLine(whole, table, id, delimiter, {});
        std::string joined;
        qm::AppendRawLine(joined, line, delimiter, {});
        if (whole != joined) __builtin_trap();
        for (std::uint32_t i = 0; i <= line.column_count(); ++i) {
          const char* expected = i < line.column_count() ? line.column(i) : "";
          if (std::strcmp(table.column(id, i), expected) != 0) __builtin_trap();
        }
      });
      if (!reporter.messages().empty()) __builtin_trap();
    } else if (reporter.messages().size() != 1) {
      __builtin_trap();
    }
    CheckPieces(data + 1, length, delimiter, records, table, block.get());
  }

  auto text = std::make_unique<char[]>(length + 1);
  std::memcpy(text.get(), data + 1, length);
  text[length] = '\0';
  qm::SplitLine split;
  qm::SplitColumns(text.get(), '"', delimiter, split);
  CheckLine(split.record(), text.get(), text.get() + length + 1);
  return 0;
}
