#include "engine/merge_plan.h"

#include <algorithm>
#include <memory>

#include "engine/parallel_sort.h"
#include "engine/reference_sort.h"

namespace qm {
namespace {

// The most candidates a plan reads back, a few megabytes with their lines
// whatever the size of the runs: with many runs of a small buffer, a
// stretch's size divided among them would make one of nearly every line.
constexpr std::uint64_t kMostCandidates = 16384;

// Lines read back by one task of a pool, and splitters placed in one run
// by one: enough that handing the task out costs little beside it. They
// never depend on the number of threads, and so neither does the plan.
constexpr std::size_t kLinesPerTask = 512;
constexpr std::size_t kSplittersPerTask = 64;

// A sampled line, read back, that may become a splitter. `weight`: the
// bytes of its run from it to the next candidate of that run.
struct Candidate {
  std::size_t run;
  std::uint64_t offset;
  std::uint64_t weight;
  std::unique_ptr<RunLine> line;
};

// Calls task(first, last) for the blocks [first, last) of `block` of
// [0, count), on the pool's threads when there is one.
template <typename Task>
void ForEachBlock(ThreadPool* pool, std::size_t count, std::size_t block, Task task) {
  if (pool == nullptr) {
    for (std::size_t first = 0; first < count; first += block) {
      task(first, std::min(count, first + block));
    }
    return;
  }
  TaskGroup group(*pool);
  for (std::size_t first = 0; first < count; first += block) {
    group.Run([&task, first, last = std::min(count, first + block)] { task(first, last); });
  }
  group.Wait();
}

// Whether `line`, from run `run`, goes before the splitter `splitter` of
// another run in the merge.
template <typename Line>
bool Before(const Line& line, std::size_t run, const Candidate& splitter, const RunOrder& order) {
  const int result = order(line, *splitter.line);
  return result != 0 ? result < 0 : run > splitter.run;
}

MergePlan WholeRuns(std::span<const MergeInput> runs) {
  MergePlan plan;
  plan.bounds.emplace_back(runs.size(), 0);
  plan.bounds.emplace_back();
  for (const MergeInput& run : runs) plan.bounds.back().push_back(run.size);
  return plan;
}

// Stretches of the runs one after the other, cut at samples.
MergePlan Concatenation(std::span<const MergeInput> runs, std::uint64_t stretch_bytes) {
  MergePlan plan = WholeRuns(runs);
  std::vector<std::uint64_t> end = plan.bounds.back();
  plan.bounds.pop_back();
  std::uint64_t last_cut = 0;
  std::uint64_t before_run = 0;  // the bytes of the runs before this one
  for (std::size_t r = 0; r < runs.size(); ++r) {
    for (const std::uint64_t sample : runs[r].samples) {
      if (before_run + sample - last_cut < stretch_bytes || before_run + sample == 0) continue;
      std::vector<std::uint64_t> row(runs.size(), 0);
      for (std::size_t i = 0; i < r; ++i) row[i] = runs[i].size;
      row[r] = sample;
      plan.bounds.push_back(std::move(row));
      last_cut = before_run + sample;
    }
    before_run += runs[r].size;
  }
  plan.bounds.push_back(std::move(end));
  return plan;
}

// The samples of each run at least `spacing` bytes apart, read back. A
// stretch ends up to one candidate's weight away from its size in each run.
std::vector<Candidate> ReadCandidates(std::span<const MergeInput> runs, const RunLayout& layout,
                                      std::uint64_t spacing, ThreadPool* pool) {
  std::vector<Candidate> candidates;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::size_t first = candidates.size();
    for (const std::uint64_t sample : runs[r].samples) {
      if (candidates.size() > first && sample - candidates.back().offset < spacing) continue;
      if (candidates.size() > first) candidates.back().weight = sample - candidates.back().offset;
      candidates.push_back({r, sample, runs[r].size - sample, nullptr});
    }
  }
  ForEachBlock(pool, candidates.size(), kLinesPerTask, [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
      const MergeInput& run = runs[candidates[i].run];
      candidates[i].line =
          std::make_unique<RunLine>(run.file, candidates[i].offset, run.size, layout);
    }
  });
  return candidates;
}

