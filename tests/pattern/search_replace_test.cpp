#include "pattern/search_replace.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <string>
#include <vector>

namespace qm {
namespace {

struct ReplaceCase {
  std::string search;
  std::string replacement;
  std::string text;
  std::string result;
  std::int32_t count;
};

// Compiles a fresh item and applies it to each text in turn.
class Item {
 public:
  Item(const std::string& search, const std::string& replacement, std::int32_t case_sensitive = 0) {
    item_.SetSearch(search, replacement, case_sensitive);
    compiled_ = item_.Compile();
  }
  std::string Apply(const std::string& text, std::int32_t* count = nullptr) {
    std::string out = "stale";
    const std::int32_t n = item_.Apply(text.data(), static_cast<std::int32_t>(text.size()), out);
    if (count != nullptr) *count = n;
    return out;
  }
  bool compiled() const { return compiled_; }
  SearchReplace& item() { return item_; }

 private:
  SearchReplace item_;
  bool compiled_ = false;
};

void ExpectCases(const std::vector<ReplaceCase>& cases) {
  for (const ReplaceCase& c : cases) {
    Item item(c.search, c.replacement);
    std::int32_t count = -1;
    EXPECT_EQ(item.Apply(c.text, &count), c.result)
        << c.search << " -> " << c.replacement << " on " << c.text;
    EXPECT_EQ(count, c.count) << c.search << " -> " << c.replacement << " on " << c.text;
  }
}

TEST(SearchReplace, Examples) {
  ExpectCases({
      {"+[a-z]", "%1>", "hello world", "HELLO WORLD", 2},
      {"+[a-z]", "%1<", "HELLO", "hello", 1},
      {"?(ab)", "[%1]", "xaby", "x[ab]y", 1},
      {"+[0-9]", "%1<10<", "a7 b3", "a9 b8", 2},
      {"+[0-9]", "%1>0100>", "a7 b3", "a0101 b0102", 2},
      {"+[0-9]", "%1>", "a007 b2", "a008 b009", 2},
      {"+[0-9]", "%1>", "a7 b3 c9", "a8 b9 c10", 3},
      {"+[0-9]", "#%x%1", "a7", "a#%x%1", 1},
      {"+[0-9]", "%9", "a7", "a", 1},
      {"+[a-z]", "\\%1", "ab", "%1", 1},
      {"x", "y", "abc", "", 0},
      {"", "y", "abc", "abc", 1},
      {"", "y", "", "", 1},
  });
}

TEST(SearchReplace, ReplacementLanguage) {
  ExpectCases({
      // Literal pieces around references, escapes decoded.
      {"+[0-9]", "[%1]\\t", "a12b", "a[12]\tb", 1},
      {"+[a-z]", "\\\\%1", "ab", "\\ab", 1},
      {"(ab|cd)", "%1>", "xcdy", "xCDy", 1},
      // A group repeated backward took its last element first.
      {"+(ab|cd)y", "%1>", "abCdy", "CDAB", 1},
      {"+(ab)y", "[%1]", "ABaby", "[abAB]", 1},
      // "%" before a byte outside "1" to "q", or at the end: all literal.
      {"+[a-z]", "%0%1", "ab", "%0%1", 1},
      {"+[a-z]", "%r%1", "ab", "%r%1", 1},
      {"+[a-z]", "x%", "ab", "x%", 1},
      {"+[a-z]", "x%q", "ab", "x", 1},
      // Case symbols on a reference that is not numeric never count.
      {"+[a-z]", "%1>0100>", "ab", "AB0100>", 1},
      {"+[A-Z]", "%1<<", "AB", "ab<", 1},
      // Counters: no start value, ">>" taken whole, no second symbol.
      {"+[0-9]", "%1>>", "a7 b3", "a8 b9", 2},
      {"+[0-9]", "%1>5", "a7 b3", "a85 b95", 2},
      {"+[0-9]", "%1<", "a7 b3", "a6 b5", 2},
      {"+[0-9]", "%1> 5>", "a7 b3", "a6 b7", 2},
      {"*[0-9]x", "%1>", "x", "2", 1},  // an empty match starts at 1
      {"+[0-9-]", "%1>", "a-5", "a-4", 1},
      {"+[0-9]", "%1<001<", "a b1 c2", "a b000 c-01", 2},  // the sign counts in the width
      {"+[0-9]", "%1>%1>", "7", "88", 1},                  // each reference counts alone
      // Saturating numbers; the counter wraps as a 32-bit counter does.
      {"+[0-9]", "%1<99999999999<", "1", "2147483646", 1},
      {"+[0-9]", "%1>", "99999999999", "-2147483648", 1},
      {"+[0-9]", "%1>", std::string(100, '0') + "5", std::string(100, '0') + "6", 1},
  });
}

TEST(SearchReplace, ReferencesCountOperatorsSetsAndGroupsButNotPlainLiterals) {
  ExpectCases({
      {"x*[0-9]-+[a-z]", "%2%1", "x12-ab", "ab12", 1},
      {"a?b(c|d)", "%2%1", "azbd", "dz", 1},
      {"^+[a-z]", "[%2%1]", "ab", "[ab]", 1},  // the anchor is %1 and matches no text
      {"ab+[0-9]", "%2", "ab12", "", 1},
  });
}

TEST(SearchReplace, EmptyMatchesNeverRepeatInPlace) {
  ExpectCases({
      {"^*$", "]", "ab\ncd", "]\n]", 2},
      {"^*$", "]", "\nab", "]\nab", 1},
  });
}

// An optional node that matched nothing right in front of the gap of a
// failed attempt gives the next window no place to start after: it moves on
// by one byte, and the optional node changes nothing in what is found.
TEST(SearchReplace, AnEmptyOptionalNodeBeforeAGapPassesOverNoMatch) {
  ExpectCases({
      {"+3-3$", "#", "abcd", "a#", 1},
      {"+3-3*(B)$", "#", "abcd", "a#", 1},
      {"+3-3*(B)$", "#", "abcdefghij", "abcdefg#", 1},
      {"+2-9*[Z-a]$", "#", "abcd", "#", 1},
      {"+2-9*[Z-a]$", "#", "abcdefghij", "a#", 1},
      {"+2[a-c-e]*(0|z]9)?[ ][\\x-z]", "#", "z]9 ZZ", "z#Z", 1},
  });
}

TEST(SearchReplace, CountersRunOnAcrossTextsUntilCompiledAgain) {
  Item item("+[0-9]", "%1>");
  EXPECT_EQ(item.Apply("a7 b3"), "a8 b9");
  EXPECT_EQ(item.Apply("no digits"), "");
  EXPECT_EQ(item.Apply("c1"), "c10");
  ASSERT_TRUE(item.item().Compile());
  EXPECT_EQ(item.Apply("c1"), "c2");
}

// An item applied to some texts and restarted rewrites the next texts as a
// freshly compiled one does.
TEST(SearchReplace, RestartedCountersGiveWhatAFreshCompileGives) {
  const struct {
    const char* replacement;
    std::vector<std::string> before;
    std::vector<std::string> after;
  } cases[] = {
      {"%1>", {"a7 b3", "c1"}, {"a7 b3", "c1"}},
      {"%1>", {"a007 b2"}, {"c5 d1"}},  // the pad width the first match set goes too
      {"%1>", {"a5"}, {"c007 d1"}},
      {"%1<10<", {"a7 b3"}, {"c1"}},
      {"%1>0100>", {"a7"}, {"b3 c4"}},  // a written pad width stays
      {"[%1>]%1<", {"x5 y5"}, {"z0"}},
  };
  for (const auto& c : cases) {
    Item restarted("+[0-9]", c.replacement);
    for (const std::string& text : c.before) restarted.Apply(text);
    restarted.item().RestartCounters();
    Item fresh("+[0-9]", c.replacement);
    for (const std::string& text : c.after) {
      EXPECT_EQ(restarted.Apply(text), fresh.Apply(text)) << c.replacement << " on " << text;
    }
  }
  // Without a compiled search there is nothing to restart.
  Item broken("[z-a]", "%1>");
  broken.item().RestartCounters();
  EXPECT_EQ(broken.Apply("a1"), "a1");
}

TEST(SearchReplace, ASearchThatDoesNotCompileLeavesTheTextUnchanged) {
  Item item("[z-a]", "y");
  EXPECT_FALSE(item.compiled());
  EXPECT_EQ(item.item().compiled(), nullptr);
  EXPECT_EQ(item.item().pattern_error(), "z-a");
  std::int32_t count = -1;
  EXPECT_EQ(item.Apply("abc", &count), "abc");
  EXPECT_EQ(count, 0);
}

TEST(SearchReplace, ConditionsNestedTooDeeplyLeaveTheTextUnchanged) {
  std::string search;
  for (int i = 0; i < 25000; ++i) search += "a!(";
  Item item(search + "a", "y");
  EXPECT_FALSE(item.compiled());
  EXPECT_EQ(item.item().compiled(), nullptr);
  EXPECT_EQ(item.Apply("aaa"), "aaa");
}

TEST(SearchReplace, CompileWithoutSearchClearsTheEngine) {
  Item item("a", "b");
  ASSERT_NE(item.item().compiled(), nullptr);
  EXPECT_EQ(item.item().use_pattern(), 1);
  item.item().SetSearch("", "b");
  EXPECT_TRUE(item.item().Compile());
  EXPECT_EQ(item.item().compiled(), nullptr);
  EXPECT_EQ(item.item().use_pattern(), 0);
  EXPECT_EQ(item.item().replacement(), "b");
}

TEST(SearchReplace, ACaseSensitiveItemComparesBytesAsTheyAre) {
  Item ignoring("a", "x");
  EXPECT_EQ(ignoring.Apply("aA"), "xx");
  Item sensitive("a", "x", 1);
  EXPECT_EQ(sensitive.Apply("aA"), "xA");
  EXPECT_EQ(ignoring.Apply("aA"), "xx");
}

// Sets LC_CTYPE for one scope; set() is false when the locale is missing.
class CharacterTypeScope {
 public:
  explicit CharacterTypeScope(const char* locale)
      : before_(std::setlocale(LC_CTYPE, nullptr)), set_(std::setlocale(LC_CTYPE, locale)) {}
  CharacterTypeScope(const CharacterTypeScope&) = delete;
  CharacterTypeScope& operator=(const CharacterTypeScope&) = delete;
  ~CharacterTypeScope() { std::setlocale(LC_CTYPE, before_.c_str()); }
  bool set() const { return set_; }

