// Reading sorted runs back and merging many of them at once.
//
// A run is a temporary file of sorted lines in the raw column layout
// (AppendRawLine), each ended by the file's line terminator. Runs always come
// from consecutive stretches of the input, and a merge gets them in input
// order: where two lines compare equal the one from the later stretch goes
// first, and when sorting is off the runs are simply concatenated.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/line_table.h"
#include "engine/sort_key.h"
#include "platform/file.h"

namespace qm {

// The lines of one run, each split into columns as it is read.
class RunReader {
 public:
  // `terminator` is the byte that ends a run line: '\r' for files whose
  // lines end with a lone carriage return, '\n' otherwise (a carriage return
  // before it is dropped by the split). With `quoted_breaks` a line is a
  // record, which a terminator inside quotes does not end. `first_key`, when
  // given, is the key whose prefix each line gets.
  RunReader(const std::string& path, char terminator, char quote, char delimiter,
            bool quoted_breaks, const SortKey* first_key);

  // Reads the next line; false at the end of the run.
  bool Next();
  LineRecord record() const { return split_.record(); }
  // The KeyPrefix of the line's first key text.
  std::uint64_t prefix() const { return prefix_; }

 private:
  File file_;
  std::string line_;
  std::string more_;  // a record's next line
  SplitLine split_;
  std::uint64_t prefix_ = 0;
  const SortKey* first_key_;
  char terminator_;
  char quote_;
  char delimiter_;
  bool quoted_breaks_;
};

// Merges the runs in `paths` (given in input order) and calls write(line)
// for every line (or record, RunReader) in merged order. Lines are ordered by the prefixes of
// their `first_key` texts where those decide, otherwise by `compare`, the
// whole key chain (negative, zero, positive). Without a first key the runs
// are concatenated.
template <typename Compare, typename WriteLine>
void MergeRuns(const std::vector<std::string>& paths, char terminator, char quote, char delimiter,
               bool quoted_breaks, const SortKey* first_key, Compare compare, WriteLine write);

}  // namespace qm

#include "engine/run_merge_impl.h"
