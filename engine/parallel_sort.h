// The introsort of reference_sort.h with its ranges spread over a thread
// pool.
//
// Each range above kParallelSortGrain is partitioned by the caller of that
// range; its smaller side becomes a task of the group and its larger side
// the next round of the same loop. Every range goes through exactly the
// steps SortReferences takes for it (the same pivot, the same depth left),
// only on some thread, and the ranges never overlap: the result is the one
// SortReferences gives, for any answers of the comparison, whatever the
// number of threads. Nothing is allocated beyond one task per such range.
#pragma once

#include <cstddef>

#include "engine/reference_sort.h"
#include "platform/thread_pool.h"

namespace qm {
namespace detail {

// Ranges of at most this many references are sorted by one task: a few
// milliseconds of comparisons against a few microseconds of handing over.
constexpr std::ptrdiff_t kParallelSortGrain = 8192;

template <typename T, typename Less>
void ParallelIntrosort(T* first, T* last, int depth, const Less& less, TaskGroup& group) {
  while (last - first > kParallelSortGrain) {
    if (depth-- == 0) {
      HeapSort(first, last, less);
      return;
    }
    T* pivot = Partition(first, last, less);
    T* small_first = first;
    T* small_last = pivot;
    if (pivot - first < last - pivot) {
      first = pivot + 1;
    } else {
      small_first = pivot + 1;
      small_last = last;
      last = pivot;
    }
    group.Run(
        [=, &less, &group] { ParallelIntrosort(small_first, small_last, depth, less, group); });
  }
  Introsort(first, last, depth, less);
}

}  // namespace detail

// Sorts as SortReferences does, on the threads of `pool`; `less` is called
// from several threads at once.
template <typename T, typename Less>
void SortReferences(T* first, T* last, const Less& less, ThreadPool& pool) {
  if (last - first < 2) return;
  TaskGroup group(pool);
  detail::ParallelIntrosort(first, last, detail::DepthLimit(last - first), less, group);
  group.Wait();
}

}  // namespace qm
