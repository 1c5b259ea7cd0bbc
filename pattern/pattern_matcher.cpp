#include "pattern/pattern_matcher.h"

#include <algorithm>

#include "pattern/estimates.h"
#include "pattern/node_match.h"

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
bool NoLaterPlacement(const PatternNode& q, const NodeState& state, const MatchText& t) {
  return q.is_set != 0 && q.next == nullptr && state.start < 0 && !t.head_at_start;
}

// Where the matched texts of a chain lie as one piece of the text, when they
// do and it holds no virtual byte.
bool OnePiece(const std::vector<NodeState>& states, const MatchText& t, std::int32_t& from,
              std::int32_t& length) {
  from = -1;
  length = 0;
  for (const NodeState& state : states) {
    if (state.matched.empty()) continue;
    if (!state.matched.IsOnePiece()) return false;
    if (from == -1) from = state.matched.first();
    if (state.matched.first() != from + length) return false;
    length += state.matched.size();
  }
  return from >= 0 && from + length <= t.real_length;
}

// A head "^" stands for the start of the text, after any line breaks it
// begins with, when the text begins the caller's whole text, and for at least
// one line break otherwise. Returns the order for that form; a text that
// begins with a lone line break counts it.
const std::vector<const PatternNode*>& StartOrder(const PatternEngine& engine, const char* text,
                                                  std::int32_t length, std::int32_t text_offset,
                                                  std::int32_t& break_count) {
  if (text_offset != 0) return engine.matching_order();
  if (length > 2 && IsBreakByte(text[0]) && text[0] != text[1] && text[1] != '\n') {
    ++break_count;
  }
  return engine.head->written_op == '^' ? engine.text_start_order() : engine.matching_order();
}

}  // namespace

PatternMatcher::PatternMatcher(const PatternEngine& engine)
    : engine_(engine), placements_(engine.head.get()) {
  for (const std::unique_ptr<PatternEngine>& condition : engine.conditions) {
    conditions_.push_back(std::make_unique<PatternMatcher>(*condition));
  }
}

std::int32_t PatternMatcher::Find(const char* input, std::int32_t length, std::int32_t total_length,
                                  std::int32_t text_offset, std::int32_t& last_break,
                                  std::int32_t& break_count) {
  if (engine_.head == nullptr) return -1;
  if (!states_reset_) {
    placements_.Reset();
    states_reset_ = true;
  }
  match_start_ = 0;
  MatchText& t = text_;
  t = {reinterpret_cast<const unsigned char*>(input), length, length, engine_.fold_case()};
  const std::vector<const PatternNode*>* order =
      &StartOrder(engine_, input, length, text_offset, break_count);
  t.head_at_start = order == &engine_.text_start_order();
  if (total_length < kSentinelLimit && engine_.tail->written_op == '$') ++t.length;
  const PatternNode* q = order->front();

  SearchWindow window;
  if (!literal_filter_.MayMatch(engine_.head.get(), t, text_offset)) {
    // As a search that tried every window would: all line breaks counted,
    // the window at the end.
    CountBreaks(t, 0, t.length, text_offset, last_break, break_count);
    window.low = window.high = t.length;
    return -1;
  }
  window.low = 0;
  const std::int64_t w = engine_.window_width();
  window.high = static_cast<std::int32_t>(std::min<std::int64_t>(w, t.length));
  for (;;) {
    const std::int32_t n = MatchChain(*order, t, placements_, window)
                               ? MatchEnd(window, total_length, text_offset)
                               : -1;
    if (n >= 0) {
      CountBreaks(t, window.low, match_start_, text_offset, last_break, break_count);
      window.low = match_start_;
      states_reset_ = false;
      return n;
    }
    if (NoLaterPlacement(*q, placements_.At(*q), t)) {
      CountBreaks(t, window.low, t.length, text_offset, last_break, break_count);
      placements_.Reset();
      window.low = t.length;
      return -1;
    }
    const std::int32_t advance = NextWindow(*q, window);
    CountBreaks(t, window.low - advance, window.low, text_offset, last_break, break_count);
    placements_.Reset();
    if (t.head_at_start && break_count > 0) {
      order = &engine_.matching_order();
      q = order->front();
      t.head_at_start = false;
    }
    if (window.low >= t.length) return -1;
    window.high = static_cast<std::int32_t>(std::min<std::int64_t>(window.low + w, t.length));
  }
}

