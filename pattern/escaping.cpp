/*
 * Scans expression text for operators and closing brackets while passing over escaped bytes. The
 * forward scans carry one flag, set by a backslash and cleared by the byte after it, so they need
 * one pass. IsEscaped instead counts backward from a single position.
 */
#include "pattern/escaping.h"

namespace qm {

bool IsEscaped(std::string_view text, std::int32_t i) {
  std::int32_t run = 0;
  while (i - run > 0 && text[i - run - 1] == '\\') ++run;
  return run % 2 == 1;
}

std::int32_t FindUnescaped(std::string_view text, char b) {
  return FindFirstUnescapedOf(text, std::string_view(&b, 1));
}

std::int32_t FindFirstUnescapedOf(std::string_view text, std::string_view set) {
  // One pass, carrying the parity of the backslash run in front of each byte.
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!escaped && set.find(text[i]) != std::string_view::npos) {
      return static_cast<std::int32_t>(i);
    }
    escaped = text[i] == '\\' && !escaped;
  }
  return -1;
}

std::int32_t GroupEnd(std::string_view text) {
  if (text.size() == 1) return -1;
  if (text.size() < 2) return 0;
  char open = '(';
  char close = ')';
  if (text[0] != '(' && text[1] != '(') {
    if (text[0] != '[' && text[1] != '[') return 0;
    open = '[';
    close = ']';
  }
  bool seen = false;
  std::int32_t depth = 0;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool skip = escaped;
    escaped = text[i] == '\\' && !escaped;
    // An escaped bracket changes no depth: in !(a\)b) the parenthesis at index 4 is passed over,
    // the one at index 6 brings the depth back to 0, and the result is 7.
    if (skip) continue;
    if (text[i] == open) {
      seen = true;
      ++depth;
    } else if (text[i] == close) {
      --depth;
    } else {
      continue;
    }
    if (seen && depth == 0) return static_cast<std::int32_t>(i + 1);
  }
  return -1;
}

}  // namespace qm
