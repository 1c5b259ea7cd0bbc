// The template part of run_merge.h: a binary heap of the runs whose current
// line is still to be written. The heap is kept by hand with loops bounded by
// its size, so a comparison that is not transitive cannot lead it astray.
#pragma once

#include <utility>

#include "engine/key_prefix.h"

namespace qm {

template <typename Compare, typename WriteLine>
void MergeRuns(const std::vector<std::string>& paths, char terminator, char quote, char delimiter,
               bool quoted_breaks, const SortKey* first_key, Compare compare, WriteLine write) {
  std::vector<std::unique_ptr<RunReader>> readers;
  readers.reserve(paths.size());
  for (const std::string& path : paths) {
    readers.push_back(
        std::make_unique<RunReader>(path, terminator, quote, delimiter, quoted_breaks, first_key));
  }
  if (first_key == nullptr) {
    for (auto& reader : readers) {
      while (reader->Next()) write(reader->record());
    }
    return;
  }
  // The smaller line first, and of equal lines the one from the later run.
  auto before = [&](std::size_t a, std::size_t b) {
    int result = PrefixOrder<true>(readers[a]->prefix(), readers[b]->prefix());
    if (result != 0) {
      if (!first_key->ascending) result = -result;
    } else {
      result = compare(readers[a]->record(), readers[b]->record());
    }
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
