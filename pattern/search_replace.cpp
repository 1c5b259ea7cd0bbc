#include "pattern/search_replace.h"

#include <algorithm>
#include <cassert>

namespace qm {

SearchReplace::~SearchReplace() = default;

bool SearchReplace::Compile() {
  use_pattern = search.empty() ? 0 : 1;
  matchers.clear();
  replacement_pieces.reset();
  compiled.reset();
  pattern_error.clear();
  if (use_pattern == 0) return true;
  compiled =
      std::make_unique<PatternEngine>(search, PatternOptions{case_sensitive != 0, unix_notation});
  pattern_error = compiled->pattern_error();
  if (pattern_error.empty()) {
    replacement_pieces = std::make_unique<Replacement>(replacement, compiled->head.get());
    matchers.resize(1);
    return true;
  }
  compiled.reset();
  return false;
}

void SearchReplace::SetLanes(std::size_t lanes) {
  if (compiled != nullptr) matchers.resize(std::max<std::size_t>(lanes, 1));
}

std::int32_t SearchReplace::Apply(const char* text, std::int32_t length, std::string& out,
                                  std::size_t lane) {
  out.clear();
  return AppendApplied(text, length, out, lane);
}

std::int32_t SearchReplace::AppendApplied(const char* text, std::int32_t length,
                                          std::string& out, std::size_t lane) {
  // A search that does not compile leaves the text as it is: a typing error
  // in an expression never erases a column.
  if (search.empty() || compiled == nullptr) {
    out.append(text, length);
    return search.empty() ? 1 : 0;
  }
  assert(lane < matchers.size());
  std::unique_ptr<PatternMatcher>& matcher = matchers[lane];
  if (matcher == nullptr) matcher = std::make_unique<PatternMatcher>(*compiled);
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
