#include "pattern/match_order.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <queue>
#include <vector>

namespace qm {
namespace {

// Picks the nodes of one chain in matching order. Each rule's candidates are
// kept in chain order, so a pick takes the first that is not ordered yet
// instead of walking the chain again: the literals and the "?", "+" and
// other nodes each through a cursor that only moves forward (ordering never
// ends), the fixed-width nodes beside an ordered one in a heap that each
// ordering feeds with the node's neighbours. Indexes count along next.
class OrderPicker {
 public:
  OrderPicker(PatternNode* head, bool open_head) {
    for (PatternNode* node = head; node != nullptr; node = node->next.get()) {
      const auto index = nodes_.size();
      nodes_.push_back(node);
      const char op = open_head && node == head && node->written_op == '^' ? '*' : node->op;
      if (op == 0) literals_.push_back(index);
      if (op == '?') singles_.push_back(index);
      if (op == '+') repeats_.push_back(index);
      all_.push_back(index);
    }
    ordered_.assign(nodes_.size(), false);
  }

  // The node the next rule picks, now ordered, or null when all are.
  PatternNode* Next() {
    std::size_t index = Fixed();
    for (Cursor* rule : {&singles_, &repeats_, &all_}) {
      if (index != kNone) break;
      index = rule->First(ordered_);
    }
    if (index == kNone) return nullptr;
    Order(index);
    return nodes_[index];
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct Cursor {
    std::vector<std::size_t> indexes;
    std::size_t at = 0;

    void push_back(std::size_t index) { indexes.push_back(index); }
    std::size_t First(const std::vector<bool>& ordered) {
      while (at < indexes.size() && ordered[indexes[at]]) ++at;
      return at < indexes.size() ? indexes[at] : kNone;
    }
  };

  // Rule 1: the first literal, or fixed-width node next to an ordered one.
  std::size_t Fixed() {
    while (!beside_ordered_.empty() && ordered_[beside_ordered_.top()]) beside_ordered_.pop();
    const std::size_t literal = literals_.First(ordered_);
    if (beside_ordered_.empty()) return literal;
    return std::min(literal, beside_ordered_.top());
  }

  void Order(std::size_t index) {
    ordered_[index] = true;
    if (index > 0) Offer(index - 1);
    if (index + 1 < nodes_.size()) Offer(index + 1);
  }

  void Offer(std::size_t index) {
    const PatternNode* node = nodes_[index];
    if (!ordered_[index] && node->min == node->max) beside_ordered_.push(index);
  }

  std::vector<PatternNode*> nodes_;
  std::vector<bool> ordered_;
  Cursor literals_;
  Cursor singles_;
  Cursor repeats_;
  Cursor all_;
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> beside_ordered_;
};

}  // namespace

std::vector<const PatternNode*> ComputeOrder(PatternNode* head, bool open_head) {
  std::int32_t index = 0;
  for (PatternNode* node = head; node != nullptr; node = node->next.get()) node->index = index++;
  OrderPicker picker(head, open_head);
  std::vector<const PatternNode*> order;
  order.reserve(static_cast<std::size_t>(index));
  for (PatternNode* node = picker.Next(); node != nullptr; node = picker.Next()) {
    order.push_back(node);
  }
  return order;
}

}  // namespace qm
