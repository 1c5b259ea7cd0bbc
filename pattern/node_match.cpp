#include "pattern/node_match.h"

#include <algorithm>

#include "pattern/element_match.h"
#include "pattern/estimates.h"

namespace qm {

namespace {

// A head "^" in its start-of-text form (see MatchText).
bool OpenHead(const PatternNode& node, const MatchText& t) {
  return t.head_at_start && node.prev == nullptr && node.written_op == '^';
}

std::int32_t MinOf(const PatternNode& node, const MatchText& t) {
  return OpenHead(node, t) ? 0 : node.min;
}

bool InRange(const PatternNode& node, const NodeState& state, const MatchText& t) {
  return MinOf(node, t) <= state.count && state.count <= node.max;
}

void Place(NodeState& state, std::int32_t start, std::int32_t end) {
  state.start = start;
  state.end = end;
}

void Unplace(NodeState& state) {
  state.matched.clear();
  state.count = 0;
}

// Repetitions are counted in bytes for a set, in elements otherwise.
void CountElement(const PatternNode& node, NodeState& state) {
  state.count = node.is_set != 0 ? state.matched.size() : state.count + 1;
}

bool RepeatsAgain(const PatternNode& node, const NodeState& state) {
  return node.is_set == 0 && (state.count != node.max || node.op == '+');
}

// A leading anchor whose next node is placed sits on the line break right in
// front of that node. `low` is the window's low end.
std::int32_t AnchorFrom(const MatchText& t, std::int32_t from, std::int32_t to, std::int32_t lo,
                        std::int32_t low) {
  if (from > lo && from == low) from = lo;
  for (std::int32_t i = to - 1; i > from; --i) {
    if (t.at(i) == '\n') return i - 1 > from && t.at(i - 1) == '\r' ? i - 1 : i;
  }
  return from;
}

void PlaceBackward(const PatternNode& node, const MatchText& t, Placements& placed,
                   std::int32_t from, std::int32_t upper) {
  const PatternNode* ended = placed.EndedBefore(node);
  if (ended != nullptr) {
    from = placed.At(*ended).end;
  } else {
    from = static_cast<std::int32_t>(std::max<std::int64_t>(
        std::int64_t{upper} - EstimateF(&node, placed.states(), false) - 1, -1));
  }
  NodeState& state = placed.At(node);
  std::int32_t pos = upper - 1;
  std::int32_t first = -1;
  while (pos != -1) {
    std::int32_t start = 0;
    if (!MatchBackward(node, state.matched, t, pos, from, start)) break;
    CountElement(node, state);
    const bool empty = start > pos;
    first = start;
    pos = start - 1;
    // An element that took nothing would repeat at the same place for ever.
    if (pos == -1 || empty || !RepeatsAgain(node, state)) break;
  }
  if (state.count == 0) return;
  if (InRange(node, state, t)) {
    Place(state, first, upper - 1);
  } else {
    Unplace(state);
  }
}

// The nearest node before `node` that is not placed empty is placed at an
// offset.
bool FollowsPlacedNode(const Placements& placed, const PatternNode& node) {
  const PatternNode* p = placed.NotEmptyBefore(node);
  return p != nullptr && placed.At(*p).start >= 0;
}

// Start offsets where the element's first byte already fails. The start node
// is searched for across the whole window, so these are skipped without a
// full element match; that changes nothing where a failed start only moves
// on, or moves on and lets an open-ended set reach one byte further.
class StartFilter {
 public:
  StartFilter(const PatternNode& node, const MatchText& t, bool follows)
      : node_(node),
        fold_(t),
        follows_(follows),
        active_(node.alt == nullptr && (node.is_set != 0 || !node.text.empty()) &&
                !OpenHead(node, t) && !(follows_ && MinOf(node, t) == 0 && node.next == nullptr)),
        grows_(node.is_set != 0 && node.next == nullptr && !follows_) {}

  // Skips the offsets from `cur` on that fail, growing `to` as failing there
  // would; false when no offset below `to` is left.
  bool Skip(const MatchText& t, std::int32_t& cur, std::int32_t& to) const {
    if (!active_) return true;
    for (; cur < to; ++cur) {
      const unsigned char b = fold_(t.at(cur));
      const bool fits =
          node_.is_set != 0 ? node_.IsMember(b) : b == static_cast<unsigned char>(node_.text[0]);
      if (fits) return true;
      if (grows_ && to < t.length) ++to;
    }
    return false;
  }

