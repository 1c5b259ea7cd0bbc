// How a merge of sorted runs is cut into stretches that merge side by side.
//
// The lines of all runs in merged order fall apart at a few lines, the
// splitters: stretch j holds, from each run, the lines that the merge puts
// at or after splitter j and before splitter j + 1, which lie one after the
// other in that run. Merging the stretches one after the other gives the
// lines of the whole merge. The order that places a line against a
// splitter is the merge's own made total: the key chain, then between equal
// lines the later run first, then within one run the place. So stretches
// hold about the bytes asked for, however many lines are equal.
//
// Splitters are picked among sampled lines, so that the stretches are of
// about the same size. Where a splitter falls in a run is found from the
// run's samples (places where lines start, noted while it was written): the
// last sample before the splitter, then line by line. The splitters are
// placed in blocks of consecutive ones, side by side in all runs, each
// block's first from a binary search of the samples. A run's places never
// go back from one splitter to the next, even for a comparison that is not
// transitive, so every line is in exactly one stretch; and the plan depends
// on the runs alone, never on the number of threads.
//
// Without sorting the runs are concatenated, and the stretches cut that
// concatenation at samples.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/run_merge.h"
#include "platform/file.h"
#include "platform/thread_pool.h"

namespace qm {

// A run as a merge reads it.
struct MergeInput {
  File file;  // open for reading
  std::uint64_t size;
  // Where some of its lines start, increasing, the first line's 0 first
  // (none for an empty run).
  std::span<const std::uint64_t> samples;
};

struct MergePlan {
  // bounds[j][r]: where stretch j starts in run r; the last row holds the
  // runs' sizes, where the last stretch ends.
  std::vector<std::vector<std::uint64_t>> bounds;

  std::size_t stretches() const { return bounds.size() - 1; }
};

// Cuts the merge of `runs` (in input order) into stretches of about
// `stretch_bytes`. With a pool the lines are read and compared on its
// threads (and `order` must not pump).
MergePlan PlanMerge(std::span<const MergeInput> runs, const RunLayout& layout,
                    const RunOrder& order, std::uint64_t stretch_bytes, ThreadPool* pool);

}  // namespace qm
