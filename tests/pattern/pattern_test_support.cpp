/*
 * Renders compiled expressions and their matches as short strings that tests can compare with
 * literals. The Bracketed overloads funnel into the one taking a matcher, which drives Find along
 * the text and hands seg, last_break and break_count on from call to call. ChainText and OrderText
 * both draw a node through ElementText, the first following the next links, the second the
 * matching order.
 */
#include "tests/pattern/pattern_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace qm::test {
namespace {

std::string Shown(unsigned char b) {
  if (b >= 0x20 && b < 0x7F) return std::string(1, static_cast<char>(b));
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", b);
  return hex;
}

// Runs of three or more consecutive byte values shrink to a range, while two are written out:
// members a, b, c, x, y give [a-cxy].
std::string SetText(const PatternNode& node) {
  if (node.any != 0) return "[any " + std::to_string(node.text.size()) + "]";
  std::string out = "[";
  const std::string& text = node.text;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t run = 1;
    // The sum is wider than a byte, so 0x00 never continues a run that ends in 0xFF.
    while (i + run < text.size() &&
           static_cast<unsigned char>(text[i + run]) == static_cast<unsigned char>(text[i]) + run) {
      ++run;
    }
    out += Shown(text[i]);
    if (run >= 3) {
      out += "-" + Shown(text[i + run - 1]);
    } else if (run == 2) {
      out += Shown(text[i + 1]);
    }
    i += run;
  }
  return out + "]";
}

std::string LiteralText(const PatternNode& node) {
  std::string out = "'";
  for (char c : node.text) out += Shown(c);
  return out + "'";
}

std::string ElementText(const PatternNode& node) {
  std::string out = node.is_set != 0 ? SetText(node) : LiteralText(node);
  for (const PatternNode* a = node.alt.get(); a != nullptr; a = a->alt.get()) {
    out += "|" + LiteralText(*a);
  }
  return out;
}

std::string OperatorText(char op) {
  return op == 0 ? "-" : std::string(1, op);
}

}  // namespace

std::string Bracketed(PatternMatcher& matcher, std::string_view text) {
  const auto length = static_cast<std::int32_t>(text.size());
  std::string out;
  std::int32_t seg = 0;
  std::int32_t last_break = 0;
  std::int32_t break_count = 0;
  int count = 0;
  while (seg < length) {
    const std::int32_t r =
        matcher.Find(text.data() + seg, length - seg, length, seg, last_break, break_count);
    if (r < 0) break;
    const std::string m = matcher.MatchedText();
    // Find's result is taken as the end of the match counted from seg: "abc" found in "xxabc"
    // gives r = 5, so start is 0 + 5 - 3 = 2.
    const std::int32_t start = seg + r - static_cast<std::int32_t>(m.size());
    // After an earlier match, an empty one at seg would leave seg unchanged and could loop
    // forever, so it fails the test and ends the walk, as does a match outside the remaining text.
    if (start < seg || start + static_cast<std::int32_t>(m.size()) > length ||
        (m.empty() && start == seg && count > 0)) {
      ADD_FAILURE() << "match at " << start << " of " << m.size() << " bytes from " << seg;
      break;
    }
    ++count;
    out.append(text.substr(seg, start - seg)).append("[").append(m).append("]");
    seg = start + static_cast<std::int32_t>(m.size());
  }
  if (count > 0) out.append(text.substr(seg));
  return out;
}

std::string Bracketed(const PatternEngine& engine, std::string_view text) {
  PatternMatcher matcher(engine);
  return Bracketed(matcher, text);
}

std::string Bracketed(std::string_view expression, std::string_view text,
                      const PatternOptions& options) {
  // The temporary engine lives until the full expression ends, so it outlasts the matcher built on
  // it.
  return Bracketed(PatternEngine(expression, options), text);
}

std::string ChainText(const PatternEngine& engine) {
  std::string out;
  for (const PatternNode* node = engine.head.get(); node != nullptr; node = node->next.get()) {
    if (!out.empty()) out += "  ";
    out += ElementText(*node) + " " + OperatorText(node->written_op) + OperatorText(node->op) +
           "{" + std::to_string(node->min) + "," + std::to_string(node->max) + "}";
  }
  return out;
}

std::string OrderText(const PatternEngine& engine) {
  std::string out;
  for (const PatternNode* node : engine.matching_order()) {
    if (!out.empty()) out += " ";
    out += ElementText(*node);
  }
  return out;
}

}  // namespace qm::test
