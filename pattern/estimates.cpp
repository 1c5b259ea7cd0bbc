#include "pattern/estimates.h"

#include <algorithm>
#include <limits>

namespace qm {
namespace {

constexpr std::int64_t kSaturated = std::numeric_limits<std::int32_t>::max();

std::int64_t Width(const PatternNode* node) {
  return node->is_set != 0 ? node->max
                           : std::int64_t{node->max} * static_cast<std::int64_t>(node->text.size());
}

std::int64_t WidthE(const PatternNode* node) {
  const std::int64_t width = Width(node);
  return node->is_set == 0 && node->max < 3 ? width + static_cast<std::int64_t>(node->text.size())
                                            : width;
}

std::int64_t WidthF(const PatternNode* node) {
  return node->start != -1 ? static_cast<std::int64_t>(node->matched.size()) : Width(node);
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

std::int32_t EstimateF(const PatternNode* node, bool with_following) {
  std::int64_t total = std::min(WithAlternatives(node, WidthF), kSaturated);
  if (with_following) {
    for (node = node->next.get(); node != nullptr; node = node->next.get()) {
      total = std::min(total + WithAlternatives(node, WidthF), kSaturated);
    }
  }
  return static_cast<std::int32_t>(total);
}

}  // namespace qm
