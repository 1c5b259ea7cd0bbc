// Where the nodes of one chain stand in the current attempt: each node's
// NodeState, by node index, and what placing a node asks about the nodes
// around it (the nearest placed one on either side, the estimates of the
// unplaced ones before it and of all after it). The chain itself is only
// read, so any number of Placements can follow the same compiled chain.
//
// A short chain answers by walking from the node: a few steps cost less than
// keeping an index. A long chain (kIndexedFrom nodes or more) keeps one, by
// node index (position along the chain), so that an attempt costs about
// n log n for n nodes instead of n²: three sets mirror start and end, started
// (start >= 0), ended (end >= 0) and not empty (start != -2), and two sums
// hold each node's estimate F alone, and that estimate for the unplaced
// nodes (start -1) with 0 for the others. The index is exact after
// Record(node) for every node whose placement changed, and after Reset.
//
// An indexed chain keeps its recorded nodes in touched_ (dirty_ marks them).
// Every node whose state is not reset is among them: only placing changes
// that state, and what else changes it in an attempt (moving the window past
// the start node, taking anchors out of a match) changes placed nodes. So
// resetting the touched nodes resets the chain, at the cost of what the
// attempt placed instead of the whole chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pattern/index_set.h"
#include "pattern/node_state.h"
#include "pattern/pattern_node.h"
#include "pattern/prefix_sums.h"

namespace qm {

class Placements {
 public:
  static constexpr std::size_t kIndexedFrom = 32;

  // Follows the chain from `head` (null: no chain), whose indexes
  // ComputeOrder numbered, with every node reset.
  explicit Placements(const PatternNode* head);

  NodeState& At(const PatternNode& node) { return states_[Index(node)]; }
  const NodeState& At(const PatternNode& node) const { return states_[Index(node)]; }
  const std::vector<NodeState>& states() const { return states_; }

  // Takes in the start, end and matched text of `node` as they are now.
  void Record(const PatternNode& node) {
    if (indexed_) RecordIndexed(node);
  }
  // Resets the chain.
  void Reset() {
    if (indexed_) {
      ResetIndexed();
    } else {
      for (NodeState& state : states_) state.Reset();
    }
  }

  // The nearest node before `node` that ends at an offset, or null.
  const PatternNode* EndedBefore(const PatternNode& node) const {
    if (indexed_) return At(ended_.Before(Index(node)));
    const PatternNode* p = node.prev;
    while (p != nullptr && At(*p).end < 0) p = p->prev;
    return p;
  }
  // The nearest node after `node` that starts at an offset, or null.
  const PatternNode* StartedAfter(const PatternNode& node) const {
    if (indexed_) return At(started_.After(Index(node)));
    const PatternNode* n = node.next.get();
    while (n != nullptr && At(*n).start < 0) n = n->next.get();
    return n;
  }
  // The nearest node before `node` that is not placed empty, or null.
  const PatternNode* NotEmptyBefore(const PatternNode& node) const {
    if (indexed_) return At(not_empty_.Before(Index(node)));
    const PatternNode* p = node.prev;
    while (p != nullptr && At(*p).start == -2) p = p->prev;
    return p;
  }
  // The sum of estimate F over the unplaced nodes before `node`.
  std::int64_t UnplacedWidthBefore(const PatternNode& node) const;
  // Estimate F of `node` with the nodes after it.
  std::int32_t WidthFrom(const PatternNode& node) const;

 private:
  // An attempt that touched more than one node in kRebuildShare is reset by
  // building the sets and sums again.
  static constexpr std::size_t kRebuildShare = 16;

  void BuildIndex();
  // Sets and sums of a chain with no node placed.
  void BuildSets();
  void RecordIndexed(const PatternNode& node);
  void ResetIndexed();
  static std::size_t Index(const PatternNode& node) { return static_cast<std::size_t>(node.index); }
  const PatternNode* At(std::size_t i) const { return i == IndexSet::kNone ? nullptr : nodes_[i]; }

  const PatternNode* head_ = nullptr;
  std::vector<NodeState> states_;
  bool indexed_ = false;
  // The index, for an indexed chain only.
  std::vector<const PatternNode*> nodes_;
  // Each node's estimate F while it is not placed.
  std::vector<std::int64_t> unplaced_width_;
  std::vector<bool> dirty_;
  std::vector<std::size_t> touched_;
  IndexSet started_;
  IndexSet ended_;
  IndexSet not_empty_;
  PrefixSums widths_;
  PrefixSums unplaced_widths_;
};

}  // namespace qm
