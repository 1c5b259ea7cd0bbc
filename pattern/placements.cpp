/*
 * Answers questions about a chain either by walking it or, for a long chain, from sets and sums
 * that mirror the node states; the constructor makes that choice once. States change through At,
 * so the mirrors lag behind until Record is called for the node, and an indexed Reset undoes just
 * the recorded nodes.
 */
#include "pattern/placements.h"

#include <algorithm>
#include <limits>

#include "pattern/estimates.h"

namespace qm {

Placements::Placements(const PatternNode* head) : head_(head) {
  std::size_t size = 0;
  for (const PatternNode* node = head; node != nullptr; node = node->next.get()) ++size;
  states_.resize(size);
  indexed_ = size >= kIndexedFrom;
  if (indexed_) BuildIndex();
}

void Placements::BuildIndex() {
  nodes_.clear();
  unplaced_width_.clear();
  for (const PatternNode* node = head_; node != nullptr; node = node->next.get()) {
    nodes_.push_back(node);
    // Taken while every state is still reset, so the value can be put back whenever the node is
    // unplaced again.
    unplaced_width_.push_back(EstimateF(node, states_, false));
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
  const NodeState& state = states_[i];
  started_.Set(i, state.start >= 0);
  ended_.Set(i, state.end >= 0);
  not_empty_.Set(i, state.start != -2);
  // With start 5, widths_ takes a fresh estimate and unplaced_widths_ takes 0; with start -1 both
  // take the stored estimate.
  const bool unplaced = state.start == -1;
  widths_.Set(i, unplaced ? unplaced_width_[i] : EstimateF(&node, states_, false));
  unplaced_widths_.Set(i, unplaced ? unplaced_width_[i] : 0);
  // A node recorded twice is listed once, so the size of touched_ counts distinct nodes.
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
    states_[i].Reset();
    dirty_[i] = false;
    // Of 64 nodes, 5 touched (80 > 64) cause a rebuild and 4 do not. BuildSets leaves states_ and
    // dirty_ alone, so both are reset above in either case.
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
    // Placed nodes, those placed empty (-2) included, add nothing.
    if (At(*p).start == -1) sum += EstimateF(p, states_, false);
  }
  return sum;
}

// Estimate F saturates its running sum, which comes to the same as
// saturating the whole sum: no term is negative.
std::int32_t Placements::WidthFrom(const PatternNode& node) const {
  if (!indexed_) return EstimateF(&node, states_, true);
  const std::int64_t sum = widths_.From(Index(node));
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace qm
