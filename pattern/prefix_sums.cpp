/*
 * Fills the Fenwick tree in a single pass over the values.
 */
#include "pattern/prefix_sums.h"

namespace qm {

void PrefixSums::Assign(const std::vector<std::int64_t>& values) {
  values_ = values;
  tree_.assign(values.size() + 1, 0);
  total_ = 0;
  for (std::size_t j = 1; j < tree_.size(); ++j) {
    tree_[j] += values[j - 1];
    total_ += values[j - 1];
    const std::size_t parent = j + LowBit(j);
    // Entry j is complete by now, so it can be passed up: 6 adds to 8.
    if (parent < tree_.size()) tree_[parent] += tree_[j];
  }
}

}  // namespace qm
