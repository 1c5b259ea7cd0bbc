// Matching one element of a node at one position: the node's own text or
// set, or else the first of its alternatives that fits. A match adds where
// the bytes it took lie to the node's matched text (which reads them as the
// text holds them, whatever the case): a set taken backward puts them in
// front, every other match appends them. A set takes at least one
// byte and at most max; a literal takes exactly its text. Alternatives keep no
// state of their own.
#pragma once

#include <cstdint>

#include "pattern/match_text.h"
#include "pattern/matched_spans.h"
#include "pattern/pattern_node.h"
#include "platform/byte_case.h"

namespace qm {

// Brings a text byte to the case of the compiled texts: upper case when the
// text folds case, unchanged otherwise.
class CaseFolder {
 public:
  explicit CaseFolder(const MatchText& t) : fold_(t.fold_case) {}
  unsigned char operator()(unsigned char b) const {
    if (!fold_) return b;
    if (b < 0x80) return b >= 'a' && b <= 'z' ? b - ('a' - 'A') : b;
    return UpperByte(b);
  }

 private:
  bool fold_;
};

// The element starting at `pos` and ending before `limit`: the start of the
// first node after this one that is placed at an offset, or the placement's
// own bound when none is. On success `end` is the offset of its last byte,
// and `matched` (the node's matched text) holds the bytes taken.
bool MatchForward(const PatternNode& node, MatchedSpans& matched, const MatchText& t,
                  std::int32_t pos, std::int32_t limit, std::int32_t& end);
// The element ending at `pos` and reaching down towards `from` (-1: no
// bound). On success `start` is the offset of its first byte.
bool MatchBackward(const PatternNode& node, MatchedSpans& matched, const MatchText& t,
                   std::int32_t pos, std::int32_t from, std::int32_t& start);

}  // namespace qm