// The end of the match that the placed chain forms, with match_start_ set and
// the anchors' line breaks taken out of it; -1 when the placement is no match.
std::int32_t PatternMatcher::MatchEnd(const SearchWindow& window, std::int32_t total_length,
                                      std::int32_t text_offset) {
  const MatchText& t = text_;
  const PatternNode& head = *engine_.head;
  const PatternNode& tail = *engine_.tail;
  std::int32_t n = Verify();
  if (n < 0) return -1;
  const NodeState& head_state = placements_.At(head);
  match_start_ = head_state.start >= 0 ? head_state.start : NextStart(placements_, head, window);
  if (head.written_op == '^' && head.op_text.size() == 2 && (match_start_ > 0 || text_offset > 0)) {
    return -1;
  }
  if (tail.written_op == '$' && tail.op_text.size() == 2 &&
      (total_length >= kSentinelLimit || n != t.length)) {
    return -1;
  }
  // At the start of the text, a head "^" that took no line break must stand
  // right there.
  if (t.head_at_start && head_state.matched.empty() && match_start_ > 0) return -1;
  // Conditions search the whole match again, so they come after the cheap
  // checks: a "^" that rejects attempt after attempt along a line would
  // otherwise run them on each one.
  if (!PassesConditions()) return -1;
  if (head.IsAnchor()) {
    match_start_ += head_state.matched.size();
    TakeOutOfMatch(head);
  }
  if (tail.IsAnchor()) {
    n -= placements_.At(tail).matched.size();
    TakeOutOfMatch(tail);
  }
  // A lone "$" anchor that took the virtual line break leaves an empty match
  // just past it: keep that match at the end of the real text.
  if (n > t.real_length) n = match_start_ = t.real_length;
  return n;
}

void PatternMatcher::TakeOutOfMatch(const PatternNode& anchor) {
  NodeState& state = placements_.At(anchor);
  state.matched.clear();
  state.start = state.end = -2;
}

// The end of the match that the placed chain forms, or -1 when the chain
// leaves a gap or matches nothing.
std::int32_t PatternMatcher::Verify() const {
  const std::vector<NodeState>& states = placements_.states();
  std::int32_t b = states.front().start;
  std::int64_t total = 0;
  for (const NodeState& state : states) {
    if (state.start == -1) return -1;
    if (state.start == -2) continue;
    if (b != -2 && state.start != b) return -1;
    if (!state.matched.empty()) {
      b = state.end + 1;
      total += state.matched.size();
    }
  }
  if (states.front().start >= b || total == 0) return -1;
  return b;
}

bool PatternMatcher::PassesConditions() {
  if (conditions_.empty()) return true;
  // The conditions search the match where it lies, unless its bytes must be
  // put together first.
  std::string copy;
  std::int32_t from = 0;
  std::int32_t length = 0;
  const char* m = reinterpret_cast<const char*>(text_.data);
  if (OnePiece(placements_.states(), text_, from, length)) {
    m += from;
  } else {
    copy = MatchedText();
    m = copy.data();
    length = static_cast<std::int32_t>(copy.size());
  }
  for (const std::unique_ptr<PatternMatcher>& condition : conditions_) {
    std::int32_t last_break = 0;
    std::int32_t break_count = 0;
    const bool found = condition->Find(m, length, length, 0, last_break, break_count) >= 0;
    if (found != (condition->engine().include != 0)) return false;
  }
  return true;
}

// Moves the window's low end past the failed attempt and returns how far it
// moved (always forward).
std::int32_t PatternMatcher::NextWindow(const PatternNode& q, SearchWindow& window) {
  const std::int32_t length = text_.length;
  const std::int32_t old = window.low;
  NodeState& state = placements_.At(q);
  // A start node placed empty holds no offset to move past: it counts as
  // not placed.
  if (state.start == -2) {
    state.start = state.end = -1;
    state.count = 0;
  }
  const PatternNode& head = *engine_.head;
  const NodeState& head_state = placements_.At(head);
  if (state.start >= 0) {
    window.low = q.is_set != 0 ? state.end + 1 : state.start + 1;
    // Restart after the node in front of the first gap of the placement.
    if (&q != &head && head_state.start >= 0 && !head.IsAnchor()) {
      std::int32_t c = head_state.end + 1;
      for (const PatternNode* n = head.next.get(); n != nullptr && placements_.At(*n).start != -1;
           n = n->next.get()) {
        const NodeState& n_state = placements_.At(*n);
        if (n_state.start >= 0) {
          if (n_state.start == c) {
            c = n_state.end + 1;
          } else {
            const NodeState& p_state = placements_.At(*n->prev);
            window.low = q.is_set != 0 ? p_state.end + 1 : p_state.start + 1;
            break;
          }
        }
        if (n == &q) break;
      }
    }
    window.low = std::min(window.low, length);
    // The restart point can be the window's own low end, or lie before it
    // when the node in front of the gap matched nothing (its offsets are -2):
    // retrying there would repeat the same attempt for ever, and restarting
    // after an earlier node instead would pass over the matches that begin
    // in between. Move on by one byte.
    if (window.low <= old) window.low = old + 1;
  } else if (q.is_set == 0) {
    const std::int64_t f = EstimateF(&q, placements_.states(), false);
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

std::string PatternMatcher::MatchedText() const {
  std::string out;
  out.reserve(static_cast<std::size_t>(MatchedLength()));
  for (const NodeState& state : placements_.states()) state.matched.AppendTo(out, text_);
  return out;
}

std::int32_t PatternMatcher::MatchedLength() const {
  std::int32_t length = 0;
  for (const NodeState& state : placements_.states()) length += state.matched.size();
  return length;
}

void PatternMatcher::AppendMatched(const PatternNode& node, std::string& out) const {
  placements_.At(node).matched.AppendTo(out, text_);
}

}  // namespace qm
