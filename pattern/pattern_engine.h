// One compiled expression and its matching.
//
// Construction turns an expression text into a chain of PatternNodes (head to
// tail along next) plus an ordered list of condition engines that a match must
// pass: include 0 means the condition must not be found inside the match,
// include 1 that it must. The matching order lists the nodes in the order
// matching places them, most specific first; a head "^" has a second order for
// its start-of-text form, and each Find takes the order that fits where its
// text begins. Compiled state (the options, both orders and the compilation
// error included) never changes after construction; the error is the last
// one found in the expression or its conditions. Matching
// state (the nodes' positions, state_valid, match_start, the text) describes
// the last Find: after a match it stays readable until the next Find, which
// resets it first; the search window lives only as long as one Find. Before
// it places any node, Find checks that the text holds the literals every
// match needs (LiteralFilter), remembering across the Finds of one walk what
// it saw.
//
// Conditions nest: a condition's own text may hold conditions again, each
// compiled into an engine of its own, and matching runs each nested Find
// inside the one around it. Nesting is bounded by kConditionDepthLimit: an
// expression whose "!(" groups (in the UNIX notation also groups followed by
// "!") nest deeper does not compile. One scan of each engine's text checks
// this before anything is compiled, so an expression that is refused costs
// no more than reading it.
//
// An engine without an expression, or one refused for its nesting, has no
// nodes: Find never matches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/literal_filter.h"
#include "pattern/match_text.h"
#include "pattern/pattern_node.h"
#include "pattern/placements.h"

namespace qm {

// How an expression compiles and matches. The caller decides both once (the
// notation from the user's settings when a job or a run is set up).
struct PatternOptions {
  // false: node texts are upper-cased when compiled and text bytes before they
  // are compared. true: bytes compare as they are.
  bool case_sensitive = false;
  // true: operators follow what they repeat (see unix_syntax.h).
  bool unix_notation = false;
};

// How deep conditions may nest inside conditions (the main expression's own
// conditions are depth 1).
inline constexpr std::int32_t kConditionDepthLimit = 100;

class PatternEngine {
 public:
  PatternEngine();
  explicit PatternEngine(std::string_view expression, const PatternOptions& options = {});
  // Takes a chain that another notation compiled (texts upper-cased when
  // `fold_case`), without conditions or replacement.
  PatternEngine(std::unique_ptr<PatternNode> chain, bool fold_case);
  PatternEngine(const PatternEngine&) = delete;
  PatternEngine& operator=(const PatternEngine&) = delete;
  virtual ~PatternEngine();

  // Finds the next match in the `length` bytes of `input`, which begins at
  // `text_offset` of a whole text of `total_length` bytes. `last_break` and
  // `break_count` belong to the caller: zero before the first call on a text,
  // passed back unchanged on the later ones. Returns the end offset of the
  // match relative to `input` (its start is the end less the length of
  // MatchedText), or -1.
  std::int32_t Find(const char* input, std::int32_t length, std::int32_t total_length,
                    std::int32_t text_offset, std::int32_t& last_break, std::int32_t& break_count);
  // The text the nodes matched in the last successful Find, and its length.
  // The bytes are read from the text that Find searched, which must still
  // hold them.
  std::string MatchedText() const;
  std::int32_t MatchedLength() const;
  // Appends the text `node` of the chain matched in the last successful Find.
  void AppendMatched(const PatternNode& node, std::string& out) const;
  // The text of the compilation error; empty when the expression compiled.
  const std::string& pattern_error() const { return pattern_error_; }
  // The nodes in the order matching places them (for a head "^", in its
  // after-line-break form); empty without nodes.
  const std::vector<PatternNode*>& matching_order() const { return order_; }

  std::int32_t include = 1;
  std::int32_t state_valid = 0;
  std::int32_t match_start = 0;
  std::unique_ptr<PatternNode> head;
  PatternNode* tail = nullptr;
  std::vector<std::unique_ptr<PatternEngine>> conditions;
  std::string main_text;

 private:
  // `depth` counts the engines around this one: 0 for the main expression.
  PatternEngine(std::string_view expression, const PatternOptions& options, std::int32_t depth);
  std::string_view SplitConditions(std::string_view expression, const PatternOptions& options,
                                   std::int32_t depth);
  void AddCondition(std::string_view expression, std::int32_t must_match,
                    const PatternOptions& options, std::int32_t depth);
  void Refuse();
  // Sets both matching orders and the tail of the chain.
  void OrderChain();
  const std::vector<PatternNode*>& StartOrder(const char* text, std::int32_t length,
                                              std::int32_t text_offset,
                                              std::int32_t& break_count) const;
  std::int32_t MatchEnd(const MatchText& t, const SearchWindow& window, std::int32_t total_length,
                        std::int32_t text_offset);
  std::int32_t Verify();
  bool PassesConditions(const MatchText& t);
  std::int32_t NextWindow(PatternNode* q, std::int32_t length, SearchWindow& window);

  std::string pattern_error_;
  std::vector<PatternNode*> order_;
  // The order for a head "^" that stands for the start of the text.
  std::vector<PatternNode*> text_start_order_;
  // Whether Find upper-cases text bytes before comparing them.
  bool fold_case_ = true;
  // Set when this engine or one of its conditions nests too deeply.
  bool too_deep_ = false;
  // Matching state: what the walk through the current text has shown of the
  // literals every match needs.
  LiteralFilter literal_filter_;
  // Matching state: the placed nodes of the current attempt.
  Placements placements_;
  // Matching state: the text of the last Find, which the matched texts of
  // the nodes are offsets into.
  MatchText text_;
};

}  // namespace qm
