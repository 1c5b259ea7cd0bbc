#include "pattern/search_replace.h"

#include <algorithm>
#include <cassert>

namespace qm {

struct SearchReplace::Rewrite {
  // Whether the part holds nothing that an item without one lacks, once
  // nothing is compiled.
  bool Empty() const {
    return search.empty() && replacement.empty() && case_sensitive == 0 && !unix_notation;
  }

  std::string search;
  std::string replacement;
  std::int32_t case_sensitive = 0;
  bool unix_notation = false;
  // Never set; nothing depends on it.
  std::int32_t whole_word = 0;
  std::unique_ptr<PatternEngine> compiled;
  std::unique_ptr<Replacement> replacement_pieces;
  // One for each lane of a compiled search (none without one). Declared
  // after compiled, which they search with, so that they go first.
  std::vector<std::unique_ptr<PatternMatcher>> matchers;
  std::string pattern_error;
};

namespace {

const std::string kNoText;

}  // namespace

SearchReplace::SearchReplace() = default;
SearchReplace::~SearchReplace() = default;

void SearchReplace::SetSearch(std::string_view search, std::string_view replacement,
                              std::int32_t case_sensitive, bool unix_notation) {
  if (rewrite_ == nullptr) rewrite_ = std::make_unique<Rewrite>();
  rewrite_->search = search;
  rewrite_->replacement = replacement;
  rewrite_->case_sensitive = case_sensitive;
  rewrite_->unix_notation = unix_notation;
}

const std::string& SearchReplace::search() const {
  return rewrite_ != nullptr ? rewrite_->search : kNoText;
}

const std::string& SearchReplace::replacement() const {
  return rewrite_ != nullptr ? rewrite_->replacement : kNoText;
}

std::int32_t SearchReplace::case_sensitive() const {
  return rewrite_ != nullptr ? rewrite_->case_sensitive : 0;
}

bool SearchReplace::unix_notation() const {
  return rewrite_ != nullptr && rewrite_->unix_notation;
}

const PatternEngine* SearchReplace::compiled() const {
  return rewrite_ != nullptr ? rewrite_->compiled.get() : nullptr;
}

const std::string& SearchReplace::pattern_error() const {
  return rewrite_ != nullptr ? rewrite_->pattern_error : kNoText;
}

bool SearchReplace::Compile() {
  use_pattern_ = search().empty() ? 0 : 1;
  if (rewrite_ == nullptr) return true;
  Rewrite& r = *rewrite_;
  r.matchers.clear();
  r.replacement_pieces.reset();
  r.compiled.reset();
  r.pattern_error.clear();
  if (use_pattern_ == 0) {
    if (r.Empty()) rewrite_.reset();
    return true;
  }
  r.compiled = std::make_unique<PatternEngine>(
      r.search, PatternOptions{r.case_sensitive != 0, r.unix_notation});
  r.pattern_error = r.compiled->pattern_error();
  if (r.pattern_error.empty()) {
    r.replacement_pieces = std::make_unique<Replacement>(r.replacement, r.compiled->head.get());
    r.matchers.resize(1);
    return true;
  }
  r.compiled.reset();
  return false;
}

void SearchReplace::SetLanes(std::size_t lanes) {
  if (compiled() != nullptr) rewrite_->matchers.resize(std::max<std::size_t>(lanes, 1));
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
  if (search().empty() || compiled() == nullptr) {
    out.append(text, length);
    return search().empty() ? 1 : 0;
  }
  Rewrite& r = *rewrite_;
  assert(lane < r.matchers.size());
  std::unique_ptr<PatternMatcher>& matcher = r.matchers[lane];
  if (matcher == nullptr) matcher = std::make_unique<PatternMatcher>(*r.compiled);
  std::int32_t count = 0;
  std::int32_t seg = 0;
  std::int32_t last_break = 0;
  std::int32_t break_count = 0;
  std::int32_t last_end = -1;
  while (seg < length) {
    const std::int32_t found =
        matcher->Find(text + seg, length - seg, length, seg, last_break, break_count);
    if (found < 0) break;
    const std::int32_t matched = matcher->MatchedLength();
    const std::int32_t start = seg + found - matched;
    if (matched == 0 && start == last_end) {
      // An anchor can match empty right where the last match ended, and would
      // be found there again and again: step over one byte instead.
      out += text[seg++];
      continue;
    }
    ++count;
    out.append(text + seg, start - seg);
    r.replacement_pieces->Build(*matcher, out);
    seg = last_end = start + matched;
  }
  if (count > 0) out.append(text + seg, length - seg);
  return count;
}

void SearchReplace::RestartCounters() {
  if (rewrite_ != nullptr && rewrite_->replacement_pieces != nullptr) {
    rewrite_->replacement_pieces->RestartCounters();
  }
}

bool SearchReplace::HasCounters() const {
  return rewrite_ != nullptr && rewrite_->replacement_pieces != nullptr &&
         rewrite_->replacement_pieces->HasCounters();
}

}  // namespace qm
