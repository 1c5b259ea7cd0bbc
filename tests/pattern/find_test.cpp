#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

#include "pattern/pattern_engine.h"
#include "pattern/pattern_matcher.h"
#include "tests/pattern/pattern_test_support.h"

namespace qm {
namespace {

using test::Bracketed;

struct FindCase {
  std::string expression;
  std::string text;
  std::string expected;  // the text with each match in brackets; "" for none
};

void ExpectFinds(std::initializer_list<FindCase> cases) {
  for (const FindCase& c : cases) {
    EXPECT_EQ(Bracketed(c.expression, c.text), c.expected) << c.expression << " in " << c.text;
  }
}

TEST(Find, Examples) {
  ExpectFinds({
      {"abc", "xxabcyyabc", "xx[abc]yy[abc]"},
      {"ABC", "xxabcyyabc", "xx[abc]yy[abc]"},
      {"+[0-9]", "ab12cd345", "ab[12]cd[345]"},
      {"*[0-9]", "ab12cd345", "ab[12]cd[345]"},
      {"?", "abc", "[a][b][c]"},
      {"*", "abc", "[abc]"},
      {"+3[0-9]", "1 12 123 1234 12345", "1 12 [123] [123]4 [123]45"},
      {"+2(ab)", "ababab", "ab[abab]"},
      {"x?[abc]y", "xay xdy xy", "[xay] xdy xy"},
      {"x(a|b|c)y", "xay xby xcy xdy", "[xay] [xby] [xcy] xdy"},
      {"^ab", "abab\nabx", "[ab]ab\n[ab]x"},
      {"ab$", "abab\nab", "ab[ab]\n[ab]"},
      {"$$", "ab\ncd", "ab\ncd[]"},
      {"^^a", "ab\nab", "[a]b\nab"},
      {"*", "ab\rcd\nef", "[ab]\r[cd]\n[ef]"},
      {"[]", "a\nb", "[a][\n][b]"},
      {"abc", "xyz", ""},
      {"+[a-z]!(xx)", "abc axxb de", "[abc] axxb [de]"},
      {"*!(total)[0-9]", "sum 12\ntotal 5\nnone", "[sum 12]\ntotal 5\nnone"},
  });
}

// Rows where the rules meet: conditions with anchors, groups with bounds,
// case folding of sets and alternatives, line breaks of both kinds.
TEST(Find, RulesTogether) {
  ExpectFinds({
      {"^+[a-z]!(b)", "abc\nxyz\nbob", "abc\n[xyz]\nbob"},
      {"+[a-z]!(x)$", "ab\nxy\ncd", "[ab]\nxy\n[cd]"},
      {"+3[0-9]!(2)", "123 456 12345", "123 [456] 12345"},
      {"*!(b)", "abc\ndef", "abc\n[def]"},
      // Conditions look inside the main match only.
      {"abc!(x)def", "abcdef abcxdef", ""},
      {"+2-3(ab)", "ab abab ababab abababab", "ab [abab] [ababab] ab[ababab]"},
      {"+[a-c]", "AbCd", "[AbC]d"},
      {"x(ab|CD)y", "xcdy xABy xaby", "[xcdy] [xABy] [xaby]"},
      {"^ab", "x\r\nab", "x\r\n[ab]"},
      {"ab$", "ab\r\nx", "[ab]\r\nx"},
      {"^?", "ab\ncd", "[a]b\n[c]d"},
      {"?", "a\nb\rc", "[a]\n[b]\r[c]"},
      {"+[]", "a\nb", "[a\nb]"},
      {"$", "ab\ncd", "ab\n[]cd[]"},
      {"+2-4x", "aaaaax\nax\naax", "a[aaaax]\nax\n[aax]"},
      // A set ends before the node placed after it.
      {"x*y", "xaay xy", "[xaay] [xy]"},
      // No line of the text is empty.
      {"^()$", "1b \nx11\n", ""},
      {"a\\tb", "xa\tb", "x[a\tb]"},
      // A group placed backward from the node after it takes its last
      // element first, and conditions search the match in that order.
      {"+(ab)y", "aBAby", "[AbaBy]"},
      {"+(ab|cd)y", "xabcdy", "x[cdaby]"},
      {"+(ab|cd)y!(cda)", "abcdy", ""},
      {"+(ab|cd)y!(bcd)", "abcdy", "[cdaby]"},
      {"\\(x\\)", "(x) x", "[(x)] x"},
  });
}

TEST(Find, CaseSensitiveSets) {
  const PatternOptions exact{.case_sensitive = true};
  EXPECT_EQ(Bracketed("+[a-c]", "AbCd", exact), "A[b]Cd");
  EXPECT_EQ(Bracketed("abc", "ABC abc", exact), "ABC [abc]");
}

// Each engine keeps the options it was compiled with, so engines that differ
// in case and notation can take turns on the same text.
TEST(Find, EnginesKeepTheirOwnOptionsWhileTheyTakeTurns) {
  const PatternEngine exact_engine("+[a-c]", {.case_sensitive = true});
  const PatternEngine folding_engine("+[a-c]");
  const PatternEngine unix_engine("[a-c]+", {.unix_notation = true});
  PatternMatcher exact(exact_engine);
  PatternMatcher folding(folding_engine);
  PatternMatcher unix_notation(unix_engine);
  for (int turn = 0; turn < 2; ++turn) {
    EXPECT_EQ(Bracketed(exact, "AbCd"), "A[b]Cd");
    EXPECT_EQ(Bracketed(folding, "AbCd"), "[AbC]d");
    EXPECT_EQ(Bracketed(unix_notation, "AbCd"), "[AbC]d");
  }
}

// A head "^" stands for the start of the text on a Find at its start and for
// a line break on the later ones of a walk; neither form is written into the
// compiled chain or its order.
TEST(Find, LeavesTheCompiledChainAsItWas) {
  const struct {
    const char* expression;
    std::int32_t end;
  } cases[] = {{"^ab", 2}, {"^^a", 1}, {"^+[a-z]!(x)", 3}};
  for (const auto& [expression, end] : cases) {
    PatternEngine engine(expression);
    const std::string chain = test::ChainText(engine);
    const std::string order = test::OrderText(engine);
    std::int32_t last_break = 0;
    std::int32_t break_count = 0;
    PatternMatcher matcher(engine);
    EXPECT_EQ(matcher.Find("abc", 3, 3, 0, last_break, break_count), end) << expression;
    EXPECT_EQ(test::ChainText(engine), chain) << expression;
    EXPECT_EQ(test::OrderText(engine), order) << expression;
  }
}

// A compiled engine is only read: each matcher keeps its own walk, its own
// match and the state of the conditions, however their Finds interleave.
TEST(Find, MatchersOfOneEngineKeepTheirOwnSearches) {
  const PatternEngine engine("^+[a-z]!(x)");
  const std::string first = "ab\ncxd\nef";
  const std::string second = "gh\nij";
  PatternMatcher one(engine);
  PatternMatcher other(engine);
  std::int32_t one_break = 0;
  std::int32_t one_count = 0;
  EXPECT_EQ(one.Find(first.data(), 9, 9, 0, one_break, one_count), 2);
  EXPECT_EQ(Bracketed(other, second), "[gh]\n[ij]");
  EXPECT_EQ(one.MatchedText(), "ab");
  EXPECT_EQ(one.Find(first.data() + 2, 7, 9, 2, one_break, one_count), 7);
  EXPECT_EQ(one.MatchedText(), "ef");
}

TEST(Find, OneEngineServesMatchersOnTwoThreads) {
  const PatternEngine engine("x+[0-9]!(7)");
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "x" + std::to_string(i) + " ";
  const std::string expected = Bracketed(engine, text);
  std::string found[2];
  std::thread workers[2];
  for (int i = 0; i < 2; ++i) {
    workers[i] = std::thread([&engine, &text, &found, i] { found[i] = Bracketed(engine, text); });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(found[0], expected);
  EXPECT_EQ(found[1], expected);
}

// Inputs on which the window once stood still or moved before the text, an
// element repeated without end, or an estimate overflowed.
TEST(Find, EndsOnEveryInput) {
  ExpectFinds({
      {"*[0-9]", "ab", ""},
      {"*(ab)", "xxxx", ""},
      {"^ab", "xab", ""},
      {"*[x]abc!(abc)", "xabc abc", ""},
      {"+(|a)", "aa", ""},
      {"+()", "ab", ""},
      {"()^[00", "b\r0", "b[\r0]"},
  });
  std::string huge;
  for (int i = 0; i < 70; ++i) huge += "+(" + std::string(1000, 'a') + ")";
  EXPECT_EQ(Bracketed(huge, "aaaa"), "");
}

std::int32_t FindOnce(std::string_view expression, std::string_view text, std::int32_t total,
                      std::string* matched = nullptr) {
  PatternEngine engine(expression);
  std::int32_t last_break = 0;
  std::int32_t break_count = 0;
  const auto length = static_cast<std::int32_t>(text.size());
  PatternMatcher matcher(engine);
  const std::int32_t end = matcher.Find(text.data(), length, total, 0, last_break, break_count);
  if (matched != nullptr) *matched = matcher.MatchedText();
  return end;
}

TEST(Find, TheEndOfALongTextIsNoLineBreak) {
  EXPECT_EQ(FindOnce("ab$", "xab", 3), 3);
  EXPECT_EQ(FindOnce("ab$", "xab", 102399), 3);
  EXPECT_EQ(FindOnce("ab$", "xab", 102400), -1);
  EXPECT_EQ(FindOnce("$$", "ab", 2), 2);
  EXPECT_EQ(FindOnce("$$", "ab", 102400), -1);
  EXPECT_EQ(FindOnce("ab$", "xab\nz", 102400), 3);
}

// A match can be empty where the text begins; a caller walking a text must
// step past it.
TEST(Find, AnEmptyMatchCanStandAtTheStart) {
  std::string matched = "x";
  EXPECT_EQ(FindOnce("*$", "\nab", 3, &matched), 0);
  EXPECT_EQ(matched, "");
}

TEST(Find, FindsAMatchFarBeyondTheFirstWindow) {
  const std::string text = std::string(50000, 'x') + "abc" + std::string(70000, 'y') + "1";
  EXPECT_EQ(FindOnce("abc", text, static_cast<std::int32_t>(text.size())), 50003);
  EXPECT_EQ(FindOnce("+[0-9]", text, static_cast<std::int32_t>(text.size())),
            static_cast<std::int32_t>(text.size()));
}

// Search and replace walks column texts with the same calls.
TEST(Find, ColumnTexts) {
  ExpectFinds({
      {"+[a-z]", "hello world", "[hello] [world]"},
      {"?(ab)", "xaby", "x[ab]y"},
      {"+[0-9]", "a7 b3 c9", "a[7] b[3] c[9]"},
      {"+[0-9]", "a007 b2", "a[007] b[2]"},
      {"x", "abc", ""},
  });
}

// A file mask covers a name when the first match spans the whole upper-cased
// name.
bool CoversWhole(std::string_view mask, std::string_view name) {
  PatternEngine engine(mask);
  std::int32_t last_break = 0;
  std::int32_t break_count = 0;
  const auto length = static_cast<std::int32_t>(name.size());
  PatternMatcher matcher(engine);
  return matcher.Find(name.data(), length, 0, 0, last_break, break_count) == length &&
         matcher.MatchedText().size() == name.size();
}

TEST(Find, WholeNames) {
  EXPECT_TRUE(CoversWhole("*.txt", "A.TXT"));
  EXPECT_FALSE(CoversWhole("*.txt", "A.TXT.BAK"));
  EXPECT_FALSE(CoversWhole("*.txt", "A.TXT.TXT"));
  EXPECT_TRUE(CoversWhole("*.*", "README."));
  EXPECT_TRUE(CoversWhole("*.", "README."));
  EXPECT_FALSE(CoversWhole("*.", "A.B"));
  EXPECT_FALSE(CoversWhole("*z", "ABZ."));
  EXPECT_TRUE(CoversWhole("a?c.*", "ABC.D"));
  EXPECT_FALSE(CoversWhole("a?c.*", "AC.D"));
  EXPECT_FALSE(CoversWhole("*.c", "A.CPP"));
  EXPECT_TRUE(CoversWhole("*.csv", "X.CSV"));
}

}  // namespace
}  // namespace qm
