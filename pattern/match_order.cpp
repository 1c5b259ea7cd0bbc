#include "pattern/match_order.h"

namespace qm {
namespace {

bool Marked(const PatternNode* node) {
  return node != nullptr && node->start != -1;
}

bool FixedNextToMarked(const PatternNode* node) {
  return node->op == 0 ||
         (node->min == node->max && (Marked(node->prev) || Marked(node->next.get())));
}

}  // namespace

void ResetChain(PatternNode* head) {
  for (PatternNode* node = head; node != nullptr; node = node->next.get()) {
    for (PatternNode* n = node; n != nullptr; n = n->alt.get()) {
      n->count = 0;
      n->matched.clear();
      n->start = n->end = -1;
    }
  }
}

PatternNode* PickNext(PatternNode* head) {
  for (int rule = 1; rule <= 4; ++rule) {
    for (PatternNode* node = head; node != nullptr; node = node->next.get()) {
      if (node->start != -1) continue;
      if ((rule == 1 && FixedNextToMarked(node)) || (rule == 2 && node->op == '?') ||
          (rule == 3 && node->op == '+') || rule == 4) {
        return node;
      }
    }
  }
  return nullptr;
}

PatternNode* ComputeOrder(PatternNode* head) {
  ResetChain(head);
  PatternNode* first = PickNext(head);
  for (PatternNode* node = first; node != nullptr;) {
    node->start = node->end = 0;
    node->member = PickNext(head);
    node = node->member;
  }
  ResetChain(head);
  return first;
}

}  // namespace qm
