/*
 * Pins down how two column texts are compared and how a sort format text becomes a list of keys
 * and back. CompareValues is checked against a table in both directions, while CompareNumbers and
 * CompareKeyTexts are held against small models written here with standard library means. The
 * format tests parse a text, check the keys and write them again. The last test joins both halves:
 * a SortJob takes a format and then compares split lines by it.
 */
#include "engine/sort_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "engine/sort_job.h"

namespace qm {
namespace {

// The comparisons are held only to the sign of their result, so it is reduced to -1, 0 or 1 before
// the check: 7 gives 1 - 0, -7 gives 0 - 1.
int Sign(int value) {
  return (value > 0) - (value < 0);
}

struct CompareCase {
  const char* left;
  const char* right;
  int case_sensitive;
  int expected;  // sign of the result
};

TEST(CompareValues, Table) {
  // Some rows fix one detail each. "1,000" is no number, so its "1" sorts before the "9" of "999".
  // "\xe9" after "z" needs unsigned bytes. "[" (0x5b) before "a" (0x61) without case needs folding
  // to lower case, as "A" is 0x41 and would come first.
  const CompareCase cases[] = {
      {"9", "10", 1, -1},     {"-10", "-9", 1, -1},
      {"-5", "3", 1, -1},     {"3", "-5", 1, 1},
      {"007", "7", 1, 0},     {".5", "0.5", 1, 0},
      {"1.5", "1.25", 1, -1}, {"12", "12a", 1, -1},
      {"10", "abc", 1, -1},   {"", "a", 1, -1},
      {"", "", 1, 0},         {"1,000", "999", 1, -1},
      {"ABC", "abd", 0, -1},  {"ABC", "abc", 0, 0},
      {"ABC", "abc", 1, -1},  {"a2", "a10", 1, 1},
      {"2x", "2y", 1, -1},    {"-", "-", 1, 0},
      {"--5", "-5", 1, 1},    {"1.5.3", "1.5.10", 1, -1},
      {"\xe9", "z", 1, 1},    {"[", "a", 0, -1},
      {"12a", "12B", 0, -1},  {"0", "", 1, 1},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(Sign(CompareValues(c.left, c.right, c.case_sensitive)), c.expected)
        << c.left << " vs " << c.right;
    // The swapped call must give the opposite sign, since a sort may ask for a pair either way
    // round.
    EXPECT_EQ(Sign(CompareValues(c.right, c.left, c.case_sensitive)), -c.expected)
        << c.right << " vs " << c.left;
  }
}

// A plain model of the number comparison: the text trimmed with the
// standard library, matched by a regular expression and read as a long
// double, which is exact enough for the texts of the table below.
std::optional<long double> ModelNumber(std::string text) {
  auto trim = [](std::string& t) {
    // For an all-blank text the search gives npos: min cuts it to the size, so all is erased, and
    // in the next line npos + 1 wraps to 0, a valid position in an empty text.
    t.erase(0, std::min(t.find_first_not_of(" \t"), t.size()));
    t.erase(t.find_last_not_of(" \t") + 1);
  };
  trim(text);
  // The size check keeps a lone quote from counting as both ends. Only one pair goes, so ""8"" is
  // still quoted afterwards and is no number.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
    trim(text);
  }
  // The whole text must match, with a digit on at least one side of the point. This keeps out what
  // strtold alone would take, such as "inf" or the leading 12 of "12a".
  static const std::regex kNumber(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  if (!std::regex_match(text, kNumber)) return std::nullopt;
  return std::strtold(text.c_str(), nullptr);
}

// Two numbers compare by value, and a number comes after a text that is none, so "5" follows
// "abc". For two non-numbers the model asks CompareValues itself, so there the test shows only
// that CompareNumbers agrees with it.
int ModelCompareNumbers(const char* left, const char* right, int case_sensitive) {
  const std::optional<long double> a = ModelNumber(left);
  const std::optional<long double> b = ModelNumber(right);
  if (a && b) return (*a > *b) - (*a < *b);
  if (a || b) return a ? 1 : -1;
  return Sign(CompareValues(left, right, case_sensitive));
}

// Bytes as unsigned values, A to Z folded to a to z unless case-sensitive.
int ModelCompareTexts(std::string left, std::string right, int case_sensitive) {
  if (!case_sensitive) {
    for (std::string* text : {&left, &right}) {
      for (char& c : *text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return Sign(left.compare(right));
}

// Every pair of these texts, both ways round, with and without case.
// clang-format off
const char* const kKindTexts[] = {
    // signs and zeros
    "0", "-0", "+0", "0.0", "-0.0e7", "5", "+5", "-5", "-10", "-9", "00", "007", "7",
    // fractions
    "0.9", "0.13", "1.5", "1.25", ".5", "5.", "-.5", "-0.25", "0.1", "0.10", "1.05",
    // exponents
    "-1.5e3", "-1500", "1e3", "1E3", "1e+3", "999.9", "1e-3", "0.001", "2.5E-2", "1e-900",
    "1e900", "12345678901234567", "12345678901234568",
    // quotes and blanks
    "\"8.4\"", "\"24.2\"", " 8.4", "8.4\t", "\" 24.2 \"", "\"8.4", "\"\"8\"\"", "\"\"", " ", "",
    // no numbers
    "abc", "ABC", "NA", "n/a", "-", ".", "1,000", "12a", "12B", "1.2.3", "1.2.10", "1e", "e5",
    "--5", "+-5", "1e5.5", "inf", "/x",
    // fixed-width hex
    "0A00", "0900", "00FF", "0100", "0a00",
};
// clang-format on

TEST(CompareNumbers, AgreesWithAPlainModel) {
  for (const char* left : kKindTexts) {
    for (const char* right : kKindTexts) {
      for (int case_sensitive = 0; case_sensitive < 2; ++case_sensitive) {
        EXPECT_EQ(Sign(CompareNumbers(left, right, case_sensitive)),
                  ModelCompareNumbers(left, right, case_sensitive))
            << '"' << left << "\" vs \"" << right << "\" case " << case_sensitive;
      }
    }
  }
}

// Beyond what a long double tells apart.
TEST(CompareNumbers, ComparesLongDigitStringsExactly) {
  // The first rows differ only in a far digit or in trailing zeros. The exponents of the last two
  // are far beyond a 32-bit integer, yet the huge value must stay above 9e100000 and the tiny
  // negative one below 0.
  const CompareCase cases[] = {
      {"123456789012345678901234567890", "123456789012345678901234567891", 1, -1},
      {"-123456789012345678901234567890", "-123456789012345678901234567891", 1, 1},
      {"0.1000000000000000000000000000001", "0.1", 1, 1},
      {"1234567890.1234567890123456789", "1234567890.12345678901234567890000", 1, 0},
      {"1e100000000000000000000", "9e100000", 1, 1},
      {"-1e-100000000000000000000", "0", 1, -1},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(Sign(CompareNumbers(c.left, c.right, c.case_sensitive)), c.expected) << c.left;
    EXPECT_EQ(Sign(CompareNumbers(c.right, c.left, c.case_sensitive)), -c.expected) << c.right;
  }
}

TEST(CompareKeyTexts, ComparesTextsAsBytes) {
  for (const char* left : kKindTexts) {
    for (const char* right : kKindTexts) {
      for (int case_sensitive = 0; case_sensitive < 2; ++case_sensitive) {
        const SortKey key{0, 1, case_sensitive, CompareAs::kText};
        EXPECT_EQ(Sign(CompareKeyTexts(left, right, key)),
                  ModelCompareTexts(left, right, case_sensitive))
            << '"' << left << "\" vs \"" << right << "\" case " << case_sensitive;
      }
    }
  }
}

// Keys count columns from zero while the text counts from one, so "2D" is {1, 0, 0}: column index,
// ascending flag, case-sensitive flag, then the kind if one is given.
struct FormatCase {
  const char* format;
  std::vector<SortKey> keys;
  const char* written;
};

TEST(SortFormat, ParsesAndWritesBack) {
  // A leading "S" or "D" without a number makes a key for column 0, stored as -1. Too large a
  // number is held at 2147483647, stored as 2147483646. Of two kind letters the last counts, so
  // "4TN" compares numbers.
  const FormatCase cases[] = {
      {"2D;1", {{1, 0, 0}, {0, 1, 0}}, "2DI;1AI;"},
      {"2ds", {{1, 0, 1}}, "2DS;"},
      {"0A;", {{-1, 1, 0}}, "0AI;"},
      {"1D2", {{0, 0, 0}}, "1DI;"},
      {"S;3  x 4as", {{-1, 1, 1}, {2, 1, 0}, {3, 1, 1}}, "0AS;3AI;4AS;"},
      {"", {}, ""},
      {"99999999999A", {{2147483646, 1, 0}}, "2147483647AI;"},
      {"3DN;2AIT;", {{2, 0, 0, CompareAs::kNumber}, {1, 1, 0, CompareAs::kText}}, "3DIN;2AIT;"},
      {"1n;2sT;3",
       {{0, 1, 0, CompareAs::kNumber}, {1, 1, 1, CompareAs::kText}, {2, 1, 0}},
       "1AIN;2AST;3AI;"},
      {"4TN", {{3, 1, 0, CompareAs::kNumber}}, "4AIN;"},
      // A kind letter belongs to the key before it, whose letters end at the
      // next digit, as with "1D2"; elsewhere N and T still separate keys.
      {"1N2", {{0, 1, 0, CompareAs::kNumber}}, "1AIN;"},
      {"1;N;2", {{0, 1, 0}, {1, 1, 0}}, "1AI;2AI;"},
      {"Next 2", {{1, 1, 0}}, "2AI;"},
      {"DN3", {{-1, 0, 0}, {2, 1, 0}}, "0DI;3AI;"},
  };
  for (const FormatCase& c : cases) {
    SortJob job;
    EXPECT_EQ(job.ParseSortFormat(c.format), static_cast<int>(c.keys.size())) << c.format;
    EXPECT_TRUE(job.sort_keys() == c.keys) << c.format;
    EXPECT_EQ(job.FormatSortFormat(), c.written) << c.format;
  }
}

// The Sort formats of the other tests, of the examples and of the bench,
// with what they wrote before keys had a kind: they read and write back
// the same.
TEST(SortFormat, ReadsEveryEarlierFormatAsBefore) {
  const char* const cases[][2] = {
      {"", ""},
      {"0A", "0AI;"},
      {"1", "1AI;"},
      {"12sD;3i;4", "12DS;3AI;4AI;"},
      {"1;2S", "1AI;2AS;"},
      {"1;;2", "1AI;2AI;"},
      {"1AS;", "1AS;"},
      {"1D", "1DI;"},
      {"1DS;", "1DS;"},
      {"1d", "1DI;"},
      {"2", "2AI;"},
      {"2147483648", "2147483647AI;"},
      {"2;0", "2AI;0AI;"},
      {"2;1D", "2AI;1DI;"},
      {"2;3D", "2AI;3DI;"},
      {"2AD", "2DI;"},
      {"2AI;", "2AI;"},
      {"2AI;1DS;", "2AI;1DS;"},
      {"2D", "2DI;"},
      {"2D;", "2DI;"},
      {"2D;1", "2DI;1AI;"},
      {"2D;1AS", "2DI;1AS;"},
      {"2DI;", "2DI;"},
      {"2DS;1AI;", "2DS;1AI;"},
      {"2X", "2AI;"},
      {"3;28D;", "3AI;28DI;"},
      {"3AI;28AS;", "3AI;28AS;"},
      {"3DS", "3DS;"},
      {"4", "4AI;"},
      {"4AS;", "4AS;"},
      {"4DI;2AI;", "4DI;2AI;"},
      {"4d", "4DI;"},
      {"5AI;1DI;", "5AI;1DI;"},
      {"6DI;", "6DI;"},
      {"9", "9AI;"},
      {"D", "0DI;"},
      {"2ds", "2DS;"},
      {"0A;", "0AI;"},
      {"1D2", "1DI;"},
      {"S;3  x 4as", "0AS;3AI;4AS;"},
      {"99999999999A", "2147483647AI;"},
      {"1A", "1AI;"},
      {"2D;1A", "2DI;1AI;"},
      {"3AS;2D;1A", "3AS;2DI;1AI;"},
      {"3AI;4D", "3AI;4DI;"},
      {"4A;1D;3AS", "4AI;1DI;3AS;"},
      {"2AS;", "2AS;"},
      {"5DS;3AS;", "5DS;3AS;"},
      {"2ds1", "2DS;"},
  };
  for (const auto& c : cases) {
    SortKeyList keys;
    ParseSortKeys(c[0], keys);
    for (const SortKey& key : keys) EXPECT_EQ(key.compare_as, CompareAs::kAuto) << c[0];
    EXPECT_EQ(FormatSortKeys(keys), c[1]) << c[0];
    // The written form must lose nothing: "2ds1" becomes "2DS;", and reading that gives the same
    // single key again.
    SortKeyList again;
    ParseSortKeys(c[1], again);
    EXPECT_TRUE(again == keys) << c[1];
  }
}

TEST(CompareLines, FollowsTheKeyChainWithEachKeysOwnCase) {
  SortJob job;
  std::string a = "x,ABC,1";
  std::string b = "x,abc,2";
  SplitLine left, right;
  SplitColumns(a.data(), '"', ',', left);
  SplitColumns(b.data(), '"', ',', right);

  // In column 3 the 1 would come before the 2, and D turns that round, so the result is positive.
  job.ParseSortFormat("2;3D");  // column 2 folds case, so column 3 decides
  EXPECT_GT(job.CompareLines(left.record(), right.record()), 0);
  job.ParseSortFormat("1;2S");  // column 2 case-sensitive: "ABC" first
  EXPECT_LT(job.CompareLines(left.record(), right.record()), 0);
  job.ParseSortFormat("9");  // both lack column 9: equal
  EXPECT_EQ(job.CompareLines(left.record(), right.record()), 0);
  job.ParseSortFormat("");  // sorting off: the first line goes first
  EXPECT_EQ(job.CompareLines(right.record(), left.record()), -1);
  // Column 2 ties, and the key for column 0 then ends the chain like an empty format: the first
  // argument wins, although its column 3 holds the larger 2.
  job.ParseSortFormat("2;0");
  EXPECT_EQ(job.CompareLines(right.record(), left.record()), -1);
}

}  // namespace
}  // namespace qm
