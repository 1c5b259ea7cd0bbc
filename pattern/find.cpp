#include <algorithm>

#include "pattern/estimates.h"
#include "pattern/match_order.h"
#include "pattern/node_match.h"
#include "pattern/pattern_engine.h"

namespace qm {
namespace {

// Texts from this length on get no virtual line break at their end.
constexpr std::int32_t kSentinelLimit = 102400;

bool IsBreakByte(char c) {
  return c == '\n' || c == '\r';
}

// Counts the line breaks in [from, to) that lie beyond `last_break`: an LF,
// or a CR that no LF follows.
void CountBreaks(const MatchText& t, std::int32_t from, std::int32_t to, std::int32_t text_offset,
                 std::int32_t& last_break, std::int32_t& break_count) {
  for (std::int32_t i = std::max(from, 0); i < std::min(to, t.length); ++i) {
    const unsigned char c = t.at(i);
    const bool lone_cr = c == '\r' && (i + 1 >= t.length || t.at(i + 1) != '\n');
    if ((c == '\n' || lone_cr) && text_offset + i > last_break) {
      last_break = text_offset + i;
      ++break_count;
    }
  }
}

// A set at the end of the chain that starts the matching order scans on to
// the end of the text: its bound grows with every offset it fails at. When it
// finds no place, the windows after this one, whose scans are the tails of
// this one, find none either, unless a head "^" is still to switch to its
// after-line-break form. Trying them one byte apart would cost the square of
// the text's length.
bool NoLaterPlacement(const PatternNode* q, const MatchText& t) {
  return q->is_set != 0 && q->next == nullptr && q->start < 0 && !t.head_at_start;
}

// Where the matched texts of a chain lie as one piece of the text, when they
// do and it holds no virtual byte.
bool OnePiece(const PatternNode* head, const MatchText& t, std::int32_t& from,
              std::int32_t& length) {
  from = -1;
  length = 0;
  for (const PatternNode* node = head; node != nullptr; node = node->next.get()) {
    if (node->matched.empty()) continue;
    if (!node->matched.IsOnePiece()) return false;
    if (from == -1) from = node->matched.first();
    if (node->matched.first() != from + length) return false;
    length += node->matched.size();
  }
  return from >= 0 && from + length <= t.real_length;
}

void TakeOutOfMatch(PatternNode* anchor) {
  anchor->matched.clear();
  anchor->start = anchor->end = -2;
}

}  // namespace

std::int32_t PatternEngine::Find(const char* input, std::int32_t length, std::int32_t total_length,
                                 std::int32_t text_offset, std::int32_t& last_break,
                                 std::int32_t& break_count) {
  if (head == nullptr) return -1;
  placements_.Attach(head.get());
  if (state_valid == 0) {
    placements_.Reset();
    state_valid = 1;
  }
  match_start = 0;
  MatchText& t = text_;
  t = {reinterpret_cast<const unsigned char*>(input), length, length, fold_case_};
  const std::vector<PatternNode*>* order = &StartOrder(input, length, text_offset, break_count);
  t.head_at_start = order == &text_start_order_;
  if (total_length < kSentinelLimit && tail->written_op == '$') ++t.length;
  PatternNode* q = order->front();

  SearchWindow window;
  if (!literal_filter_.MayMatch(head.get(), t, text_offset)) {
    // As a search that tried every window would: all line breaks counted,
    // the window at the end.
    CountBreaks(t, 0, t.length, text_offset, last_break, break_count);
    window.low = window.high = t.length;
    return -1;
  }
  window.low = 0;
  std::int64_t w = EstimateE(head.get());
  if (w < kRepeatLimit) w *= 2;
  window.high = static_cast<std::int32_t>(std::min<std::int64_t>(w, t.length));
  for (;;) {
    const std::int32_t n = MatchChain(*order, t, placements_, window)
                               ? MatchEnd(t, window, total_length, text_offset)
                               : -1;
    if (n >= 0) {
      CountBreaks(t, window.low, match_start, text_offset, last_break, break_count);
      window.low = match_start;
      state_valid = 0;
      return n;
    }
    if (NoLaterPlacement(q, t)) {
      CountBreaks(t, window.low, t.length, text_offset, last_break, break_count);
      placements_.Reset();
      window.low = t.length;
      return -1;
    }
    const std::int32_t advance = NextWindow(q, t.length, window);
    CountBreaks(t, window.low - advance, window.low, text_offset, last_break, break_count);
    placements_.Reset();
    if (t.head_at_start && break_count > 0) {
      order = &order_;
      q = order->front();
      t.head_at_start = false;
    }
    if (window.low >= t.length) return -1;
    window.high = static_cast<std::int32_t>(std::min<std::int64_t>(window.low + w, t.length));
  }
}

// A head "^" stands for the start of the text, after any line breaks it
// begins with, when the text begins the caller's whole text, and for at least
// one line break otherwise. Returns the order for that form; a text that
// begins with a lone line break counts it.
const std::vector<PatternNode*>& PatternEngine::StartOrder(const char* text, std::int32_t length,
                                                           std::int32_t text_offset,
                                                           std::int32_t& break_count) const {
  if (text_offset != 0) return order_;
  if (length > 2 && IsBreakByte(text[0]) && text[0] != text[1] && text[1] != '\n') {
    ++break_count;
  }
  return head->written_op == '^' ? text_start_order_ : order_;
}

// The end of the match that the placed chain forms, with match_start set and
// the anchors' line breaks taken out of it; -1 when the placement is no match.
std::int32_t PatternEngine::MatchEnd(const MatchText& t, const SearchWindow& window,
                                     std::int32_t total_length, std::int32_t text_offset) {
  std::int32_t n = Verify();
  if (n < 0) return -1;
  match_start = head->start >= 0 ? head->start : NextStart(placements_, *head, window);
  if (head->written_op == '^' && head->op_text.size() == 2 &&
      (match_start > 0 || text_offset > 0)) {
    return -1;
  }
  if (tail->written_op == '$' && tail->op_text.size() == 2 &&
      (total_length >= kSentinelLimit || n != t.length)) {
    return -1;
  }
  // At the start of the text, a head "^" that took no line break must stand
  // right there.
  if (t.head_at_start && head->matched.empty() && match_start > 0) return -1;
  // Conditions search the whole match again, so they come after the cheap
  // checks: a "^" that rejects attempt after attempt along a line would
  // otherwise run them on each one.
  if (!PassesConditions(t)) return -1;
  if (head->IsAnchor()) {
    match_start += static_cast<std::int32_t>(head->matched.size());
    TakeOutOfMatch(head.get());
  }
  if (tail->IsAnchor()) {
    n -= static_cast<std::int32_t>(tail->matched.size());
    TakeOutOfMatch(tail);
  }
  // A lone "$" anchor that took the virtual line break leaves an empty match
  // just past it: keep that match at the end of the real text.
  if (n > t.real_length) n = match_start = t.real_length;
  return n;
}

// The end of the match that the placed chain forms, or -1 when the chain
// leaves a gap or matches nothing.
std::int32_t PatternEngine::Verify() {
  std::int32_t b = head->start;
  std::int64_t total = 0;
  for (const PatternNode* node = head.get(); node != nullptr; node = node->next.get()) {
    if (node->start == -1) return -1;
    if (node->start == -2) continue;
    if (b != -2 && node->start != b) return -1;
    if (!node->matched.empty()) {
      b = node->end + 1;
      total += static_cast<std::int64_t>(node->matched.size());
    }
  }
  if (head->start >= b || total == 0) return -1;
  return b;
}

bool PatternEngine::PassesConditions(const MatchText& t) {
  if (conditions.empty()) return true;
  // The conditions search the match where it lies, unless its bytes must be
  // put together first.
  std::string copy;
  std::int32_t from = 0;
  std::int32_t length = 0;
  const char* m = reinterpret_cast<const char*>(t.data);
  if (OnePiece(head.get(), t, from, length)) {
    m += from;
  } else {
    copy = MatchedText();
    m = copy.data();
    length = static_cast<std::int32_t>(copy.size());
  }
  bool passes = true;
  for (const std::unique_ptr<PatternEngine>& condition : conditions) {
    std::int32_t last_break = 0;
    std::int32_t break_count = 0;
    const bool found = condition->Find(m, length, length, 0, last_break, break_count) >= 0;
    if (found != (condition->include != 0)) {
      passes = false;
      break;
    }
  }
  return passes;
}

// Moves the window's low end past the failed attempt and returns how far it
// moved (always forward).
std::int32_t PatternEngine::NextWindow(PatternNode* q, std::int32_t length, SearchWindow& window) {
  const std::int32_t old = window.low;
  // A start node placed empty holds no offset to move past: it counts as
  // not placed.
  if (q->start == -2) {
    q->start = q->end = -1;
    q->count = 0;
  }
  if (q->start >= 0) {
    window.low = q->is_set != 0 ? q->end + 1 : q->start + 1;
    // Restart after the node in front of the first gap of the placement.
    if (q != head.get() && head->start >= 0 && !head->IsAnchor()) {
      std::int32_t c = head->end + 1;
      for (const PatternNode* n = head->next.get(); n != nullptr && n->start != -1;
           n = n->next.get()) {
        if (n->start >= 0) {
          if (n->start == c) {
            c = n->end + 1;
          } else {
            const PatternNode* p = n->prev;
            while (p->start == -2) p = p->prev;
            window.low = q->is_set != 0 ? p->end + 1 : p->start + 1;
            break;
          }
        }
        if (n == q) break;
      }
    }
    window.low = std::min(window.low, length);
    // The restart point can be the window's own low end (a node before the
    // gap that matched nothing there); retrying the same window would repeat
    // the same attempt for ever.
    if (window.low == old) ++window.low;
  } else if (q->is_set == 0) {
    const std::int64_t f = EstimateF(q, false);
    std::int64_t low = window.low;
    if (low < window.high - f) low = window.high - f;
    if (low == old) low += f;
    if (low < 0) low = window.high;
    low = std::min<std::int64_t>(low, length);
    if (low <= old) ++low;
    window.low = static_cast<std::int32_t>(low);
  } else {
    window.low = std::min(old + 1, length);
    if (window.low == old) ++window.low;
  }
  return window.low - old;
}

std::string PatternEngine::MatchedText() const {
  std::string out;
  out.reserve(static_cast<std::size_t>(MatchedLength()));
  for (const PatternNode* node = head.get(); node != nullptr; node = node->next.get()) {
    AppendMatched(*node, out);
  }
  return out;
}

std::int32_t PatternEngine::MatchedLength() const {
  std::int32_t length = 0;
  for (const PatternNode* node = head.get(); node != nullptr; node = node->next.get()) {
    length += node->matched.size();
  }
  return length;
}

void PatternEngine::AppendMatched(const PatternNode& node, std::string& out) const {
  node.matched.AppendTo(out, text_);
}

}  // namespace qm