 private:
  std::string before_;
  bool set_;
};

struct LocaleCase {
  const char* locale;
  std::string search;
  std::string replacement;
  std::string text;
  std::string result;
};

void ExpectLocaleCases(const std::vector<LocaleCase>& cases) {
  for (const LocaleCase& c : cases) {
    const CharacterTypeScope scope(c.locale);
    ASSERT_TRUE(scope.set()) << c.locale;
    Item item(c.search, c.replacement);
    EXPECT_EQ(item.Apply(c.text), c.result)
        << c.locale << ": " << c.search << " -> " << c.replacement << " on " << c.text;
  }
}

TEST(SearchReplace, CaseChangesFollowTheCharacterSetOfTheLocale) {
  ExpectLocaleCases({
      {"C", "*", "%1>", "café", "CAFé"},
      {"C", "*", "%1>", "caf\xe9", "CAF\xe9"},
      {"C.UTF-8", "*", "%1>", "café", "CAFÉ"},
      {"C.UTF-8", "*", "%1<", "ÉCOLE", "école"},
      {"C.UTF-8", "*", "%1>", "straße", "STRAßE"},  // no one-character upper case
      {"C.UTF-8", "+[a-z]", "[%1>]", "été", "é[T]é"},
      {"C.UTF-8", "*", "%1>", "ασ", "ΑΣ"},
      // The other case takes fewer or more bytes.
      {"C.UTF-8", "*", "%1>", "ıx", "IX"},
      {"C.UTF-8", "*", "%1<", "ȺX", "ⱥx"},
      // Bytes that form no character stay: Latin-1, a sequence cut short, a
      // stray continuation byte, an overlong form, a surrogate.
      {"C.UTF-8", "*", "%1>", "caf\xe9", "CAF\xe9"},
      {"C.UTF-8", "*", "%1>", "a\xc3", "A\xc3"},
      {"C.UTF-8", "*", "%1>", "\xa9x\xe2\xb1", "\xa9X\xe2\xb1"},
      {"C.UTF-8", "*", "%1<", "\xc1\x81Q", "\xc1\x81q"},
      {"C.UTF-8", "*", "%1<", "\xed\xa0\x80Q", "\xed\xa0\x80q"},
  });
}

// The Latin-1 locale that scripts/setup makes.
TEST(SearchReplace, CaseChangesFollowASingleByteLocale) {
  constexpr char kLatin1[] = "en_US.ISO-8859-1";
  {
    const CharacterTypeScope scope(kLatin1);
    if (!scope.set()) GTEST_SKIP() << "no locale " << kLatin1;
    ASSERT_STREQ(::nl_langinfo(CODESET), "ISO-8859-1");
  }
  ExpectLocaleCases({
      {kLatin1, "*", "%1>", "caf\xe9", "CAF\xc9"},
      {kLatin1, "*", "%1<", "\xc9tat", "\xe9tat"},
      {kLatin1, "*", "%1>", "stra\xdf", "STRA\xdf"},
      // Bytes, not characters: the UTF-8 "É" is the Latin-1 "Ã" and a mark.
      {kLatin1, "*", "%1<", "É", "\xe3\x89"},
  });
}

}  // namespace
}  // namespace qm
