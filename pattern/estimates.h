// Size estimates of nodes, in bytes, that bound the search window and the
// placements around a node. They count repetitions at their maximum, so they
// can exceed any text; they saturate at INT32_MAX instead of overflowing.
#pragma once

#include <cstdint>
#include <vector>

#include "pattern/node_state.h"
#include "pattern/pattern_node.h"

namespace qm {

// The longest match the chain from `node` on can produce (E).
std::int32_t EstimateE(const PatternNode* node);
// What `node` takes in the current attempt (its matched length once placed,
// as `states` holds it by node index), with the nodes after it when
// `with_following` (F).
std::int32_t EstimateF(const PatternNode* node, const std::vector<NodeState>& states,
                       bool with_following);

}  // namespace qm
