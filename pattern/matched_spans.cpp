/*
 * Builds a node's matched text as offsets, merging a new piece only with the end it joins; size_
 * alone tells whether first_ is valid, since clear() leaves it stale.
 */
#include "pattern/matched_spans.h"

#include <algorithm>

namespace qm {

void MatchedSpans::Append(std::int32_t from, std::int32_t length) {
  if (length == 0) return;
  if (size_ == 0) {
    first_ = {from, length};
  } else {
    Span& last = more_.empty() ? first_ : more_.back();
    if (last.from + last.length == from) {
      last.length += length;
    } else {
      more_.push_back({from, length});
    }
  }
  size_ += length;
}

void MatchedSpans::Prepend(std::int32_t from, std::int32_t length) {
  if (length == 0) return;
  if (size_ == 0) {
    Append(from, length);
    return;
  }
  if (from + length == first_.from) {
    first_ = {from, first_.length + length};
  } else {
    // The old first piece must lead more_ to keep the order: {5, 2} put before {9, 2} leaves
    // first_ {5, 2} and more_ {{9, 2}}.
    more_.insert(more_.begin(), first_);
    first_ = {from, length};
  }
  size_ += length;
}

void MatchedSpans::AppendTo(std::string& out, const MatchText& t) const {
  if (size_ == 0) return;
  const auto append = [&out, &t](const Span& span) {
    // Only the virtual line feed lies beyond the stored bytes.
    const std::int32_t stored = std::clamp(t.real_length - span.from, 0, span.length);
    // With real_length 10, a span {8, 3} copies 2 bytes and then adds one line feed.
    out.append(reinterpret_cast<const char*>(t.data) + span.from, stored);
    out.append(span.length - stored, '\n');
  };
  append(first_);
  for (const Span& span : more_) append(span);
}

}  // namespace qm
