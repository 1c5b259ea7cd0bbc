// Placing the nodes of a chain, one at a time in matching order.
//
// A node is placed against its neighbours: backward (ending right in front of
// its next node) when that one is placed already and its previous one is not,
// otherwise forward, trying each start offset in turn. Repetition is greedy and
// never gives back what it took; a node whose repetitions fall outside
// [min, max] stays unplaced. Each placed node hands its member (the next node
// in matching order) the bounds [lo, hi) to search in; -1 means no bound.
// Each node placed is recorded in the attempt's Placements, which answer
// what a placement asks about the placed nodes around it; the window is the
// one of the Find that places them.
#pragma once

#include <cstdint>
#include <vector>

#include "pattern/match_text.h"
#include "pattern/pattern_node.h"
#include "pattern/placements.h"

namespace qm {

// Just after the nearest placed node before `node`, or the window's low end.
std::int32_t PreviousEnd(const Placements& placed, const PatternNode& node,
                         const SearchWindow& window);
// The start of the nearest node after `node` placed at an offset, or the
// window's high end.
std::int32_t NextStart(const Placements& placed, const PatternNode& node,
                       const SearchWindow& window);

// Places the nodes of `order` one after the other; false as soon as one of
// them cannot be placed (or leaves a gap to its placed next node).
bool MatchChain(const std::vector<const PatternNode*>& order, const MatchText& t,
                Placements& placed, SearchWindow& window);

}  // namespace qm
