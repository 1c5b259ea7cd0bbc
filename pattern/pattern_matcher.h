// One search with a compiled expression: everything a Find changes.
//
// The compiled PatternEngine is only read, so any number of matchers, on any
// threads, can search with the same engine at once, each with its own. A
// matcher holds where each node of the chain stands (Placements, by node
// index), what its walk through the current text has shown of the literals
// every match needs (LiteralFilter), the text of the last Find and a matcher
// for each condition of the expression, which runs nested inside a Find of
// this one. After a match, the node states describe it until the next Find,
// which resets them first (states_reset_ says whether they are); the
// matched texts are offsets into the text that Find searched, so reading
// them needs that text to be alive still. The engine must outlive the
// matcher.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pattern/literal_filter.h"
#include "pattern/match_text.h"
#include "pattern/pattern_engine.h"
#include "pattern/placements.h"

namespace qm {

class PatternMatcher {
 public:
  explicit PatternMatcher(const PatternEngine& engine);
  PatternMatcher(const PatternMatcher&) = delete;
  PatternMatcher& operator=(const PatternMatcher&) = delete;

  // Finds the next match in the `length` bytes of `input`, which begins at
  // `text_offset` of a whole text of `total_length` bytes. `last_break` and
  // `break_count` belong to the caller: zero before the first call on a text,
  // passed back unchanged on the later ones. Returns the end offset of the
  // match relative to `input` (its start is the end less MatchedLength), or
  // -1.
  std::int32_t Find(const char* input, std::int32_t length, std::int32_t total_length,
                    std::int32_t text_offset, std::int32_t& last_break, std::int32_t& break_count);
  // The text the nodes matched in the last successful Find, and its length.
  std::string MatchedText() const;
  std::int32_t MatchedLength() const;
  // Appends the text that `node` of the engine's chain matched in the last
  // successful Find.
  void AppendMatched(const PatternNode& node, std::string& out) const;

  const PatternEngine& engine() const { return engine_; }

 private:
  std::int32_t MatchEnd(const SearchWindow& window, std::int32_t total_length,
                        std::int32_t text_offset);
  std::int32_t Verify() const;
  bool PassesConditions();
  std::int32_t NextWindow(const PatternNode& q, SearchWindow& window);
  void TakeOutOfMatch(const PatternNode& anchor);

  const PatternEngine& engine_;
  bool states_reset_ = false;
  std::int32_t match_start_ = 0;
  MatchText text_;
  Placements placements_;
  LiteralFilter literal_filter_;
  std::vector<std::unique_ptr<PatternMatcher>> conditions_;
};

}  // namespace qm
