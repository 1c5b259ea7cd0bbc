#include <gtest/gtest.h>

#include <string>

#include "pattern/pattern_engine.h"
#include "tests/pattern/pattern_test_support.h"

namespace qm {
namespace {

using test::Bracketed;

struct FindCase {
  std::string expression;
  std::string text;
  std::string expected;  // the text with each match in brackets; "" for none
};


TEST(Find, Examples) {
  const FindCase cases[] = {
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
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(Bracketed(c.expression, c.text), c.expected) << c.expression << " in " << c.text;
  }
}

// Search and replace walks column texts with the same calls.
TEST(Find, ColumnTexts) {
  const FindCase cases[] = {
      {"+[a-z]", "hello world", "[hello] [world]"},
      {"?(ab)", "xaby", "x[ab]y"},
      {"+[0-9]", "a7 b3 c9", "a[7] b[3] c[9]"},
      {"+[0-9]", "a007 b2", "a[007] b[2]"},
      {"x", "abc", ""},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(Bracketed(c.expression, c.text), c.expected) << c.expression << " in " << c.text;
  }
}

// A file mask covers a name when the first match spans the whole upper-cased
// name; masks compile upper-cased and match case-sensitively.
bool CoversWhole(std::string_view mask, std::string_view name) {
  PatternEngine engine(mask);
  test::ScopedCaseSensitive exact(1);
  std::int32_t last_break = 0;
  std::int32_t break_count = 0;
  const auto length = static_cast<std::int32_t>(name.size());
  return engine.Find(name.data(), length, 0, 0, last_break, break_count) == length &&
         engine.MatchedText().size() == name.size();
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
