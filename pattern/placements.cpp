#include "pattern/placements.h"

#include <algorithm>
#include <limits>

#include "pattern/estimates.h"

namespace qm {

void Placements::Attach(PatternNode* head) {
  if (head == head_) return;
  head_ = head;
  ResetChain(head);
  std::size_t size = 0;
  for (const PatternNode* node = head; node != nullptr && size < kIndexedFrom;
       node = node->next.get()) {
    ++size;
  }
  indexed_ = size == kIndexedFrom;
  if (indexed_) BuildIndex();
}

void Placements::BuildIndex() {
  nodes_.clear();
  unplaced_width_.clear();
  for (PatternNode* node = head_; node != nullptr; node = node->next.get()) {
    nodes_.push_back(node);
    unplaced_width_.push_back(EstimateF(node, false));
  }
  const std::size_t size = nodes_.size();
  dirty_.assign(size, false);
  touched_.clear();
  BuildSets();
}

void Placements::BuildSets() {
  const std::size_t size = nodes_.size();
  started_.Assign(size, false);
  ended_.Assign(size, false);
  not_empty_.Assign(size, true);
  widths_.Assign(unplaced_width_);
  unplaced_widths_.Assign(unplaced_width_);
}

void Placements::RecordIndexed(const PatternNode& node) {
  const std::size_t i = Index(node);
  started_.Set(i, node.start >= 0);
  ended_.Set(i, node.end >= 0);
  not_empty_.Set(i, node.start != -2);
  const bool unplaced = node.start == -1;
  widths_.Set(i, unplaced ? unplaced_width_[i] : EstimateF(&node, false));
  unplaced_widths_.Set(i, unplaced ? unplaced_width_[i] : 0);
  if (!dirty_[i]) {
    dirty_[i] = true;
    touched_.push_back(i);
  }
}

void Placements::ResetIndexed() {
  // Undoing a node costs log n in the sums; once an attempt has touched more
  // than about one node in log n, building the index again costs less.
  const bool rebuild = touched_.size() * kRebuildShare > nodes_.size();
  for (const std::size_t i : touched_) {
    ResetNode(nodes_[i]);
    dirty_[i] = false;
    if (rebuild) continue;
    started_.Erase(i);
    ended_.Erase(i);
    not_empty_.Insert(i);
    widths_.Set(i, unplaced_width_[i]);
    unplaced_widths_.Set(i, unplaced_width_[i]);
  }
  touched_.clear();
  if (rebuild) BuildSets();
}

std::int64_t Placements::UnplacedWidthBefore(const PatternNode& node) const {
  if (indexed_) return unplaced_widths_.Before(Index(node));
  std::int64_t sum = 0;
  for (const PatternNode* p = node.prev; p != nullptr; p = p->prev) {
    if (p->start == -1) sum += EstimateF(p, false);
  }
  return sum;
}

// Estimate F saturates its running sum, which comes to the same as
// saturating the whole sum: no term is negative.
std::int32_t Placements::WidthFrom(const PatternNode& node) const {
  if (!indexed_) return EstimateF(&node, true);
  const std::int64_t sum = widths_.From(Index(node));
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace qm
