// The runs of an external sort on disk, and the writing of them.
//
// A run is written piece by piece, each piece built in memory (on any
// thread) and written in order. While a piece is built, some of its lines
// are noted as samples: its first line, and after that the first line
// starting at least `spacing` bytes after the last sample. A merge cuts the
// runs into stretches at those samples (engine/merge_plan.h). The pieces,
// and so the samples, never depend on the number of threads.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/in_memory_sort.h"
#include "engine/line_table.h"
#include "platform/cancel_flag.h"
#include "platform/file.h"
#include "platform/temp_files.h"
#include "platform/thread_pool.h"

namespace qm {

struct SortedRun {
  std::unique_ptr<TemporaryFile> file;  // closed once written
  std::uint64_t size = 0;
  // Where some lines start, increasing, the first line's 0 first.
  std::vector<std::uint64_t> samples;
  int level = 0;  // how many merges made it
};

// Lines of a run built in memory, with the samples among them.
class RunPiece {
 public:
  explicit RunPiece(std::uint64_t spacing) : spacing_(spacing) {}

  // Adds the line that build(text) appends.
  template <typename Build>
  void Add(Build build) {
    if (samples_.empty() || text_.size() - samples_.back() >= spacing_) {
      samples_.push_back(text_.size());
    }
    build(text_);
  }
  void Clear() {
    text_.clear();
    samples_.clear();
  }
  // Makes room for `bytes` of lines, which a merge knows before it builds
  // them.
  void Reserve(std::uint64_t bytes) { text_.reserve(bytes); }
  std::string_view text() const { return text_; }
  // Where the samples start in text().
  const std::vector<std::uint64_t>& samples() const { return samples_; }

 private:
  std::string text_;
  std::vector<std::uint64_t> samples_;
  std::uint64_t spacing_;
};

// Writes pieces in order to a new run.
class RunWriter {
 public:
  RunWriter(const std::string& folder, const CancelFlag* cancel);
  void Write(const RunPiece& piece);
  // Closes the file and hands the run over.
  SortedRun Finish(int level);

 private:
  SortedRun run_;
  const CancelFlag* cancel_;
};

// Writes the lines of `table` in `order` whole (AppendRawLine), ended by
// `line_end`, to the run of `writer`, in pieces of about `piece_bytes`
// built on the pool's threads when there is one. The writer is made, and
// finished, by the caller: the run's temporary file is made and removed on
// the job's thread, even when the chunk is sorted on another.
void WriteSortedChunk(RunWriter& writer, const LineTable& table, const LineOrder& order,
                      char delimiter, std::string_view line_end, std::uint64_t piece_bytes,
                      std::uint64_t spacing, ThreadPool* pool);

}  // namespace qm
