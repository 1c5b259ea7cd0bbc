// Output lines built straight into large blocks of text, and the writing of
// those blocks in order.
//
// An OutputText holds whole output lines one after the other, each ended by
// its terminator. With duplicate deletion on, a line equal to the one before
// it in the same text is taken back as soon as it is built. A text's first
// line cannot know the line before it: the OutputSink that writes the texts
// in order leaves it out when it equals the last line written. So the sorted
// order can be built block by block, on one thread or on several, and the
// file gets the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/in_memory_sort.h"
#include "engine/line_table.h"
#include "engine/output_item.h"
#include "platform/file.h"
#include "platform/thread_pool.h"

namespace qm {

class OutputText {
 public:
  explicit OutputText(std::int32_t delete_duplicates) : delete_duplicates_(delete_duplicates) {}

  // Builds the output line of `line`, ended by `line_end`, after the others.
  void Add(OutputItemList& items, const LineRecord& line, std::string_view line_end);
  void Clear() { text_.clear(); }

  std::size_t size() const { return text_.size(); }
  std::string_view text() const { return text_; }
  std::string_view first_line() const { return text().substr(0, first_end_); }
  std::string_view last_line() const { return text().substr(last_start_); }

 private:
  std::string text_;
  // Where the first line ends and the last one starts; meaningful while the
  // text is not empty.
  std::size_t first_end_ = 0;
  std::size_t last_start_ = 0;
  std::int32_t delete_duplicates_;
};

// Writes output texts to a file in the order they come.
class OutputSink {
 public:
  OutputSink(File& file, std::int32_t delete_duplicates)
      : file_(file), delete_duplicates_(delete_duplicates) {}
  void Write(const OutputText& text);

 private:
  File& file_;
  std::int32_t delete_duplicates_;
  // The last line written, kept while duplicate deletion is on.
  std::string last_line_;
};

// Builds output lines one at a time and writes them in large pieces; with
// duplicate deletion on, a line equal to the one written just before it
// (terminator included) is left out. Finish writes what is still held.
class FormattedLineWriter {
 public:
  FormattedLineWriter(File& file, std::int32_t delete_duplicates)
      : text_(delete_duplicates), sink_(file, delete_duplicates) {}
  void WriteFormattedLine(OutputItemList& items, const LineRecord& line, std::string_view line_end);
  void Finish();

 private:
  OutputText text_;
  OutputSink sink_;
};

// Writes the output lines of `table` in `order`, ended by the table's
// terminator. With a pool of several threads and a list of items for each,
// consecutive blocks of the order are built at once (a list's match state
// serves one thread at a time); otherwise the first list builds every line
// on the calling thread.
void WriteFormattedLines(File& file, const LineTable& table, std::span<const SortEntry> order,
                         const std::vector<OutputItemList*>& items, std::int32_t delete_duplicates,
                         ThreadPool* pool);

}  // namespace qm
