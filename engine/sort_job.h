// The engine object: one job's settings, and the sorting and rebuilding of
// one input file into one output file per ProcessFile call. A file that fits
// into the buffer is sorted in memory; a larger one chunk by chunk through
// temporary run files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/in_memory_sort.h"
#include "engine/line_table.h"
#include "engine/output_item.h"
#include "engine/output_target.h"
#include "engine/progress.h"
#include "engine/sort_key.h"
#include "platform/file.h"
#include "platform/thread_pool.h"

namespace qm {

// The Output format a file is written through, or none: every line is then
// written whole, as it was read (AppendRawLine).
using OutputFormat = std::optional<std::string>;

// What a file held that its output does not show as it was, counted while
// the file is sorted, for the run to report.
struct FileNotes {
  // Lines that a line break ended inside a quoted field: its record was
  // split, and the pieces were sorted as separate lines.
  std::uint64_t open_quote_lines = 0;
  // Lines with more columns than the output writes (set_columns_written),
  // and the most columns among them.
  std::uint64_t wide_lines = 0;
  std::uint32_t widest = 0;
};

class SortJob {
 public:
  SortJob() = default;
  SortJob(const SortJob&) = delete;
  SortJob& operator=(const SortJob&) = delete;

  char quote() const { return quote_; }
  char delimiter() const { return delimiter_; }
  // Zero: lines are not split, each line is one column.
  void set_delimiter(char delimiter) { delimiter_ = delimiter; }
  std::int32_t delete_duplicates() const { return delete_duplicates_; }
  void set_delete_duplicates(std::int32_t on) { delete_duplicates_ = on; }
  std::int32_t lines_to_skip() const { return lines_to_skip_; }
  void set_lines_to_skip(std::int32_t lines) { lines_to_skip_ = lines; }
  // How many threads sort and build the output lines; 1, the default, does
  // everything on the caller's thread, which alone may dispatch window
  // messages.
  void set_threads(unsigned threads);
  // Set to 1 by the progress display when the user closes it; while set, no
  // progress steps are sent. ProcessFile resets it.
  std::int32_t* progress_closed() { return &progress_closed_; }

  SortKeyList& sort_keys() { return sort_keys_; }
  const OutputItemList& output_items() const { return output_items_; }
  // Items edited in place are no longer those of the format in use.
  OutputItemList& output_items() {
    format_in_use_.reset();
    return output_items_;
  }

  // Replaces the keys and returns their number.
  int ParseSortFormat(std::string_view format);
  std::string FormatSortFormat() const { return FormatSortKeys(sort_keys_); }

  // Whether the searches of the output formats parsed from now on are
  // written in the UNIX notation.
  void set_unix_notation(bool on) { unix_notation_ = on; }
  void ParseOutputFormat(std::string_view format) {
    format_in_use_.reset();
    ParseOutputItems(format, output_items_, unix_notation_);
  }
  // Makes `format` the output definition of the next file. It is compiled
  // only when it differs from the one in use, so a run compiles it once;
  // the counters of its replacements start again, as for every file.
  // Without a format the lines are written whole.
  void UseOutputFormat(const OutputFormat& format);
  // The output definition writes the first `columns` columns of every line
  // and nothing else: lines with more are counted in notes(). 0 counts
  // none.
  void set_columns_written(std::uint32_t columns) { columns_written_ = columns; }
  std::uint32_t columns_written() const { return columns_written_; }
  // The notes of the last file or stream processed.
  const FileNotes& notes() const { return notes_; }
  std::string FormatOutputFormat() const { return FormatOutputItems(output_items_); }
  void ClearOutputItems() {
    format_in_use_.reset();
    output_items_.clear();
  }

  // The merge's comparison, by the job's own keys: -1 without comparing when
  // sorting is off.
  int CompareLines(const LineRecord& left, const LineRecord& right) const;

  // Sorts `input_path` into `output_path` through `output_format`. True when
  // the output file was written; failures have been reported.
  bool ProcessFile(const std::string& input_path, const std::string& output_path,
                   std::uint32_t buffer_size, const OutputFormat& output_format,
                   Progress* progress);

