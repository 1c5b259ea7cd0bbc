// The order in which matching places the nodes of a chain.
//
// Each node's member link names the node placed after it; the first node of
// that order is the start node. Literals come first, then nodes of fixed
// width next to an already ordered node, then "?" nodes, "+" nodes and the
// rest, each rule taking the first node along the chain that fits it. Every
// node of the chain appears exactly once; alternatives never do.
#pragma once

#include "pattern/pattern_node.h"

namespace qm {

// Clears the matching state of `node` and its alternatives: nothing placed,
// nothing matched.
void ResetNode(PatternNode* node);
// Resets every node from `head` on.
void ResetChain(PatternNode* head);
// Sets the member links and the indexes of the chain and returns its start
// node, in time n log n for n nodes; leaves the chain reset.
PatternNode* ComputeOrder(PatternNode* head);

}  // namespace qm