 private:
  const PatternNode& node_;
  const CaseFolder fold_;
  const bool follows_;
  const bool active_;
  const bool grows_;
};

// `started` is the nearest node after this one placed at an offset (null
// when none is); no other node moves while this one is placed.
void PlaceForward(const PatternNode& node, const MatchText& t, Placements& placed,
                  const PatternNode* started, std::int32_t from, std::int32_t to) {
  const bool open_end = node.is_set != 0 && node.next == nullptr;
  const bool follows = FollowsPlacedNode(placed, node);
  const std::int32_t min = MinOf(node, t);
  const std::int32_t limit = started != nullptr ? placed.At(*started).start : -1;
  NodeState& state = placed.At(node);
  const StartFilter filter(node, t, follows);
  for (std::int32_t cur = from; cur < to; ++cur) {
    if (!filter.Skip(t, cur, to)) return;
    std::int32_t pos = cur;
    std::int32_t last = -1;
    for (;;) {
      std::int32_t end = 0;
      if (MatchForward(node, state.matched, t, pos, started != nullptr ? limit : to, end)) {
        const bool empty = end < pos;
        last = end;
        CountElement(node, state);
        pos = end + 1;
        // An element that took nothing would repeat at the same place for ever.
        if (empty || !RepeatsAgain(node, state)) break;
        continue;
      }
      if (follows) {
        if (min > 0) break;
        if (node.next == nullptr) {
          if (state.count > 0 && InRange(node, state, t)) {
            Place(state, cur, last);
          } else {
            Unplace(state);
          }
          return;
        }
      }
      if (open_end && to < t.length) ++to;
      break;
    }
    if (state.count > 0) {
      if (InRange(node, state, t)) {
        Place(state, cur, last);
        return;
      }
      const std::int32_t taken = state.count;
      Unplace(state);
      if (open_end && to < t.length) ++to;
      // A set's run that is too short is no longer from any of its later
      // bytes, so those starts fail alike; skipping them keeps a long run
      // from being taken again from each of its bytes.
      if (node.is_set != 0 && taken < min) {
        cur += taken - 1;
        if (open_end && to < t.length) to = std::min(to + taken - 1, t.length);
      }
    }
    if (OpenHead(node, t)) return;
  }
}

// Places `node` alone; steps to the node placed after it are MatchChain's.
bool PlaceNode(const PatternNode& node, const MatchText& t, Placements& placed,
               const SearchWindow& window, std::int32_t lo, std::int32_t hi) {
  const PatternNode* started = placed.StartedAfter(node);
  std::int32_t from = PreviousEnd(placed, node, window);
  std::int32_t to = started != nullptr ? placed.At(*started).start : window.high;
  if (lo > -1 && from < lo) from = lo;
  if (hi > -1 && to > hi) to = hi;
  NodeState& state = placed.At(node);
  Unplace(state);
  if (node.IsAnchor() && node.prev == nullptr && to < window.high) {
    from = AnchorFrom(t, from, to, lo, window.low);
  }
  const PatternNode* next = node.next.get();
  const std::int32_t next_start = next != nullptr ? placed.At(*next).start : -1;
  const bool next_placed = next_start > -1;
  const bool prev_placed = node.prev != nullptr && placed.At(*node.prev).start >= 0;
  if (next_placed && !prev_placed) {
    PlaceBackward(node, t, placed, from, to);
  } else {
    PlaceForward(node, t, placed, started, from, to);
  }
  if (MinOf(node, t) == 0 && state.start == -1) Place(state, -2, -2);
  if (state.start == -1) return false;
  if (state.start > 0 && next_start > 0 && next_start > state.end + 1) {
    Unplace(state);
    return false;
  }
  return true;
}

// The bounds that a placed node hands its member (the node placed after it);
// the window's high end grows to take them in.
void MemberBounds(const PatternNode& node, const PatternNode& member, const MatchText& t,
                  const Placements& placed, SearchWindow& window, std::int32_t& lo,
                  std::int32_t& hi) {
  const NodeState& state = placed.At(node);
  if (state.start == -2) {
    lo = hi = -1;
  } else {
    if (member.prev != nullptr && placed.At(*member.prev).end > -1) {
      lo = placed.At(*member.prev).end + 1;
    } else {
      const std::int64_t before = placed.UnplacedWidthBefore(node);
      lo = static_cast<std::int32_t>(std::max<std::int64_t>(state.start - before, 0));
      if (lo == state.start) lo = state.end + 1;
    }
    const std::int64_t reach = std::int64_t{state.end} + 1 + placed.WidthFrom(node);
    hi = static_cast<std::int32_t>(std::min<std::int64_t>(reach, t.length));
    window.high = std::max(window.high, hi);
  }
  if (member.index > node.index) lo = state.end + 1;
}

}  // namespace

std::int32_t PreviousEnd(const Placements& placed, const PatternNode& node,
                         const SearchWindow& window) {
  const PatternNode* ended = placed.EndedBefore(node);
  return ended != nullptr ? placed.At(*ended).end + 1 : window.low;
}

std::int32_t NextStart(const Placements& placed, const PatternNode& node,
                       const SearchWindow& window) {
  const PatternNode* started = placed.StartedAfter(node);
  return started != nullptr ? placed.At(*started).start : window.high;
}

bool MatchChain(const std::vector<const PatternNode*>& order, const MatchText& t,
                Placements& placed, SearchWindow& window) {
  std::int32_t lo = -1;
  std::int32_t hi = -1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const PatternNode& node = *order[i];
    const bool fits = PlaceNode(node, t, placed, window, lo, hi);
    placed.Record(node);
    if (!fits) return false;
    if (i + 1 < order.size()) MemberBounds(node, *order[i + 1], t, placed, window, lo, hi);
  }
  return true;
}

}  // namespace qm
