// A compiled replacement text, owned by the item that rewrites with it, and
// the pieces it is made of.
//
// The pieces point into the pattern chain of the expression they were
// compiled against, which must outlive them; Build reads what those nodes
// matched in that expression's last Find. Their counters are the only
// state that changes: they step on with every Build, for as long as the
// replacement lives, unless RestartCounters starts them again. So a
// replacement without counters can build for several searches at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pattern/pattern_matcher.h"
#include "pattern/pattern_node.h"

namespace qm {

inline constexpr std::int32_t kUnsetCounter = static_cast<std::int32_t>(0xF409C550);

// A node of a compiled replacement text. The chain from the replacement's
// head along next holds the text's pieces in order: a literal piece
// (reference null, text already decoded) or a reference to a node of the
// pattern chain, whose matched text it stands for. A reference converts
// case (upper or lower, never both) or, on a numeric set, counts: numeric
// holds the counter mode, and counter, start value and zero-pad width belong
// to the counter, which runs on over every match for as long as the chain
// lives. Unset counters and start values hold kUnsetCounter.
class ReplacementNode : public PatternNode {
 public:
  static constexpr std::int32_t kNoCounter = 0;
  static constexpr std::int32_t kCountUp = 1;
  static constexpr std::int32_t kCountDown = 2;

  explicit ReplacementNode(PatternNode* pattern_head) : pattern_head(pattern_head) {}

  // Compiles the whole replacement text `t` into this node and the ones
  // after it.
  void ParseReplacement(std::string_view t);
  // Unsets the counter, and a zero-pad width the first match set, as they
  // were compiled.
  void RestartCounter();

  PatternNode* pattern_head;
  PatternNode* reference = nullptr;
  std::int32_t upper = 0;
  std::int32_t lower = 0;
  std::int32_t counter = kUnsetCounter;
  std::int32_t start_value = kUnsetCounter;
  std::int16_t zero_pad_width = 0;

 protected:
  std::unique_ptr<PatternNode> NewNode() const override;

 private:
  // Parses the leading piece of `t` into this node and returns the rest.
  std::string_view ParsePiece(std::string_view t);
  void ParseCaseOrCounter(std::string_view& r);
};

class Replacement {
 public:
  // Compiles `text` against the chain from `pattern_head` (an empty text
  // gives one empty literal piece).
  Replacement(std::string_view text, PatternNode* pattern_head);

  // Appends the replacement for the last successful Find of `searched` (a
  // search with the expression the pieces were compiled against) to `out`.
  void Build(const PatternMatcher& searched, std::string& out);
  // Starts the counters again as compiled.
  void RestartCounters();
  bool HasCounters() const;

 private:
  ReplacementNode head_;
};

}  // namespace qm
