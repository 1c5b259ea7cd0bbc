// The order in which matching places the nodes of a chain.
//
// The order lists every node of the chain exactly once (alternatives never);
// its first node is the start node. Literals come first, then nodes of fixed
// width next to an already ordered node, then "?" nodes, "+" nodes and the
// rest, each rule taking the first node along the chain that fits it.
#pragma once

#include <vector>

#include "pattern/pattern_node.h"

namespace qm {

// Numbers the chain's nodes along next and returns them in matching order,
// in time n log n for n nodes. With `open_head` a head "^" is ordered in its
// start-of-text form (as a "*" that may match nothing) instead of as the "?"
// it compiled to.
std::vector<const PatternNode*> ComputeOrder(PatternNode* head, bool open_head);

}  // namespace qm
