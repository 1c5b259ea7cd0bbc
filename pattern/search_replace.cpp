#include "pattern/search_replace.h"

namespace qm {

SearchReplace::~SearchReplace() = default;

bool SearchReplace::Compile() {
  use_pattern = search.empty() ? 0 : 1;
  matcher.reset();
  replacement_pieces.reset();
  compiled.reset();
  pattern_error.clear();
  if (use_pattern == 0) return true;
  compiled =
      std::make_unique<PatternEngine>(search, PatternOptions{case_sensitive != 0, unix_notation});
  pattern_error = compiled->pattern_error();
  if (pattern_error.empty()) {
    replacement_pieces = std::make_unique<Replacement>(replacement, compiled->head.get());
    matcher = std::make_unique<PatternMatcher>(*compiled);
    return true;
  }
  compiled.reset();
  return false;
}

std::int32_t SearchReplace::Apply(const char* text, std::int32_t length, std::string& out) {
  // A search that does not compile leaves the text as it is: a typing error
  // in an expression never erases a column.
  if (search.empty() || compiled == nullptr) {
    out.assign(text, length);
    return search.empty() ? 1 : 0;
  }
  out.clear();
  std::int32_t count = 0;
  std::int32_t seg = 0;
  std::int32_t last_break = 0;
  std::int32_t break_count = 0;
  std::int32_t last_end = -1;
  while (seg < length) {
    const std::int32_t r =
        matcher->Find(text + seg, length - seg, length, seg, last_break, break_count);
    if (r < 0) break;
    const std::int32_t matched = matcher->MatchedLength();
    const std::int32_t start = seg + r - matched;
    if (matched == 0 && start == last_end) {
      // An anchor can match empty right where the last match ended, and would
      // be found there again and again: step over one byte instead.
      out += text[seg++];
      continue;
    }
    ++count;
    out.append(text + seg, start - seg);
    replacement_pieces->Build(*matcher, out);
    seg = last_end = start + matched;
  }
  if (count > 0) out.append(text + seg, length - seg);
  return count;
}

void SearchReplace::RestartCounters() {
  if (replacement_pieces != nullptr) replacement_pieces->RestartCounters();
}

bool SearchReplace::HasCounters() const {
  return replacement_pieces != nullptr && replacement_pieces->HasCounters();
}

}  // namespace qm
