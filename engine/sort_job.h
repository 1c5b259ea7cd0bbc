// The engine object: one job's settings, and the sorting and rebuilding of
// one input file into one output file per ProcessFile call. A file that fits
// into the buffer is sorted in memory; a larger one chunk by chunk through
// temporary run files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
  std::vector<std::string> SortKeyCaptions() const;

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
  void UseOutputFormat(const std::string& format);
  std::string FormatOutputFormat() const { return FormatOutputItems(output_items_); }
  std::vector<std::string> OutputItemCaptions() const {
    return qm::OutputItemCaptions(output_items_);
  }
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
                   std::uint32_t buffer_size, const std::string& output_format, Progress* progress);

  // The Output format for a stream, from its first bytes after the lines to
  // skip (as many as the buffer holds).
  using StreamFormat = std::function<std::string(std::string_view start)>;

  // Sorts all that `input` holds, read to its end (standard input), into
  // `output` (standard output) through the Output format `format_for`
  // gives; `source` names the input in messages. What fits into the buffer
  // is sorted in memory; more is first copied to a temporary file, which is
  // then sorted as a file.
  bool ProcessStream(File& input, const std::string& source, File& output,
                     std::uint32_t buffer_size, const StreamFormat& format_for);

  // Sorts data[0, length) (data[length] is spare) into `target` through the
  // output items.
  bool SortInMemory(const OutputTarget& target, char* data, std::uint32_t length,
                    std::int32_t delete_duplicates);

  // Sorts a file larger than the buffer through the output items. `data`
  // holds its first chunk of `chunk_size` bytes (plus a spare byte); `input`
  // is positioned after it.
  bool SortExternal(const OutputTarget& target, File& input, char* data, std::uint32_t chunk_size,
                    Progress* progress);

 private:
  friend class ExternalSort;
  void StepProgress(Progress* progress, std::uint64_t bytes);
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
  // Gives every output item a lane for each thread that may build output
  // lines at once, and returns their number: every thread of the pool,
  // unless a replacement counts (its counters step on in output order).
  std::size_t PrepareOutputLanes();
  // The file held no line to sort once its lines to skip were dropped.
  void ReportNoLinesLeft() const;
  // Why the lines to skip could not be skipped in the `read` bytes at the
  // file's start: a zero byte, the end of a file read whole, or the end of
  // the buffer.
  void ReportUnskippedLines(bool binary, bool whole_file, std::uint32_t read) const;

  char quote_ = '"';
  OutputItemList output_items_;
  // The Output format text the items were compiled from by UseOutputFormat;
  // none once they were made or changed any other way.
  std::optional<std::string> format_in_use_;
  SortKeyList sort_keys_;
  std::int32_t delete_duplicates_ = 0;
  std::int32_t lines_to_skip_ = 0;
  char delimiter_ = 0;
  bool unix_notation_ = false;
  std::int32_t progress_closed_ = 0;
  std::unique_ptr<ThreadPool> pool_;
  // The file ProcessFile is working on, named in its messages.
  std::string input_path_;
};

// Creates the missing folders of `output_path`'s folder part. False when one
// cannot be made; `os_error`, when given, then receives the system's reason.
bool CreateOutputFolders(const std::string& output_path, int* os_error = nullptr);

}  // namespace qm
