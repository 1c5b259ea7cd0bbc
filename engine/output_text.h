// Lines built straight into large blocks of text, and the writing of those
// blocks in order: the output lines of a job and the lines of its runs.
//
// An OutputText holds whole lines one after the other, each ended by its
// terminator. With duplicate deletion on, a line equal to the one before it
// in the same text is taken back as soon as it is built. A text's first
// line cannot know the line before it: the OutputSink that writes the texts
// in order leaves it out when it equals the last line written. So a sorted
// order can be built block by block, on one thread or on several, and the
// file gets the same bytes. Writing that may be cancelled checks its flag
// before each text it writes (a block of lines, or LineWriter::kHeldBytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/in_memory_sort.h"
#include "engine/line_table.h"
#include "engine/output_item.h"
#include "platform/cancel_flag.h"
#include "platform/file.h"
#include "platform/thread_pool.h"

namespace qm {

class OutputText {
 public:
  explicit OutputText(std::int32_t delete_duplicates) : delete_duplicates_(delete_duplicates) {}

  // Adds the line that build(text) appends to the text.
  template <typename Build>
  void Add(Build build) {
    const std::size_t start = text_.size();
    build(text_);
    Settle(start);
  }
  void Clear() { text_.clear(); }

  std::size_t size() const { return text_.size(); }
  std::string_view text() const { return text_; }
  std::string_view first_line() const { return text().substr(0, first_end_); }
  std::string_view last_line() const { return text().substr(last_start_); }

 private:
  // Takes the line built from `start` on into the text, or back out of it.
  void Settle(std::size_t start);

  std::string text_;
  // Where the first line ends and the last one starts; meaningful while the
  // text is not empty.
  std::size_t first_end_ = 0;
  std::size_t last_start_ = 0;
  std::int32_t delete_duplicates_;
};

// Writes texts to a file in the order they come; throws Cancelled instead
// once `cancel` (may be null) is set.
class OutputSink {
 public:
  OutputSink(File& file, std::int32_t delete_duplicates, const CancelFlag* cancel)
      : file_(file), delete_duplicates_(delete_duplicates), cancel_(cancel) {}
  void Write(const OutputText& text);

 private:
  File& file_;
  std::int32_t delete_duplicates_;
  const CancelFlag* cancel_;
  // The last line written, kept while duplicate deletion is on.
  std::string last_line_;
};

// Builds lines one at a time and writes them in large pieces; with
// duplicate deletion on, a line equal to the one written just before it
// (terminator included) is left out. Finish writes what is still held.
class LineWriter {
 public:
  LineWriter(File& file, std::int32_t delete_duplicates, const CancelFlag* cancel)
      : text_(delete_duplicates), sink_(file, delete_duplicates, cancel) {}
  // Adds the line that build(text) appends.
  template <typename Build>
  void Write(Build build) {
    text_.Add(build);
    if (text_.size() >= kHeldBytes) WriteHeld();
  }
  void Finish() { WriteHeld(); }

  // The bytes of lines held in memory at once.
  static constexpr std::size_t kHeldBytes = 256 * 1024;

 private:
  void WriteHeld();

  OutputText text_;
  OutputSink sink_;
};

// Appends the lines of one range of the order to a text.
using BuildBlock = std::function<void(OutputText& text, const LineOrder& range)>;

// Builds consecutive blocks of `order` with build() on the pool's threads,
// several at once, and writes them in order.
void WriteBlocksInOrder(File& file, const LineTable& table, const LineOrder& order,
                        std::int32_t delete_duplicates, ThreadPool& pool, const BuildBlock& build,
                        const CancelFlag* cancel);

// Writes the output lines of `table` in `order` through `items`, ended by
// the table's terminator. With a pool of several threads and as many lanes
// (SearchReplace::SetLanes) in the items, the blocks are built at once, each
// on a lane that no other block holds meanwhile; otherwise every line is
// built on the calling thread, on lane 0.
void WriteFormattedLines(File& file, const LineTable& table, const LineOrder& order,
                         OutputItemList& items, std::size_t lanes, std::int32_t delete_duplicates,
                         ThreadPool* pool, const CancelFlag* cancel);

// How a file's output lines are made from its lines: through the output
// items, or, without items, whole as they were read. It borrows the items,
// which must have `lanes` lanes (SearchReplace::SetLanes).
class OutputLines {
 public:
  // Lines written whole, split at `delimiter`.
  explicit OutputLines(char delimiter) : delimiter_(delimiter) {}
  OutputLines(OutputItemList& items, std::size_t lanes, char delimiter)
      : items_(&items), lanes_(lanes), delimiter_(delimiter) {}

  // Appends the output line of `line`, ended by `line_end`, on `lane`.
  void Append(std::string& out, const LineRecord& line, std::string_view line_end,
              std::size_t lane = 0) const;
  // Whether Append may run on lanes 0 to count - 1 at once.
  bool HasLanes(std::size_t count) const { return items_ == nullptr || lanes_ >= count; }
  // The same with the columns as they stand (BuildOutputLineUnmodified).
  void AppendUnmodified(std::string& out, const LineRecord& line, std::string_view line_end) const;
  // Writes the output lines of `table` in `order`, on the pool's threads
  // when there is one, ended by the table's terminator. Items that are every
  // column in order (ColumnsInOrder) are written straight from the lines'
  // text.
  void Write(File& file, const LineTable& table, const LineOrder& order,
             std::int32_t delete_duplicates, ThreadPool* pool, const CancelFlag* cancel) const;

 private:
  OutputItemList* items_ = nullptr;  // none: whole lines
  std::size_t lanes_ = 1;
  char delimiter_;
};

// Writes the lines of `table` in `order` whole (AppendRawLine), ended by
// `line_end`, on the pool's threads when there is one: a run, or the output
// of a job without an output definition.
void WriteRawLines(File& file, const LineTable& table, const LineOrder& order,
                   char delimiter, std::string_view line_end, std::int32_t delete_duplicates,
                   ThreadPool* pool, const CancelFlag* cancel);

}  // namespace qm
