// The template part of run_merge.h: a binary heap of the runs whose current
// line is still to be written. The heap is kept by hand with loops bounded by
// its size, so a comparison that is not transitive cannot lead it astray.
#pragma once

#include <utility>

namespace qm {

template <typename WriteLine>
void MergeRuns(std::vector<std::unique_ptr<RunReader>>& readers, const RunOrder& order,
               WriteLine write) {
  if (!order.sorting()) {
    for (auto& reader : readers) {
      while (reader->Next()) write(reader->record());
    }
    return;
  }
  // The smaller line first, and of equal lines the one from the later run.
  auto before = [&](std::size_t a, std::size_t b) {
    const int result = order(*readers[a], *readers[b]);
    return result < 0 || (result == 0 && a > b);
  };
  std::vector<std::size_t> heap;
  auto sift_down = [&](std::size_t i) {
    for (;;) {
      const std::size_t left = 2 * i + 1;
      if (left >= heap.size()) return;
      std::size_t first = left;
      if (left + 1 < heap.size() && before(heap[left + 1], heap[left])) first = left + 1;
      if (!before(heap[first], heap[i])) return;
      std::swap(heap[first], heap[i]);
      i = first;
    }
  };
  for (std::size_t i = 0; i < readers.size(); ++i) {
    if (readers[i]->Next()) heap.push_back(i);
  }
  for (std::size_t i = heap.size() / 2; i-- > 0;) sift_down(i);
  while (!heap.empty()) {
    write(readers[heap[0]]->record());
    if (!readers[heap[0]]->Next()) {
      heap[0] = heap.back();
      heap.pop_back();
    }
    if (!heap.empty()) sift_down(0);
  }
}

}  // namespace qm
