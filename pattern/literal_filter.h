// A quick test that a text can hold a match at all: every match contains the
// literals of the chain that have no alternatives and repeat at least once,
// so a text that lacks one of them holds no match, however the nodes would
// be placed. Sets and conditions are never needed for the test.
//
// For each such literal the filter finds its last occurrence in the text a
// caller walks, searching backward from the end, and keeps it as an offset of
// the whole text. Every later Find of the same walk then knows at once
// whether the rest still holds the literal: it does while the rest begins at
// or before that occurrence, and never again once the walk has passed it. So
// a whole walk reads each literal's text at most once. A walk is one whole
// text whose rest each Find is given at a growing offset; offset 0 always
// starts a new one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pattern/match_text.h"
#include "pattern/pattern_node.h"

namespace qm {

class LiteralFilter {
 public:
  // False when some required literal of the chain from `head` does not occur
  // in `t` (its virtual line feed included), which begins at `text_offset` of
  // the whole text. Bytes of the text are folded as matching folds them.
  bool MayMatch(const PatternNode* head, const MatchText& t, std::int32_t text_offset);

 private:
  static constexpr std::int64_t kNone = -1;

  struct Literal {
    std::string reversed;  // the node's text, last byte first
    // failure[j]: the longest proper prefix of the first j + 1 bytes of
    // reversed that is also their suffix.
    std::vector<std::int32_t> failure;
    bool searched = false;
    std::int64_t last = kNone;  // where the last occurrence starts in the whole text
  };

  bool SameWalk(const PatternNode* head, const MatchText& t, std::int32_t text_offset) const;
  void StartWalk(const PatternNode* head);
  static std::int32_t SearchLast(const Literal& literal, const MatchText& t);

  std::vector<Literal> literals_;
  const PatternNode* head_ = nullptr;
  std::uintptr_t text_start_ = 0;  // the address of the whole text's offset 0
  std::uintptr_t text_end_ = 0;
  std::int32_t virtual_bytes_ = 0;
  bool fold_case_ = true;
  std::int32_t offset_ = 0;
};

}  // namespace qm
