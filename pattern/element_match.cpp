/*
 * Tries a node's own element and then its alternatives at one text position, until one fits. Both
 * directions share that loop and differ in the helper they call, which takes either a run of set
 * members or a literal. The helpers touch the matched spans and the reported offset only on
 * success, so a failed alternative leaves nothing for the next to undo.
 */
#include "pattern/element_match.h"

#include <algorithm>

namespace qm {
namespace {

// Only the text byte is folded, so the element's text must already be in folded case. Callers
// check the bounds first.
bool SameText(const PatternNode& element, const MatchText& t, std::int32_t pos) {
  const CaseFolder fold(t);
  const std::string& text = element.text;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // Without the cast, bytes from 0x80 up would compare as negative where char is signed, and
    // never match.
    if (fold(t.at(pos + static_cast<std::int32_t>(k))) != static_cast<unsigned char>(text[k])) {
      return false;
    }
  }
  return true;
}

bool TakeForward(const PatternNode& element, MatchedSpans& matched, const MatchText& t,
                 std::int32_t pos, std::int32_t limit, std::int32_t& end) {
  if (element.is_set != 0) {
    const CaseFolder fold(t);
    // With max 5, pos 7 and limit 10 at most 3 bytes are taken, and `end` is then 9. At the limit
    // nothing is left and the set fails.
    const std::int32_t most = std::min(element.max, limit - pos);
    std::int32_t taken = 0;
    while (taken < most && element.IsMember(fold(t.at(pos + taken)))) ++taken;
    if (taken == 0) return false;
    matched.Append(pos, taken);
    end = pos + taken - 1;
    return true;
  }
  // 64 bits keep `pos + k` from overflowing.
  const auto k = static_cast<std::int64_t>(element.text.size());
  if (pos + k > limit || !SameText(element, t, pos)) return false;
  matched.Append(pos, static_cast<std::int32_t>(k));
  end = static_cast<std::int32_t>(pos + k - 1);
  return true;
}

bool TakeBackward(const PatternNode& element, MatchedSpans& matched, const MatchText& t,
                  std::int32_t pos, std::int32_t from, std::int32_t& start) {
  if (element.is_set != 0) {
    if (pos <= from && from > 0) return false;
    const CaseFolder fold(t);
    std::int32_t taken = 0;
    while (taken < element.max && element.IsMember(fold(t.at(pos - taken)))) {
      ++taken;
      // From pos 5 with `from` 2, bytes 5, 4 and 3 can be taken; the second test stops before
      // offset -1 is read.
      const std::int32_t next = pos - taken;
      if (next <= from || next < 0) break;
    }
    if (taken == 0) return false;
    matched.Prepend(pos - taken + 1, taken);
    start = pos - taken + 1;
    return true;
  }
  const auto k = static_cast<std::int64_t>(element.text.size());
  const std::int64_t floor = from == -1 ? 0 : from;
  // A literal may start on the floor itself: pos 4, floor 2 and 3 bytes give 0, so `first` is 2.
  if (pos - floor - k + 1 < 0) return false;
  const auto first = static_cast<std::int32_t>(pos - k + 1);
  if (!SameText(element, t, first)) return false;
  matched.Append(first, static_cast<std::int32_t>(k));
  start = first;
  return true;
}

}  // namespace

bool MatchForward(const PatternNode& node, MatchedSpans& matched, const MatchText& t,
                  std::int32_t pos, std::int32_t limit, std::int32_t& end) {
  // Order decides, not length: a later alternative that would take more is not tried.
  for (const PatternNode* element = &node; element != nullptr; element = element->alt.get()) {
    if (TakeForward(*element, matched, t, pos, limit, end)) return true;
  }
  return false;
}

bool MatchBackward(const PatternNode& node, MatchedSpans& matched, const MatchText& t,
                   std::int32_t pos, std::int32_t from, std::int32_t& start) {
  for (const PatternNode* element = &node; element != nullptr; element = element->alt.get()) {
    if (TakeBackward(*element, matched, t, pos, from, start)) return true;
  }
  return false;
}

}  // namespace qm
