// The engine object: one job's settings, and the sorting and rebuilding of
// one input file into one output file per ProcessFile call. A file that fits
// into the buffer is sorted in memory (engine/in_memory_sort.h); a larger one
// chunk by chunk through temporary run files (engine/external_sort.h). Both
// get what they need of the job as a SortContext (engine/sort_context.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_notes.h"
#include "engine/line_table.h"
#include "engine/output_item.h"
#include "engine/output_text.h"
#include "engine/progress.h"
#include "engine/sort_context.h"
#include "engine/sort_key.h"
#include "platform/cancel_flag.h"
#include "platform/file.h"
#include "platform/thread_pool.h"

namespace qm {

// The Output format a file is written through, or none: every line is then
// written whole, as it was read (AppendRawLine).
using OutputFormat = std::optional<std::string>;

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
  // Non-zero: the lines skipped are written first (engine/kept_lines.h).
  std::int32_t keep_skipped_lines() const { return keep_skipped_lines_; }
  void set_keep_skipped_lines(std::int32_t on) { keep_skipped_lines_ = on; }
  // Non-zero: line ends inside quotes belong to their fields, and records
  // across line breaks are sorted whole.
  std::int32_t quoted_line_breaks() const { return quoted_line_breaks_; }
  void set_quoted_line_breaks(std::int32_t on) { quoted_line_breaks_ = on; }
  // How many threads sort and build the output lines; 1, the default, does
  // everything on the caller's thread, which alone may dispatch window
  // messages.
  void set_threads(unsigned threads);
  // The run's Cancel: once set, the file being sorted stops at its next
  // line or block, its unfinished output and temporary files are removed,
  // and ProcessFile returns false without a message. None (the default):
  // every file runs to its end.
  void set_cancel_flag(const CancelFlag* cancel) { cancel_ = cancel; }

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
  int CompareLines(const LineRecord& left, const LineRecord& right) const {
    return qm::CompareLines(sort_keys_, left, right);
  }

  // Sorts `input_path` into `output_path` through `output_format`, stepping
  // `progress` (may be null) while it is open. True when the output file was
  // written; failures have been reported.
  bool ProcessFile(const std::string& input_path, const std::string& output_path,
                   std::uint32_t buffer_size, const OutputFormat& output_format,
                   Progress* progress);

  // Sorts all that `input` holds, read to its end (standard input), into
  // `output` (standard output) through `output_format`; `source` names the
  // input in messages. What fits into the buffer is sorted in memory; more
  // is first copied to a temporary file, which is then sorted as a file.
  bool ProcessStream(File& input, const std::string& source, File& output,
                     std::uint32_t buffer_size, const OutputFormat& output_format);

 private:
  // Sorts the file or stream `source` as the job says into `target`:
  // sort(context) with the file's context. Reports the file errors and the
  // lack of memory it ends with; its result, or false.
  template <typename Sort>
  bool SortAs(const std::string& source, const OutputFormat& output_format, Progress* progress,
              Sort sort);
  // Gives every output item a lane for each thread that may build output
  // lines at once, and returns their number: every thread of the pool,
  // unless a replacement counts (its counters step on in output order).
  std::size_t PrepareOutputLanes();

  char quote_ = '"';
  OutputItemList output_items_;
  // The Output format text the items were compiled from by UseOutputFormat;
  // none once they were made or changed any other way.
  std::optional<std::string> format_in_use_;
  // Set by UseOutputFormat without a format: the items are not used.
  bool whole_lines_ = false;
  std::uint32_t columns_written_ = 0;
  FileNotes notes_;
  SortKeyList sort_keys_;
  std::int32_t delete_duplicates_ = 0;
  std::int32_t lines_to_skip_ = 0;
  std::int32_t keep_skipped_lines_ = 0;
  std::int32_t quoted_line_breaks_ = 0;
  char delimiter_ = 0;
  bool unix_notation_ = false;
  std::unique_ptr<ThreadPool> pool_;
  const CancelFlag* cancel_ = nullptr;
};

// Creates the missing folders of `output_path`'s folder part. False when one
// cannot be made; `os_error`, when given, then receives the system's reason.
bool CreateOutputFolders(const std::string& output_path, int* os_error = nullptr);

}  // namespace qm
