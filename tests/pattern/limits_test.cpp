// Expressions built to be costly: deep nesting, very long chains, texts in
// which the expression cannot match. They compile (or are refused) and match
// as ordinary ones do, without exhausting the stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pattern/pattern_engine.h"
#include "pattern/pattern_matcher.h"
#include "pattern/search_replace.h"
#include "platform/profile.h"
#include "tests/pattern/pattern_test_support.h"

namespace qm {
namespace {

using test::Bracketed;

std::string Repeated(const std::string& piece, std::int32_t times) {
  std::string out;
  for (std::int32_t i = 0; i < times; ++i) out += piece;
  return out;
}

// «a!(a!(...a...))»: each condition holds the next one.
std::string NestedConditions(std::int32_t depth) {
  return Repeated("a!(", depth) + "a" + Repeated(")", depth);
}

TEST(Limits, ConditionsNestUpToTheLimit) {
  const struct {
    std::string expression;
    bool compiles;
  } cases[] = {
      {NestedConditions(kConditionDepthLimit), true},
      {NestedConditions(kConditionDepthLimit + 1), false},
      {NestedConditions(25000), false},
      // Groups that are no conditions, and conditions side by side, never count.
      {Repeated("(", 5000) + "x" + Repeated(")", 5000), true},
      {"a" + Repeated("!(y)", 5000), true},
      {"a!(" + Repeated("(", 5000) + "x" + Repeated(")", 5001), true},
      // A group that does not close nests to the end of the text.
      {Repeated("a!(", kConditionDepthLimit + 1) + "a", false},
  };
  for (const auto& c : cases) {
    PatternEngine engine(c.expression);
    EXPECT_EQ(engine.pattern_error().empty(), c.compiles) << c.expression.substr(0, 40);
    EXPECT_EQ(engine.head != nullptr, c.compiles) << c.expression.substr(0, 40);
  }
}

TEST(Limits, ARefusedExpressionNeverMatches) {
  PatternEngine engine(NestedConditions(kConditionDepthLimit + 1));
  EXPECT_TRUE(engine.conditions.empty());
  EXPECT_EQ(Bracketed(engine, "aaa"), "");
}

TEST(Limits, ConditionsMatchAtTheDeepestNesting) {
  // The innermost «a» is found, the one around it rejects, and so on out: the
  // whole expression matches when the depth is even.
  EXPECT_EQ(Bracketed(NestedConditions(kConditionDepthLimit), "a"), "[a]");
  EXPECT_EQ(Bracketed(NestedConditions(kConditionDepthLimit - 1), "a"), "");
}

TEST(Limits, UnixGroupsFollowedByABangCountAsConditions) {
  const PatternOptions unix_options{.unix_notation = true};
  const auto nested = [](std::int32_t depth) {
    return Repeated("a(", depth) + "a" + Repeated(")!", depth);
  };
  PatternEngine deepest(nested(kConditionDepthLimit), unix_options);
  EXPECT_EQ(deepest.pattern_error(), "");
  EXPECT_EQ(Bracketed(deepest, "a"), "[a]");
  PatternEngine deeper(nested(kConditionDepthLimit + 1), unix_options);
  EXPECT_NE(deeper.pattern_error(), "");
  // Each conversion moves one operator in front of its group, so the "!" of
  // «)?!» can end up in front of the group later: it counts too.
  PatternEngine hidden(
      Repeated("a(", kConditionDepthLimit + 1) + "a" + Repeated(")?!", kConditionDepthLimit + 1),
      unix_options);
  EXPECT_NE(hidden.pattern_error(), "");
  EXPECT_EQ(hidden.head, nullptr);
}

// A set body that holds its own range only after `depth` decodings: each
// range's left side is decoded and parsed again as a set.
std::string NestedSetBody(std::int32_t depth) {
  std::string body = "a-b";
  for (std::int32_t level = 0; level < depth; ++level) {
    std::string encoded;
    for (char c : body + "c") {
      if (c == '\\') {
        encoded += "\\0134";
      } else if (c == '-') {
        encoded += "\\0055";
      } else {
        encoded += c;
      }
    }
    body = encoded + "-z";
  }
  return body;
}

TEST(Limits, SetsDecodedAgainAndAgainKeepTheirMemberOrder) {
  for (std::int32_t depth : {1, 2, 200}) {
    PatternEngine engine("[" + NestedSetBody(depth) + "]", {.case_sensitive = true});
    EXPECT_EQ(engine.pattern_error(), "") << depth;
    EXPECT_EQ(engine.head->text, "cdefghijklmnopqrstuvwxyzab") << depth;
  }
}

// The matching order by its rules, one walk along the chain per pick: the
// first node not yet ordered that is a literal or of fixed width next to an
// ordered node, else the first "?" node, else the first "+" node, else the
// first of all.
std::vector<const PatternNode*> OrderByRules(const PatternEngine& engine) {
  std::vector<const PatternNode*> chain;
  for (const PatternNode* n = engine.head.get(); n != nullptr; n = n->next.get()) {
    chain.push_back(n);
  }
  std::vector<bool> ordered(chain.size(), false);
  const auto beside_ordered = [&](std::size_t i) {
    return (i > 0 && ordered[i - 1]) || (i + 1 < chain.size() && ordered[i + 1]);
  };
  std::vector<const PatternNode*> order;
  while (order.size() < chain.size()) {
    std::size_t pick = chain.size();
    for (int rule = 1; rule <= 4 && pick == chain.size(); ++rule) {
      for (std::size_t i = 0; i < chain.size() && pick == chain.size(); ++i) {
        const PatternNode& n = *chain[i];
        if (ordered[i]) continue;
        if ((rule == 1 && (n.op == 0 || (n.min == n.max && beside_ordered(i)))) ||
            (rule == 2 && n.op == '?') || (rule == 3 && n.op == '+') || rule == 4) {
          pick = i;
        }
      }
    }
    ordered[pick] = true;
    order.push_back(chain[pick]);
  }
  return order;
}

TEST(Limits, TheMatchingOrderFollowsItsRulesOnAnyChain) {
  const char* const pieces[] = {"a",    "?",     "*",       "+", "+2", "[x]", "+3[x]",
                                "*[x]", "(b|c)", "+2-4(d)", "^", "$",  "?(e)"};
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::string expression;
    const int length = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) expression += pieces[random() % std::size(pieces)];
    PatternEngine engine(expression);
    std::vector<const PatternNode*> order(engine.matching_order().begin(),
                                          engine.matching_order().end());
    EXPECT_EQ(order, OrderByRules(engine)) << expression;
  }
}

