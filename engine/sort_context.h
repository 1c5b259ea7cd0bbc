// What the sorts of one file (in memory, engine/in_memory_sort.h; through
// temporary files, engine/external_sort.h) take from its job: how lines are
// split and compared, how the output lines are made, where progress and
// notes go, whether the run was cancelled, and the file's name for
// messages. Everything is borrowed from the job and the file's call, which
// outlive the sort.
#pragma once

#include <cstdint>
#include <string>

#include "engine/line_notes.h"
#include "engine/output_text.h"
#include "engine/progress.h"
#include "engine/sort_key.h"
#include "platform/cancel_flag.h"
#include "platform/thread_pool.h"

namespace qm {

struct SortContext {
  // Sends a step to the progress display, unless there is none or the user
  // has closed it.
  void Step(std::uint64_t bytes) const {
    if (progress != nullptr && progress->IsOpen()) progress->Step(bytes);
  }
  // Throws Cancelled once the run is cancelled.
  void CheckCancel() const {
    if (cancel != nullptr) cancel->Check();
  }

  const std::string& source;  // the input, named in messages
  std::int32_t lines_to_skip;  // they precede the data in every file
  // Non-zero: the lines skipped head the output (engine/kept_lines.h).
  std::int32_t keep_skipped_lines;
  char quote;
  char delimiter;  // zero: lines are not split
  // Non-zero: a line end inside quotes belongs to the field, and the lines
  // sorted are records (engine/line_scan.h).
  std::int32_t quoted_line_breaks;
  const SortKeyList& keys;
  std::int32_t delete_duplicates;
  const OutputLines& output;
  LineNotes& notes;
  // None: everything runs on the caller's thread, which alone dispatches
  // window messages.
  ThreadPool* pool;
  Progress* progress;  // may be null
  // May be null: the sort runs to its end, and nothing checks on the way.
  const CancelFlag* cancel;
};

}  // namespace qm