  // Sorts all that `input` holds, read to its end (standard input), into
  // `output` (standard output) through `output_format`; `source` names the
  // input in messages. What fits into the buffer is sorted in memory; more
  // is first copied to a temporary file, which is then sorted as a file.
  bool ProcessStream(File& input, const std::string& source, File& output,
                     std::uint32_t buffer_size, const OutputFormat& output_format);

  // Sorts data[0, length) (data[length] is spare) into `target` through the
  // output items.
  bool SortInMemory(const OutputTarget& target, char* data, std::uint32_t length,
                    std::int32_t delete_duplicates);

  // Sorts a file larger than the buffer through the output items. `data`
  // holds its first chunk of `chunk_size` bytes (plus a spare byte), which
  // the `skipped` bytes of the lines to skip precede in the buffer; `input`
  // is positioned after it.
  bool SortExternal(const OutputTarget& target, File& input, char* data, std::uint32_t chunk_size,
                    std::uint32_t skipped, Progress* progress);

 private:
  friend class ExternalSort;
  void StepProgress(Progress* progress, std::uint64_t bytes);
  // Starts the notes of the file `source`.
  void BeginFile(const std::string& source);
  // Counts what the loaded lines of `table` add to the notes.
  void NoteLines(const LineTable& table);
  // Writes the lines of `table` in `order` through the output definition.
  void WriteLines(File& file, const LineTable& table, std::span<const SortEntry> order,
                  std::int32_t delete_duplicates);
  // Reads the open file `input` from its start into a buffer and sorts it.
  bool SortFile(File& input, const OutputTarget& target, std::uint32_t buffer_size,
                Progress* progress);
  // Sorts the `read` bytes at the start of `buffer` (buffer[read] is spare):
  // all of the input, or with `rest` its first chunk, the rest to follow
  // from there.
  bool SortRead(const OutputTarget& target, char* buffer, std::uint32_t read, File* rest,
                Progress* progress);
  // Runs `sort`, reporting the file errors and the lack of memory it ends
  // with; its result, or false.
  template <typename Sort>
  bool Reported(Sort sort);
  void CompileThreadItems();
  // The item lists that may build output lines at once, the job's own first.
  std::vector<OutputItemList*> ItemsPerThread();
  // The file held no line to sort once its lines to skip were dropped.
  void ReportNoLinesLeft() const;
  // Why the lines to skip could not be skipped in the `read` bytes at the
  // file's start: a zero byte, the end of a file read whole, or the end of
  // the buffer.
  void ReportUnskippedLines(bool binary, bool whole_file, std::uint32_t read) const;
  // A line longer than the `chunk_size` bytes that a chunk holds, which is
  // the buffer of `buffer_size` bytes less the lines to skip.
  void ReportLongLine(std::uint32_t buffer_size, std::uint32_t chunk_size) const;

  char quote_ = '"';
  OutputItemList output_items_;
  // The Output format text the items were compiled from by UseOutputFormat;
  // none once they were made or changed any other way.
  std::optional<std::string> format_in_use_;
  // Set by UseOutputFormat without a format: the items are not used.
  bool whole_lines_ = false;
  std::uint32_t columns_written_ = 0;
  FileNotes notes_;
  // Of the lines of the file's chunks loaded so far.
  OpenQuoteCount open_quotes_;
  SortKeyList sort_keys_;
  std::int32_t delete_duplicates_ = 0;
  std::int32_t lines_to_skip_ = 0;
  char delimiter_ = 0;
  bool unix_notation_ = false;
  std::int32_t progress_closed_ = 0;
  std::unique_ptr<ThreadPool> pool_;
  // Further copies of the items of the format in use, one for every thread
  // of the pool but the caller's, compiled with them; none when the
  // replacements count (their counters step on in output order) or when
  // there is no format in use.
  std::vector<OutputItemList> thread_items_;
  // The file ProcessFile is working on, named in its messages.
  std::string input_path_;
};

// Creates the missing folders of `output_path`'s folder part. False when one
// cannot be made; `os_error`, when given, then receives the system's reason.
bool CreateOutputFolders(const std::string& output_path, int* os_error = nullptr);

}  // namespace qm
