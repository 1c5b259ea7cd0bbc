/*
 * Checks the helpers that tell escaped bytes from plain ones and find where a group ends.
 */
#include "pattern/escaping.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// An odd run of backslashes escapes the byte, an even one is made of escaped backslashes.
TEST(Escaping, IsEscapedCountsTheBackslashRunInFront) {
  EXPECT_TRUE(IsEscaped("\\(", 1));
  EXPECT_FALSE(IsEscaped("\\\\(", 2));
  EXPECT_TRUE(IsEscaped("\\\\\\(", 3));
  EXPECT_FALSE(IsEscaped("(", 0));
  EXPECT_FALSE(IsEscaped("a(", 1));
}

TEST(Escaping, FindsTheFirstUnescapedByte) {
  EXPECT_EQ(FindUnescaped("a\\|b|c", '|'), 4);
  EXPECT_EQ(FindUnescaped("a\\\\|b", '|'), 3);
  EXPECT_EQ(FindUnescaped("abc", '|'), -1);
  EXPECT_EQ(FindFirstUnescapedOf("ab\\*c+d*", "?*+"), 5);
  EXPECT_EQ(FindFirstUnescapedOf("", "?*+"), -1);
  EXPECT_EQ(FindFirstUnescapedOf("\\?\\*", "?*"), -1);
}

// The end is the position after the closing bracket, so "(ab)cd" gives 4. An unclosed group gives
// -1, and a longer text that does not begin with a group gives 0.
TEST(Escaping, GroupEnd) {
  const struct {
    const char* text;
    int end;
  } cases[] = {
      {"(ab)cd", 4}, {"[a-z]x", 5}, {"!(ab)", 5}, {"(a(b)c)d", 7}, {"(a\\)b)c", 6}, {"[(a)]", 4},
      {"([a)]", 4},  {"[a(]", 4},   {"(ab", -1},  {"[a\\]", -1},   {"(", -1},       {"x", -1},
      {"ab", 0},     {"xy(a)", 0},  {"", 0},      {"[[a]]", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupEnd(c.text), c.end) << c.text;
}

}  // namespace
}  // namespace qm
