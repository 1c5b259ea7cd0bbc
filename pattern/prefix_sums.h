// Values at indexes 0 .. size - 1 whose sums before an index are asked for
// while single values change: a Fenwick tree. tree_[j] (1-based) holds the
// sum of the values at the lowbit(j) indexes ending at index j - 1, so a
// change and a sum each visit log2 of the size entries. values_ keeps each
// value so that a change can be given as the new value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

class PrefixSums {
 public:
  // Starts again from `values`, in time linear in their number.
  void Assign(const std::vector<std::int64_t>& values);
  void Set(std::size_t i, std::int64_t value) {
    const std::int64_t delta = value - values_[i];
    if (delta == 0) return;
    values_[i] = value;
    total_ += delta;
    for (std::size_t j = i + 1; j < tree_.size(); j += LowBit(j)) tree_[j] += delta;
  }

  // The sum of the values at the indexes below `i`.
  std::int64_t Before(std::size_t i) const {
    std::int64_t sum = 0;
    for (std::size_t j = i; j > 0; j -= LowBit(j)) sum += tree_[j];
    return sum;
  }

  // The sum of the values at `i` and above.
  std::int64_t From(std::size_t i) const { return total_ - Before(i); }

 private:
  static std::size_t LowBit(std::size_t j) { return j & (~j + 1); }

  std::vector<std::int64_t> tree_;
  std::vector<std::int64_t> values_;
  std::int64_t total_ = 0;
};

}  // namespace qm
