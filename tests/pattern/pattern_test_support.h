// Helpers that show what a compiled expression is and what it finds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pattern/pattern_engine.h"
#include "pattern/pattern_matcher.h"

namespace qm::test {

// Walks `text` with repeated Find calls, each on the rest of the text after
// the previous match, as search and replace does. Returns the text with every
// match shown as [matched text], or "" when nothing matched.
std::string Bracketed(PatternMatcher& matcher, std::string_view text);
// The same with a matcher of its own for `engine`.
std::string Bracketed(const PatternEngine& engine, std::string_view text);

// Compiles `expression` and walks `text` with it (see above).
std::string Bracketed(std::string_view expression, std::string_view text,
                      const PatternOptions& options = {});

// One line per node of the chain, in chain order, joined by "  ":
// 'ABC' for a literal (|'X' per alternative), [A-C] for a set, [any N] for a
// set built as any character (N members), then the written and the effective operator ("-" for
// none) and {min,max}. Non-printable bytes show as \xNN.
std::string ChainText(const PatternEngine& engine);

// The nodes in matching order, as their texts ('ABC', [A-C], [any N]), joined
// by " ".
std::string OrderText(const PatternEngine& engine);

}  // namespace qm::test
