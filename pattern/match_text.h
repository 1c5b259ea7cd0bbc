// The text one Find works on, and the search window of its current attempt.
//
// When the expression ends in a "$" anchor and the whole text is short, the
// text counts one more byte than it holds: a line feed at offset real_length,
// so that the end of the text ends a line. That byte is never stored; at()
// supplies it. 0 <= real_length <= length <= real_length + 1.
//
// fold_case says whether text bytes are upper-cased before they are compared
// with the compiled texts (which are then upper case too). head_at_start says
// whether a head "^" stands for the start of the text (the line breaks the
// text begins with, or nothing: a "*" tried at the first offset only) instead
// of for a line break (the "?" it compiled to).
//
// The window [low, high) bounds where an attempt places the start node and how
// far placements reach; 0 <= low and high <= length while an attempt runs.
// Each Find owns its window, so a condition's Find inside a match leaves the
// window of the Find around it alone.
#pragma once

#include <cassert>
#include <cstdint>

namespace qm {

struct MatchText {
  const unsigned char* data = nullptr;
  std::int32_t length = 0;
  std::int32_t real_length = 0;
  bool fold_case = true;
  bool head_at_start = false;

  unsigned char at(std::int32_t i) const {
    assert(i >= 0 && i < length);
    return i < real_length ? data[i] : '\n';
  }
};

struct SearchWindow {
  std::int32_t low = 0;
  std::int32_t high = 0;
};

}  // namespace qm
