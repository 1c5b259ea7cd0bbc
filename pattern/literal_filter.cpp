/*
 * Rules out a search early when a literal that each match must contain does not start at or after
 * the search offset. MayMatch remembers the last occurrence of each literal as an offset in the
 * whole text, so later searches further along the same text only compare numbers. SameWalk decides
 * whether those offsets still hold, and StartWalk discards them otherwise.
 */
#include "pattern/literal_filter.h"

#include "pattern/element_match.h"

namespace qm {
namespace {

// A node with alternatives or a minimum of 0 can be missing from a match, so its text proves
// nothing.
bool IsRequired(const PatternNode& node) {
  return node.is_set == 0 && node.alt == nullptr && node.min >= 1 && !node.text.empty();
}

// Entry j is the length of the longest proper prefix that also ends at j: "abab" gives 0, 0, 1, 2.
std::vector<std::int32_t> FailureTable(const std::string& text) {
  std::vector<std::int32_t> failure(text.size(), 0);
  std::int32_t k = 0;
  for (std::size_t j = 1; j < text.size(); ++j) {
    while (k > 0 && text[j] != text[k]) k = failure[k - 1];
    if (text[j] == text[k]) ++k;
    failure[j] = k;
  }
  return failure;
}

std::uintptr_t Address(const unsigned char* p) {
  return reinterpret_cast<std::uintptr_t>(p);
}

}  // namespace

bool LiteralFilter::SameWalk(const PatternNode* head, const MatchText& t,
                             std::int32_t text_offset) const {
  // Offsets may not go back within a walk, because a literal was searched only from the offset of
  // that time on and an earlier occurrence would be unknown.
  return text_offset > 0 && text_offset >= offset_ && head == head_ &&
         Address(t.data) - static_cast<std::uintptr_t>(text_offset) == text_start_ &&
         Address(t.data) + static_cast<std::uintptr_t>(t.real_length) == text_end_ &&
         t.length - t.real_length == virtual_bytes_ && t.fold_case == fold_case_;
}

void LiteralFilter::StartWalk(const PatternNode* head) {
  if (head != head_) {
    literals_.clear();
    for (const PatternNode* node = head; node != nullptr; node = node->next.get()) {
      if (!IsRequired(*node)) continue;
      std::string reversed(node->text.rbegin(), node->text.rend());
      std::vector<std::int32_t> failure = FailureTable(reversed);
      literals_.push_back({std::move(reversed), std::move(failure)});
    }
    head_ = head;
  }
  // With the same head the literals and their tables are kept, and just the remembered positions
  // are dropped.
  for (Literal& literal : literals_) literal.searched = false;
}

bool LiteralFilter::MayMatch(const PatternNode* head, const MatchText& t,
                             std::int32_t text_offset) {
  if (!SameWalk(head, t, text_offset)) StartWalk(head);
  text_start_ = Address(t.data) - static_cast<std::uintptr_t>(text_offset);
  text_end_ = Address(t.data) + static_cast<std::uintptr_t>(t.real_length);
  virtual_bytes_ = t.length - t.real_length;
  fold_case_ = t.fold_case;
  offset_ = text_offset;
  for (Literal& literal : literals_) {
    // Literals are searched on demand: the first one that fails ends the loop, leaving those after
    // it unsearched.
    if (!literal.searched) {
      const std::int32_t at = SearchLast(literal, t);
      literal.last = at < 0 ? kNone : std::int64_t{text_offset} + at;
      literal.searched = true;
    }
    // A literal last starting at 40 passes for offset 40 and fails for 41.
    if (literal.last < text_offset) return false;
  }
  return true;
}

// The offset of `t` where the last occurrence of the literal starts, its
// bytes folded; -1 when there is none. Scans backward from the end.
std::int32_t LiteralFilter::SearchLast(const Literal& literal, const MatchText& t) {
  const CaseFolder fold(t);
  const std::string& text = literal.reversed;
  const auto k = static_cast<std::int32_t>(text.size());
  const auto first = static_cast<unsigned char>(text[0]);
  std::int32_t matched = 0;
  for (std::int32_t i = t.length - 1; i >= 0; --i) {
    // Between candidates only the literal's last byte matters, and stored
    // bytes can be read directly.
    if (matched == 0 && i < t.real_length) {
      while (i >= 0 && fold(t.data[i]) != first) --i;
      if (i < 0) break;
    }
    const auto b = static_cast<char>(fold(t.at(i)));
    while (matched > 0 && b != text[matched]) matched = literal.failure[matched - 1];
    if (b == text[matched]) ++matched;
    // The literal is stored reversed and read backward, so the byte completing it is its first:
    // "ab" in "xabab" completes at 3.
    if (matched == k) return i;
  }
  return -1;
}

}  // namespace qm
