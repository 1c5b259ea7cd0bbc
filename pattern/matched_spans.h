// What one node took in an attempt: pieces of the searched text, as offsets,
// in the order the node took them. Its matched text is the bytes of the
// pieces one after the other; they are copied out only when a caller asks.
//
// Pieces that touch are merged, so a node holds one piece except a literal
// or group repeated backward, whose elements come last first (each new
// element lies in front of the ones taken before it). The first piece is kept
// in place; further ones go to more_, which keeps its storage when cleared.
// size_ is the sum of the pieces' lengths; 0 <= from and every piece has a
// length of at least 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pattern/match_text.h"

namespace qm {

class MatchedSpans {
 public:
  void clear() {
    size_ = 0;
    more_.clear();
  }
  bool empty() const { return size_ == 0; }
  std::int32_t size() const { return size_; }

  // The `length` bytes from `from` come after what is there.
  void Append(std::int32_t from, std::int32_t length);
  // The `length` bytes from `from` come in front of what is there.
  void Prepend(std::int32_t from, std::int32_t length);
  // Appends the bytes to `out`, as `t` holds them.
  void AppendTo(std::string& out, const MatchText& t) const;
  // Whether the bytes lie in one piece of the text, and where it begins.
  bool IsOnePiece() const { return size_ > 0 && more_.empty(); }
  std::int32_t first() const { return first_.from; }

 private:
  struct Span {
    std::int32_t from = 0;
    std::int32_t length = 0;
  };

  Span first_;
  std::vector<Span> more_;
  std::int32_t size_ = 0;
};

}  // namespace qm
