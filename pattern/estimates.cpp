/*
 * Adds up byte widths along a chain of nodes, taking for each node the widest of itself and its
 * alternatives. EstimateE works from the pattern alone, while EstimateF uses the matched length of
 * nodes already placed. Sums are formed in 64 bits and capped after each addition, so the final
 * cast to 32 bits loses nothing.
 */
#include "pattern/estimates.h"

#include <algorithm>
#include <limits>

namespace qm {
namespace {

constexpr std::int64_t kSaturated = std::numeric_limits<std::int32_t>::max();

std::int64_t Width(const PatternNode* node) {
  // One repetition of a set is one byte, while one of a literal is its whole text: "abc" with max
  // 2 gives 6.
  return node->is_set != 0 ? node->max
                           : std::int64_t{node->max} * static_cast<std::int64_t>(node->text.size());
}

std::int64_t WidthE(const PatternNode* node) {
  const std::int64_t width = Width(node);
  // A literal repeated fewer than three times is counted once more: "abc" gives 6 for max 1 and 9
  // for both max 2 and max 3.
  return node->is_set == 0 && node->max < 3 ? width + static_cast<std::int64_t>(node->text.size())
                                            : width;
}

// An alternative has no state of its own: it counts as not placed.
std::int64_t WidthF(const PatternNode* node, const NodeState* state) {
  // A node placed empty has start -2, so it counts with its matched length and not its maximum.
  return state != nullptr && state->start != -1 ? std::int64_t{state->matched.size()} : Width(node);
}

// The node's own estimate, or the largest of its alternatives' when that is
// larger (an alternative is a single node).
template <typename Estimate>
std::int64_t WithAlternatives(const PatternNode* node, Estimate estimate) {
  std::int64_t value = estimate(node);
  for (const PatternNode* a = node->alt.get(); a != nullptr; a = a->alt.get()) {
    value = std::max(value, estimate(a));
  }
  return value;
}

}  // namespace

std::int32_t EstimateE(const PatternNode* node) {
  std::int64_t total = 0;
  for (; node != nullptr; node = node->next.get()) {
    total = std::min(total + WithAlternatives(node, WidthE), kSaturated);
  }
  return static_cast<std::int32_t>(total);
}

std::int32_t EstimateF(const PatternNode* node, const std::vector<NodeState>& states,
                       bool with_following) {
  const auto estimate = [&states](const PatternNode* n) {
    std::int64_t value = WidthF(n, &states[static_cast<std::size_t>(n->index)]);
    for (const PatternNode* a = n->alt.get(); a != nullptr; a = a->alt.get()) {
      value = std::max(value, WidthF(a, nullptr));
    }
    return value;
  };
  // The node is read before any null check, so it must exist; EstimateE takes null and returns 0.
  std::int64_t total = std::min(estimate(node), kSaturated);
  if (with_following) {
    for (node = node->next.get(); node != nullptr; node = node->next.get()) {
      total = std::min(total + estimate(node), kSaturated);
    }
  }
  return static_cast<std::int32_t>(total);
}

}  // namespace qm
