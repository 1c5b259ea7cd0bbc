// Reading sorted runs back and merging many of them at once.
//
// A run is a temporary file of sorted lines in the raw column layout
// (AppendRawLine), each ended by the file's line terminator. Runs always come
// from consecutive stretches of the input, and a merge gets them in input
// order: where two lines compare equal the one from the later stretch goes
// first, and when sorting is off the runs are simply concatenated. A merge
// may take the same stretch of lines from each run, so that merges of
// consecutive stretches can run side by side (engine/merge_plan.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/key_prefix.h"
#include "engine/line_table.h"
#include "engine/sort_key.h"
#include "platform/file.h"
#include "platform/message_pump.h"

namespace qm {

// How the lines of a job's runs are read back. `terminator` is the byte
// that ends a run line: '\r' for files whose lines end with a lone carriage
// return, '\n' otherwise (a carriage return before it is dropped by the
// split). With `quoted_breaks` a line is a record, which a terminator inside
// quotes does not end. `first_key`, when given, is the key whose prefix each
// line gets.
struct RunLayout {
  char terminator;
  char quote;
  char delimiter;
  bool quoted_breaks;
  const SortKey* first_key;
};

// The lines of a stretch of one run, each split into columns as it is read.
class RunReader {
 public:
  // Reads the lines of run[begin, end); `begin` is where a line starts.
  RunReader(const File& run, std::uint64_t begin, std::uint64_t end, const RunLayout& layout,
            std::size_t buffer_bytes = FileRangeReader::kDefaultBufferBytes);

  // Reads the next line; false at the end of the stretch.
  bool Next();
  LineRecord record() const { return split_.record(); }
  // The KeyPrefix of the line's first key text.
  std::uint64_t prefix() const { return prefix_; }
  // Where the line after this one starts in the run.
  std::uint64_t position() const { return file_.position(); }

 private:
  FileRangeReader file_;
  std::string line_;
  std::string more_;  // a record's next line
  SplitLine split_;
  std::uint64_t prefix_ = 0;
  RunLayout layout_;
};

// One line of a run read back on its own, without a reader: what a merge's
// plan keeps of the lines it compares. Not movable, for its record points
// into its own text.
class RunLine {
 public:
  // Reads the line of run[offset, end) that starts at `offset`.
  RunLine(const File& run, std::uint64_t offset, std::uint64_t end, const RunLayout& layout);
  RunLine(const RunLine&) = delete;
  RunLine& operator=(const RunLine&) = delete;

  LineRecord record() const { return split_.record(); }
  std::uint64_t prefix() const { return prefix_; }

 private:
  std::string line_;
  SplitLine split_;
  std::uint64_t prefix_ = 0;
};

// The order of the lines of runs: by the prefixes of their first key texts
// where those decide, otherwise by the whole key chain (negative, zero,
// positive). Without sorting there is no order, and runs are concatenated.
// With `pump`, window messages are dispatched before each comparison of the
// key chain; only a merge on the job's own thread may ask for it.
class RunOrder {
 public:
  RunOrder(const SortKeyList& keys, bool pump)
      : keys_(keys), first_key_(SortingEnabled(keys) ? &keys.front() : nullptr), pump_(pump) {}

  bool sorting() const { return first_key_ != nullptr; }
  // The key whose prefix the lines need, or none without sorting.
  const SortKey* first_key() const { return first_key_; }
  // Of two RunReaders' current lines, or RunLines.
  template <typename A, typename B>
  int operator()(const A& a, const B& b) const {
    const int result = PrefixOrder<true>(a.prefix(), b.prefix());
    if (result != 0) return first_key_->ascending ? result : -result;
    if (pump_) PumpPendingMessages();
    return CompareByKeys(keys_, a.record(), b.record());
  }

 private:
  const SortKeyList& keys_;
  const SortKey* first_key_;
  bool pump_;
};

// Calls write(line) for every line of `readers` (stretches of runs in input
// order, each before its first Next) in merged order.
template <typename WriteLine>
void MergeRuns(std::vector<std::unique_ptr<RunReader>>& readers, const RunOrder& order,
               WriteLine write);

}  // namespace qm

#include "engine/run_merge_impl.h"