// Every node of a long chain is ordered exactly once.
TEST(Limits, LongChainsCompile) {
  const struct {
    std::string expression;
    std::size_t nodes;
  } cases[] = {
      {Repeated("*", 20000), 20000},           {Repeated("a?", 10000), 20000},
      {Repeated("+[0-9]x", 5000), 10000},      {Repeated("(ab|cd)", 5000), 5000},
      {"[" + Repeated("a-b", 20000) + "]", 1},
  };
  for (const auto& c : cases) {
    PatternEngine engine(c.expression);
    EXPECT_EQ(engine.pattern_error(), "") << c.expression.substr(0, 20);
    std::vector<const PatternNode*> order(engine.matching_order().begin(),
                                          engine.matching_order().end());
    EXPECT_EQ(order.size(), c.nodes) << c.expression.substr(0, 20);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(std::unique(order.begin(), order.end()), order.end()) << c.expression.substr(0, 20);
  }
  EXPECT_EQ(Bracketed(Repeated("a?", 100) + "c", Repeated("ab", 100) + "c"),
            "[" + Repeated("ab", 100) + "c]");
}

// Placing a node of a long chain finds the placed nodes around it without
// walking the chain, so these finish at once; the short chains beside them
// find their neighbours by walking, and both ways must find the same.
TEST(Limits, LongChainsMatch) {
  const std::string ab = Repeated("ab", 40);
  const std::string digits = Repeated("12x", 40);
  const std::string pairs = Repeated("abcd", 20);
  const struct {
    std::string expression;
    std::string text;
    std::string found;
  } cases[] = {
      {Repeated("*", 2000), "b", "[b]"},
      {Repeated("*", 2000), Repeated("ab ", 1300), "[" + Repeated("ab ", 1300) + "]"},
      {Repeated("a?", 2000), "ab", ""},
      {Repeated("a?", 40), ab + "ababc", "[" + ab + "]ababc"},
      {Repeated("a?", 10), Repeated("ab", 12) + "c", "[" + Repeated("ab", 10) + "]ababc"},
      {Repeated("+[0-9]x", 40), digits + "12x 1x", "[" + digits + "]12x 1x"},
      {Repeated("(ab|cd)", 40), "x" + pairs + "abcd" + "y", "x[" + pairs + "]abcdy"},
      {"x" + Repeated("*[0-9]", 50) + "y", "x123yx4yxy", "[x123y][x4y][xy]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bracketed(c.expression, c.text), c.found) << c.expression.substr(0, 20);
  }
  SearchReplace item;
  item.SetSearch(Repeated("*", 20000), "#");
  ASSERT_TRUE(item.Compile());
  std::string out;
  EXPECT_EQ(item.Apply("ab", 2, out), 1);
  EXPECT_EQ(out, "#");
}

TEST(Limits, LiteralsMissingFromTheRestEndTheSearch) {
  const struct {
    std::string expression;
    std::string text;
    std::string found;
  } cases[] = {
      {"a*b", std::string(40000, 'a'), ""},
      {"a*b", "aab aa", "[aab] aa"},
      // The last "abc" ends the walk's matches though later Finds still run.
      {"a?c", "abc abc xyz ab", "[abc] [abc] xyz ab"},
      {"x+(ab)", "xabab xab xa", "[xabab] [xab] xa"},
      // Folded as matching folds: text bytes upper-cased, compiled texts too.
      {"Ab*c", "xaBxC", "x[aBxC]"},
      {"x\xE4", "ax\xE4", "a[x\xE4]"},
      // Alternatives, sets and optional literals are never required.
      {"(q|a)b", "ab", "[ab]"},
      {"*(q)a", "a", "[a]"},
      {"+[q]|a", "a", ""},
      {"a!(q)", "a", "[a]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bracketed(c.expression, c.text), c.found) << c.expression;
  }
}

TEST(Limits, AnotherTextInTheSameBufferStartsAnewWalk) {
  const PatternEngine engine("abc");
  PatternMatcher matcher(engine);
  std::string buffer = "xxabc";
  EXPECT_EQ(Bracketed(matcher, buffer), "xx[abc]");
  buffer = "abcxx";
  EXPECT_EQ(Bracketed(matcher, buffer), "[abc]xx");
  buffer.replace(0, 3, "yyy");
  EXPECT_EQ(Bracketed(matcher, buffer), "");
  buffer.replace(3, 2, "ab");
  buffer += 'c';
  EXPECT_EQ(Bracketed(matcher, buffer), "yyy[abc]");
}

}  // namespace
}  // namespace qm