// The splitters among the candidates: every one that starts a stretch of
// at least `stretch_bytes` after the one before, in merged order.
std::vector<Candidate> PickSplitters(std::vector<Candidate> candidates, const RunOrder& order,
                                     std::uint64_t stretch_bytes, ThreadPool* pool) {
  std::vector<std::size_t> sorted(candidates.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
  const auto less = [&](std::size_t a, std::size_t b) {
    const Candidate& left = candidates[a];
    const Candidate& right = candidates[b];
    const int result = order(*left.line, *right.line);
    if (result != 0) return result < 0;
    if (left.run != right.run) return left.run > right.run;
    return left.offset < right.offset;
  };
  if (pool != nullptr) {
    SortReferences(sorted.data(), sorted.data() + sorted.size(), less, *pool);
  } else {
    SortReferences(sorted.data(), sorted.data() + sorted.size(), less);
  }
  std::vector<Candidate> splitters;
  std::uint64_t bytes = 0;
  for (const std::size_t i : sorted) {
    if (bytes >= stretch_bytes) {
      splitters.push_back(std::move(candidates[i]));
      bytes = 0;
    }
    bytes += candidates[i].weight;
  }
  return splitters;
}

// The last sample of `run` (its index) whose line goes before `splitter`,
// or the first: a binary search, which for an order that is not transitive
// still ends at a sample whose next one does not go before.
std::size_t LastSampleBefore(const MergeInput& run, std::size_t r, const Candidate& splitter,
                             const RunLayout& layout, const RunOrder& order) {
  std::size_t low = 0;                    // the first, or a sample before the splitter
  std::size_t high = run.samples.size();  // the end, or a sample not before it
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    const RunLine line(run.file, run.samples[middle], run.size, layout);
    (Before(line, r, splitter, order) ? low : high) = middle;
  }
  return low;
}

// Where splitters[first, last) fall in run `r`, into column r of
// bounds[first + 1, last + 1): the last sample before the first of them,
// then from one place to the next, line by line.
void PlaceSplitters(const MergeInput& run, std::size_t r, std::span<const Candidate> splitters,
                    std::size_t first, std::size_t last, const RunLayout& layout,
                    const RunOrder& order, MergePlan& plan) {
  const std::span<const std::uint64_t> samples = run.samples;
  std::uint64_t placed = 0;
  // The sample known to go before the splitter, or the first.
  std::size_t before = LastSampleBefore(run, r, splitters[first], layout, order);
  std::unique_ptr<RunLine> next;  // the line at samples[before + 1], once read
  for (std::size_t j = first; j < last; ++j) {
    const Candidate& splitter = splitters[j];
    std::uint64_t place = splitter.offset;
    if (splitter.run != r) {
      while (before + 1 < samples.size()) {
        if (!next) {
          next = std::make_unique<RunLine>(run.file, samples[before + 1], run.size, layout);
        }
        if (!Before(*next, r, splitter, order)) break;
        ++before;
        next.reset();
      }
      place = std::max(samples.empty() ? 0 : samples[before], placed);
      const std::uint64_t end = before + 1 < samples.size() ? samples[before + 1] : run.size;
      RunReader line(run.file, place, end, layout);
      while (line.Next() && Before(line, r, splitter, order)) place = line.position();
    }
    placed = std::max(place, placed);
    plan.bounds[j + 1][r] = placed;
  }
}

// Where each splitter falls in each run. The blocks of splitters are placed
// apart; a run's places are then made never to go back from one splitter
// to the next, which only an order that is not transitive would need.
void PlaceAllSplitters(std::span<const MergeInput> runs, std::span<const Candidate> splitters,
                       const RunLayout& layout, const RunOrder& order, ThreadPool* pool,
                       MergePlan& plan) {
  const std::size_t blocks = (splitters.size() + kSplittersPerTask - 1) / kSplittersPerTask;
  ForEachBlock(pool, runs.size() * blocks, 1, [&](std::size_t task, std::size_t) {
    const std::size_t first = task % blocks * kSplittersPerTask;
    const std::size_t r = task / blocks;
    PlaceSplitters(runs[r], r, splitters, first,
                   std::min(splitters.size(), first + kSplittersPerTask), layout, order, plan);
  });
  for (std::size_t j = 1; j < splitters.size(); ++j) {
    for (std::size_t r = 0; r < runs.size(); ++r) {
      plan.bounds[j + 1][r] = std::max(plan.bounds[j + 1][r], plan.bounds[j][r]);
    }
  }
}

}  // namespace

MergePlan PlanMerge(std::span<const MergeInput> runs, const RunLayout& layout,
                    const RunOrder& order, std::uint64_t stretch_bytes, ThreadPool* pool) {
  std::uint64_t total = 0;
  for (const MergeInput& run : runs) total += run.size;
  stretch_bytes = std::max<std::uint64_t>(1, stretch_bytes);
  if (total <= stretch_bytes) return WholeRuns(runs);
  if (!order.sorting()) return Concatenation(runs, stretch_bytes);

  // Candidates a stretch's size apart over all runs: a stretch holds at
  // most about twice the bytes asked for, unless that would take more than
  // kMostCandidates, whose spacing then bounds a stretch's excess instead.
  const std::uint64_t spacing = std::max(stretch_bytes / runs.size(), total / kMostCandidates);
  const std::vector<Candidate> splitters =
      PickSplitters(ReadCandidates(runs, layout, spacing, pool), order, stretch_bytes, pool);
  MergePlan plan = WholeRuns(runs);
  plan.bounds.insert(plan.bounds.begin() + 1, splitters.size(),
                     std::vector<std::uint64_t>(runs.size(), 0));
  if (!splitters.empty()) PlaceAllSplitters(runs, splitters, layout, order, pool, plan);
  return plan;
}

}  // namespace qm
