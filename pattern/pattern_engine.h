// The pattern folder, stage by stage:
//   parse    unix_syntax (UNIX notation, its operators moved in front),
//            escaping (which bytes a backslash escapes), escapes (decoding
//            them), and pattern_node.cpp, which reads a text into nodes;
//   compile  pattern_engine (conditions split off, the chain ordered),
//            pattern_node (the nodes), match_order, estimates (size bounds),
//            and replacement (a replacement text compiled against a chain);
//   match    pattern_matcher (one search), node_match (placing a node),
//            element_match (one element at one offset), placements with
//            index_set and prefix_sums, node_state, matched_spans,
//            match_text and literal_filter;
//   use      search_replace (a search and its replacement, for an output
//            item) and file_mask (wildcard masks over the same engine).
//
// One compiled expression.
//
// Construction turns an expression text into a chain of PatternNodes (head to
// tail along next) plus an ordered list of condition engines that a match must
// pass: include 0 means the condition must not be found inside the match,
// include 1 that it must. The matching order lists the nodes in the order
// matching places them, most specific first; a head "^" has a second order for
// its start-of-text form, and each Find takes the order that fits where its
// text begins. Nothing of an engine (the options, both orders and the
// compilation error included) changes after construction; the error is the
// last one found in the expression or its conditions. Searching is a
// PatternMatcher's: it keeps all that a search changes, so one engine serves
// any number of matchers at once.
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
// nodes: a search never matches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/pattern_node.h"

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
  ~PatternEngine();

  // The text of the compilation error; empty when the expression compiled.
  const std::string& pattern_error() const { return pattern_error_; }
  // The nodes in the order matching places them (for a head "^", in its
  // after-line-break form); empty without nodes.
  const std::vector<const PatternNode*>& matching_order() const { return order_; }
  // The order for a head "^" that stands for the start of the text.
  const std::vector<const PatternNode*>& text_start_order() const { return text_start_order_; }
  // Whether a search upper-cases text bytes before comparing them.
  bool fold_case() const { return fold_case_; }
  // How far a search's first window reaches: twice the longest match the
  // chain can produce, while that is below the repetition limit.
  std::int32_t window_width() const { return window_width_; }

  std::int32_t include = 1;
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
  // Sets both matching orders, the window width and the tail of the chain.
  void OrderChain();

  std::string pattern_error_;
  std::vector<const PatternNode*> order_;
  std::vector<const PatternNode*> text_start_order_;
  std::int32_t window_width_ = 0;
  bool fold_case_ = true;
  // Set when this engine or one of its conditions nests too deeply.
  bool too_deep_ = false;
};

}  // namespace qm
