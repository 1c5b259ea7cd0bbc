// An unstable comparison sort for small references (an introsort: quicksort
// with a median-of-three pivot, heapsort below a depth limit, insertion sort
// for short ranges).
//
// Unlike std::sort it needs no strict weak order: every loop is bounded by
// the range itself, and each partition step leaves its pivot out of both
// halves, so it stays inside [first, last) and ends for any comparison that
// answers the same question the same way. The number-aware comparison of
// column texts is such a comparison: it is not always transitive.
#pragma once

#include <cstddef>
#include <utility>

namespace qm {
namespace detail {

constexpr std::ptrdiff_t kInsertionSortLimit = 16;

template <typename T, typename Less>
void InsertionSort(T* first, T* last, Less& less) {
  for (T* i = first + 1; i < last; ++i) {
    T value = *i;
    T* j = i;
    for (; j > first && less(value, *(j - 1)); --j) *j = *(j - 1);
    *j = value;
  }
}

template <typename T, typename Less>
void SiftDown(T* heap, std::size_t root, std::size_t size, Less& less) {
  T value = heap[root];
  for (;;) {
    std::size_t child = 2 * root + 1;
    if (child >= size) break;
    if (child + 1 < size && less(heap[child], heap[child + 1])) ++child;
    if (!less(value, heap[child])) break;
    heap[root] = heap[child];
    root = child;
  }
  heap[root] = value;
}

template <typename T, typename Less>
void HeapSort(T* first, T* last, Less& less) {
  const auto size = static_cast<std::size_t>(last - first);
  for (std::size_t i = size / 2; i-- > 0;) SiftDown(first, i, size, less);
  for (std::size_t end = size; end > 1; --end) {
    std::swap(first[0], first[end - 1]);
    SiftDown(first, 0, end - 1, less);
  }
}

// Partitions around the median of the first, middle and last element and
// returns where that pivot ends up.
template <typename T, typename Less>
T* Partition(T* first, T* last, Less& less) {
  T* middle = first + (last - first) / 2;
  T* back = last - 1;
  if (less(*middle, *first)) std::swap(*middle, *first);
  if (less(*back, *middle)) {
    std::swap(*back, *middle);
    if (less(*middle, *first)) std::swap(*middle, *first);
  }
  std::swap(*first, *middle);
  const T pivot = *first;
  T* i = first;
  T* j = last;
  for (;;) {
    while (less(*++i, pivot)) {
      if (i == back) break;
    }
    while (less(pivot, *--j)) {
      if (j == first) break;
    }
    if (i >= j) break;
    std::swap(*i, *j);
  }
  std::swap(*first, *j);
  return j;
}

template <typename T, typename Less>
void Introsort(T* first, T* last, int depth, Less& less) {
  while (last - first > kInsertionSortLimit) {
    if (depth-- == 0) {
      HeapSort(first, last, less);
      return;
    }
    T* pivot = Partition(first, last, less);
    // Recursing into the smaller side bounds the stack by log2 of the size.
    if (pivot - first < last - pivot) {
      Introsort(first, pivot, depth, less);
      first = pivot + 1;
    } else {
      Introsort(pivot + 1, last, depth, less);
      last = pivot;
    }
  }
  InsertionSort(first, last, less);
}

// How many partition steps a range of `size` may take before heapsort.
inline int DepthLimit(std::ptrdiff_t size) {
  int depth = 0;
  for (std::ptrdiff_t n = size; n > 1; n >>= 1) depth += 2;
  return depth;
}

}  // namespace detail

template <typename T, typename Less>
void SortReferences(T* first, T* last, Less less) {
  if (last - first < 2) return;
  detail::Introsort(first, last, detail::DepthLimit(last - first), less);
}

}  // namespace qm
