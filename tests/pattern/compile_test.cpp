/*
 * Compiles expressions with PatternEngine and compares the result, written out as text, with what
 * is expected; apart from the last test no text is searched. ChainText gives the nodes in chain
 * order, each as its text or set, an operator mark and its {min,max} bounds, while OrderText gives
 * the order in which they are matched. Other tests read the engine's fields directly: the node
 * links, the anchors and the conditions, which are engines themselves. Case is ignored unless an
 * option says otherwise, so most expected texts are in upper case.
 */
#include <gtest/gtest.h>

#include <string>

#include "pattern/pattern_engine.h"
#include "pattern/pattern_matcher.h"
#include "pattern/unix_syntax.h"
#include "tests/pattern/pattern_test_support.h"

namespace qm {
namespace {

using test::ChainText;

struct ChainCase {
  std::string expression;
  std::string chain;
};

// The error is checked as well as the chain, so an expression that compiles with a complaint
// cannot pass on its chain alone.
void ExpectChains(std::initializer_list<ChainCase> cases, const PatternOptions& options = {}) {
  for (const ChainCase& c : cases) {
    PatternEngine engine(c.expression, options);
    EXPECT_EQ(engine.pattern_error(), "") << c.expression;
    EXPECT_EQ(ChainText(engine), c.chain) << c.expression;
  }
}

// An operator belongs to the group or set right after it; before plain text it becomes an element
// of its own, so "ab*" is 'AB' followed by any run of bytes. That bare element takes 245 byte
// values, while "[]" takes all 256. Inside parentheses only "|" divides, and "*", "+" and "[" are
// plain text.
TEST(Compile, Elements) {
  ExpectChains({
      {"abc", "'ABC' --{1,1}"},
      {"ab*", "'AB' --{1,1}  [any 245] **{0,32767}"},
      {"?[abc]", "[A-C] ??{1,1}"},
      {"[abc]", "[A-C] ??{1,1}"},
      {"a?b", "'A' --{1,1}  [any 245] ??{1,1}  'B' --{1,1}"},
      {"(a*b)", "'A*B' ??{1,1}"},
      {"(cat|dog|cow)", "'CAT'|'DOG'|'COW' ??{1,1}"},
      {"?(Mr|Mrs)", "'MR'|'MRS' ??{1,1}"},
      {"(a||b|)", "'A'|''|'B' ??{1,1}"},
      {"(a+b|c[d)e", "'A+B'|'C[D' ??{1,1}  'E' --{1,1}"},
      {"*(ab)", "'AB' **{0,32767}"},
      {"+2-3(ab|cd)x", "'AB'|'CD' ++{2,3}  'X' --{1,1}"},
      {"a\\*b\\tc", "'A*B\\x09C' --{1,1}"},
      {"[]", "[any 256] ??{1,1}"},
      {"*[ ]", "[ ] **{0,32767}"},
      {"^+[A-Z]", "[\\x0D\\x0A] ^?{1,32767}  [A-Z] ++{1,32767}"},
      {"!(x)abc", "'!' --{1,1}  'X' ??{1,1}  'ABC' --{1,1}"},
  });
}

// Odd bounds are adjusted, not refused: a missing or zero minimum becomes 1, a maximum below the
// minimum is raised to it ("+5-2" gives {5,5}), and 99999 is cut to 32767. A second "+" after the
// number leaves the maximum open.
TEST(Compile, RepetitionBounds) {
  ExpectChains({
      {"+3[0-9]", "[0-9] ++{3,3}"},
      {"+2+[0-9]", "[0-9] ++{2,32767}"},
      {"+2-5[0-9]", "[0-9] ++{2,5}"},
      {"+-5[0-9]", "[0-9] ++{1,5}"},
      {"+0[0-9]", "[0-9] ++{1,1}"},
      {"+5-2[0-9]", "[0-9] ++{5,5}"},
      {"+99999[0-9]", "[0-9] ++{32767,32767}"},
      {"+[0-9]", "[0-9] ++{1,32767}"},
      // The bounds stay with the any-character set that a bare "+" makes.
      {"+2-4x", "[any 245] ++{2,4}  'X' --{1,1}"},
      {"+3", "[any 245] ++{3,3}"},
      // A "-" not followed by a digit is no bound.
      {"+2-x", "[any 245] ++{2,2}  '-X' --{1,1}"},
  });
}

// Sets are written out in byte order, so "[xa-c]" comes back as "[a-cx]". Escapes can be the ends
// of a range: \065 and \067 are octal for "5" and "7". A "-" at the front starts a range at byte
// 0.
TEST(Compile, SetsKeepTheirBytesWhenCaseMatters) {
  ExpectChains(
      {
          {"[a-z0-9_]", "[a-z0-9_] ??{1,1}"},
          {"[-a]", "[\\x00-a] ??{1,1}"},
          {"[a-]", "[a-] ??{1,1}"},
          {"[\\]]", "[]] ??{1,1}"},
          {"[\\t ]", "[\\x09 ] ??{1,1}"},
          {"[a\\-c]", "[a-c] ??{1,1}"},
          {"[\\065-\\067x]", "[5-7x] ??{1,1}"},
          {"[\\t-\\nz]", "[\\x09\\x0Az] ??{1,1}"},
          {"[xa-c]", "[a-cx] ??{1,1}"},
          {"abc", "'abc' --{1,1}"},
      },
      {.case_sensitive = true});
}

// A set keeps its members spelled out in text, "ABC" for "[a-c]". Elements are linked by next, the
// alternatives of one group by alt.
TEST(Compile, UpperCasesTextsWhenCaseIsIgnored) {
  PatternEngine engine("[a-c]x(ab|cd)");
  EXPECT_EQ(engine.head->text, "ABC");
  EXPECT_EQ(engine.head->next->text, "X");
  EXPECT_EQ(engine.head->next->next->alt->text, "CD");
}

// A "-" after the digits leaves the set numeric, but one in front starts a range at byte 0 and so
// brings in other bytes. A plain "0" is a text, not a set.
TEST(Compile, NumericSets) {
  const struct {
    const char* expression;
    int numeric;
  } cases[] = {{"+[0-9]", 1}, {"[0-9-]", 1}, {"[-0-9]", 0}, {"[0-9a]", 0}, {"0", 0}, {"+[5]", 1}};
  for (const auto& c : cases) {
    PatternEngine engine(c.expression);
    EXPECT_EQ(engine.head->numeric, c.numeric) << c.expression;
  }
}

// "^^" compiles to the same chain text as "^", so op_text is what tells the two apart. The end
// anchor's bounds of {1,2} leave room for "\r\n".
TEST(Compile, Anchors) {
  PatternEngine strict("^^abc");
  EXPECT_EQ(strict.head->written_op, '^');
  EXPECT_EQ(strict.head->op_text, "^^");
  EXPECT_EQ(ChainText(strict), "[\\x0D\\x0A] ^?{1,32767}  'ABC' --{1,1}");
  PatternEngine tail("abc$");
  EXPECT_EQ(tail.tail->written_op, '$');
  EXPECT_EQ(tail.tail->op_text, "$");
  EXPECT_EQ(ChainText(tail), "'ABC' --{1,1}  [\\x0D\\x0A] $?{1,2}");
  PatternEngine ends("$$");
  // An expression that is one anchor has a single node, which is both head and tail.
  EXPECT_EQ(ends.head.get(), ends.tail);
  EXPECT_EQ(ends.head->op_text, "$$");
}

// The error is the offending piece itself: the reversed range, or the rest of the text from the
// bracket that never closes, with its escapes decoded. Of two bad ranges in one set the later is
// reported.
TEST(Compile, Errors) {
  const struct {
    const char* expression;
    const char* error;
  } cases[] = {
      {"[z-a]", "z-a"},     {"ab[cd", "[cd"},       {"ab(cd", "(cd"},
      {"a(b\\tc", "(b\tc"}, {"[a-c][z-a]x", "z-a"}, {"[z-ay-b]", "y-b"},
      {"a!([z-a])", "z-a"}, {"a!([z-a])b!(c)", ""}, {"[a-z](x", "(x"},
  };
  for (const auto& c : cases) {
    PatternEngine engine(c.expression);
    EXPECT_EQ(engine.pattern_error(), c.error) << c.expression;
  }
  PatternEngine fine("abc");
  EXPECT_EQ(fine.pattern_error(), "");
}

// Matching need not follow the written order. In "*+[0-9]?[a]" the single-byte set at the end goes
// first and the two open-ended elements follow from back to front. In "+3[0-9]*[a]" the fixed run
// of three digits comes before the open-ended one.
TEST(Compile, MatchingOrder) {
  const struct {
    const char* expression;
    const char* order;
  } cases[] = {
      {"*abc?def", "'ABC' [any 245] 'DEF' [any 245]"},
      {"x?[abc]y", "'X' [A-C] 'Y'"},
      {"*+[0-9]?[a]", "[A] [0-9] [any 245]"},
      {"+3[0-9]*[a]", "[0-9] [A]"},
  };
  for (const auto& c : cases) {
    PatternEngine engine(c.expression);
    EXPECT_EQ(test::OrderText(engine), c.order) << c.expression;
  }
}

// "!(x)" ends the main text, and what follows the group does not rejoin it: "def" becomes a second
// condition, one that must be found (include 1), where "x" must not be (include 0). A "!" with
// nothing before it is plain text.
TEST(Compile, Conditions) {
  PatternEngine engine("abc!(x)def");
  EXPECT_EQ(engine.main_text, "abc");
  EXPECT_EQ(ChainText(engine), "'ABC' --{1,1}");
  ASSERT_EQ(engine.conditions.size(), 2u);
  EXPECT_EQ(engine.conditions[0]->include, 0);
  EXPECT_EQ(ChainText(*engine.conditions[0]), "'X' --{1,1}");
  EXPECT_EQ(engine.conditions[1]->include, 1);
  EXPECT_EQ(ChainText(*engine.conditions[1]), "'DEF' --{1,1}");

  PatternEngine leading("!(x)abc");
  EXPECT_EQ(leading.main_text, "!(x)abc");
  EXPECT_TRUE(leading.conditions.empty());

  // A condition group that does not close takes the rest of the text.
  PatternEngine open("ab!(c(d");
  EXPECT_EQ(open.main_text, "ab");
  ASSERT_EQ(open.conditions.size(), 1u);
  EXPECT_EQ(open.conditions[0]->main_text, "c(d");

  // A condition is compiled like any expression, so it can have conditions of its own.
  PatternEngine nested("a!(b!(c))");
  ASSERT_EQ(nested.conditions.size(), 1u);
  EXPECT_EQ(nested.conditions[0]->main_text, "b");
  EXPECT_EQ(nested.conditions[0]->conditions.size(), 1u);
}

// The operator moves from behind a closed group or set to its front. It stays put after plain
// text, after an escaped bracket and where the group never closes. Only the outer level is
// converted: "([a]+)?" keeps its inner "+" as written.
TEST(Compile, ConvertUnixSyntax) {
  const struct {
    const char* written;
    const char* converted;
  } cases[] = {
      {"[0-9]+", "+[0-9]"},
      {"(ab)*", "*(ab)"},
      {"x(tmp)!", "x!(tmp)"},
      {"[0-9]+x[a-z]*", "+[0-9]x*[a-z]"},
      {"[abc]x[def]*", "[abc]x*[def]"},
      {"ab*", "ab*"},
      {"\\[a]+", "\\[a]+"},
      {"([a]+)?", "?([a]+)"},
      {"[ab", "[ab"},
      {"(a)+(b", "+(a)(b"},
  };
  for (const auto& c : cases) {
    std::string expression = c.written;
    ConvertUnixSyntax(expression);
    EXPECT_EQ(expression, c.converted) << c.written;
  }
}

TEST(Compile, TheUnixNotationReachesConditions) {
  const PatternOptions unix_options{.unix_notation = true};
  PatternEngine unix_notation("[0-9]+x[a-z]*", unix_options);
  EXPECT_EQ(ChainText(unix_notation), ChainText(PatternEngine("+[0-9]x*[a-z]")));
  // A condition's content is converted when the condition is built.
  PatternEngine condition("x(a[0-9]+)!", unix_options);
  ASSERT_EQ(condition.conditions.size(), 1u);
  EXPECT_EQ(ChainText(*condition.conditions[0]), ChainText(PatternEngine("a+[0-9]")));
  // Without the option the "+" does not reach back to the set: the set matches one byte and the
  // "+" becomes an element of its own.
  PatternEngine own_notation("[0-9]+");
  EXPECT_EQ(ChainText(own_notation), "[0-9] ??{1,1}  [any 245] ++{1,32767}");
}

// The answer has to be -1, since 0 is a valid result: the end of an empty match at the start of
// the text.
TEST(Compile, AnEngineWithoutExpressionNeverMatches) {
  PatternEngine empty;
  EXPECT_EQ(empty.head, nullptr);
  std::int32_t last_break = 0;
  std::int32_t break_count = 0;
  PatternMatcher matcher(empty);
  EXPECT_EQ(matcher.Find("abc", 3, 3, 0, last_break, break_count), -1);
}

}  // namespace
}  // namespace qm
