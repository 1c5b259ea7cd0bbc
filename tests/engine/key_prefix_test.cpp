/*
 * Checks that comparing keys through their 64-bit prefixes gives the same sign as comparing the
 * full key texts, and that sorting a table leaves its lines in key order. FastCompare acts out the
 * shortcut: prefixes first, texts only on a tie. ExpectSameAnswers holds it against
 * CompareKeyTexts, fed by hand-picked pairs and by seeded random ones. Two further tests demand
 * that the prefixes alone settle common values, since agreement would also hold if every pair fell
 * back to its texts. The last test loads random tables, sorts them and compares neighbouring
 * lines.
 */
#include "engine/key_prefix.h"

#include "engine/in_memory_sort.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qm {
namespace {

// Reduces a comparison result to -1, 0 or 1, so that two comparisons can be matched by direction
// alone: 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int Sign(int value) {
  return (value > 0) - (value < 0);
}

// The sort's comparison of two key texts through their prefixes, whole or
// cut to their top half as the second key's are.
int FastCompare(const std::string& left, const std::string& right, const SortKey& key, bool cut) {
  std::uint64_t a = KeyPrefix(left.c_str(), key);
  std::uint64_t b = KeyPrefix(right.c_str(), key);
  if (cut) {
    // Shifting down and up again zeroes the low 32 bits: 0x1122334455667788 becomes
    // 0x1122334400000000. Both sides must be cut, or the leftover low half of one would decide the
    // order.
    a = a >> 32 << 32;
    b = b >> 32 << 32;
  }
  // A nonzero order is final and the texts are never looked at, so a prefix that decides wrongly
  // shows up as a wrong answer here. Zero means only that the prefixes can't tell.
  const int order = PrefixOrder<true>(a, b);
  if (order != 0) return order;
  // CompareUndecided is handed the prefixes as well as the texts, so it is used only while they
  // are whole; after a cut the full text comparison decides.
  return cut ? CompareKeyTexts(left.c_str(), right.c_str(), key)
             : CompareUndecided(a, b, left.c_str(), right.c_str(), key);
}

// Runs one ordered pair through four combinations, case sensitivity off and on by prefix whole and
// cut. Callers wanting the mirrored pair checked must call again with the arguments swapped.
void ExpectSameAnswers(const std::string& left, const std::string& right,
                       CompareAs kind = CompareAs::kAuto) {
  for (int case_sensitive = 0; case_sensitive < 2; ++case_sensitive) {
    const SortKey key{0, 1, case_sensitive, kind};
    const int expected = Sign(CompareKeyTexts(left.c_str(), right.c_str(), key));
    for (bool cut : {false, true}) {
      EXPECT_EQ(Sign(FastCompare(left, right, key, cut)), expected)
          << '"' << left << "\" vs \"" << right << "\" kind " << static_cast<int>(kind) << " case "
          << case_sensitive << " cut " << cut;
    }
    // Only the number-aware comparison's prefixes need an exception.
    const int order =
        PrefixOrder<false>(KeyPrefix(left.c_str(), key), KeyPrefix(right.c_str(), key));
    // Here a zero order is skipped because it claims nothing. A nonzero one is compared without
    // Sign, so PrefixOrder<false> has to return exactly -1 or 1.
    if (kind != CompareAs::kAuto && order != 0) {
      EXPECT_EQ(order, expected) << '"' << left << "\" vs \"" << right << '"';
    }
  }
}

TEST(KeyPrefix, AnswersTrickyPairsAsTheComparison) {
  const std::string pairs[][2] = {
      // signs, and what follows them
      {"-5", "3"},
      {"-10", "-9"},
      {"-", "-0"},
      {"-", "5"},
      {"--5", "-5"},
      {"-.5", "-"},
      {"-a", "-b"},
      {"-5", "-"},
      {"-0.5", "-.25"},
      {"-1e5", "-1E5"},
      // leading zeros, and zeros that leave nothing
      {"007", "7"},
      {"0", "00"},
      {"0", ""},
      {"00", "."},
      {"0-", "."},
      {"0a", "0B"},
      {"0", "0x"},
      // runs: length first, then digits, then the rest byte by byte
      {"9", "10"},
      {"12", "12a"},
      {"12a", "12B"},
      {"1990-01-05", "1990-01-06"},
      {"1990-01-05", "1990-1-05"},
      {"2x", "2y"},
      {"12", "12 "},
      {"5", "5\t"},
      // a '.' after a run, and runs after a '.'
      {"1.5", "1.25"},
      {"1.5", "1.5.3"},
      {"1.5.3", "1.5.10"},
      {".5", "0.5"},
      {".5", ".25"},
      {".", ".."},
      {".a", ".5"},
      {"12.5", "12-3"},
      {"12.", "12"},
      {"1.05", "1.5"},
      // runs longer than the prefix holds, and longer than the length field counts
      {"1234567890123", "1234567890124"},
      {"12345678901234567890", "12345678901234567891"},
      {"-12345678901234567890", "-12345678901234567891"},
      {"-1.5", "-1.25"},
      {"-1.", "-1.5"},
      {"1990-01-05x", "1990-01-05"},
      {"-1990-01-05x", "-1990-01-05"},
      {"0abcdefgh", "0abcdefgi"},
      {std::string(300, '9'), std::string(301, '9')},
      {std::string(254, '1'), std::string(255, '1')},
      // texts and numbers, '/' between '.' and '0', the empty text
      {"10", "abc"},
      {"", "a"},
      {"", "-"},
      {"/", ".5"},
      {"/", "0.5"},
      {"/", "00"},
      {"/", "-1"},
      {"/x", "/y"},
      {",", "-"},
      {":", "9"},
      {"1,000", "999"},
      {"\xe9", "z"},
      {"[", "a"},
      {"ABCDEFGHI", "abcdefghj"},
      {"abcdefgh", "ABCDEFGH"},
  };
  // Both directions are tried, so a shortcut that favours its left or right argument fails on one
  // of them.
  for (const auto& pair : pairs) {
    ExpectSameAnswers(pair[0], pair[1]);
    ExpectSameAnswers(pair[1], pair[0]);
  }
}

TEST(KeyPrefix, AnswersTrickyPairsAsTheNumberAndTextComparisons) {
  const std::string pairs[][2] = {
      // signs and zeros
      {"-5", "3"},
      {"-10", "-9"},
      {"-0", "0"},
      {"+0", "-0.0e5"},
      {"-0", "-1"},
      {"0", "1e-900"},
      {"+5", "5"},
      // fractions and exponents
      {"0.1", "0.10"},
      {"1.5", "1.25"},
      {"0.9", "0.13"},
      {"-1.5e3", "-1500"},
      {"1e3", "999.9"},
      {"1E-3", "0.001"},
      {"12.5", "1.25e1"},
      {"1e1022", "1e1023"},
      {"1e1023", "2e1023"},
      {"-1e1023", "-2e1023"},
      {"1e-1023", "2e-1023"},
      {"1e99999999999999999999", "1e99999999999999999998"},
      // more digits than the prefix holds
      {"123456789012345", "123456789012346"},
      {"1234567890123456", "1234567890123457"},
      {"12345678901234567890", "12345678901234567891"},
      {"-12345678901234567890", "-12345678901234567891"},
      {"1234567890123450", "123456789012345e1"},
      {"0.1234567890123456", "0.1234567890123457"},
      // quotes and blanks
      {"\"8.4\"", "\"24.2\""},
      {" 8.4 ", "\" 24.2\t\""},
      {"\"8.4", "8.4"},
      {"\"\"8\"\"", "8"},
      {"\"\"", ""},
      {" ", ""},
      // texts that are no numbers, among numbers and among themselves
      {"abc", "5"},
      {"", "-5"},
      {"1,000", "999"},
      {"12a", "12B"},
      {"1.2.3", "1.2.10"},
      {"-", "--5"},
      {"/", ".5"},
      {"/", "abc"},
      {",", "-x"},
      {":", "9x"},
      {"abcdefg", "abcdefgh"},
      {"ABCDEFGHI", "abcdefghj"},
      {"abcdefg", "ABCDEFG"},
      {"1e", "1e+"},
      {"e5", "."},
      {"inf", "nan"},
      // fixed-width hex
      {"0A00", "0900"},
      {"00FF", "0100"},
      {"0a00", "0A00"},
      // texts as bytes
      {"10", "9"},
      {"abcdefgh", "abcdefghi"},
      {"\xe9", "z"},
      {"[", "a"},
  };
  // The whole table runs under both kinds, so number spellings are also compared as text and plain
  // words also as numbers.
  for (const CompareAs kind : {CompareAs::kNumber, CompareAs::kText}) {
    for (const auto& pair : pairs) {
      ExpectSameAnswers(pair[0], pair[1], kind);
      ExpectSameAnswers(pair[1], pair[0], kind);
    }
  }
}

// Pairs of short texts made of `alphabet`, now and then long ones, for a
// key of `kind`.
void ExpectSameAnswersForRandomPairs(unsigned seed, const std::string& alphabet, CompareAs kind) {
  // The fixed seed repeats the same generator sequence on every run, so a failing pair can be
  // reproduced.
  std::mt19937 random(seed);
  auto text = [&] {
    // About one text in three has 0 to 23 characters, the others 0 to 6. Short texts over a small
    // alphabet collide often, which reaches the ties and near-ties; empty texts occur too.
    std::string t(random() % 3 == 0 ? random() % 24 : random() % 7, ' ');
    for (char& c : t) c = alphabet[random() % alphabet.size()];
    return t;
  };
  // The language leaves open which text() call runs first, so compilers may swap left and right
  // within a pair.
  for (int i = 0; i < 20000; ++i) ExpectSameAnswers(text(), text(), kind);
}

TEST(KeyPrefix, AnswersRandomPairsAsTheComparison) {
  // A character listed twice is drawn twice as often: '0' fills 2 of the 11 places here, which
  // makes leading zeros and runs of zeros more frequent.
  ExpectSameAnswersForRandomPairs(7, "-.0019/aA ,", CompareAs::kAuto);
  ExpectSameAnswersForRandomPairs(11, "-+.00119eE\" a/", CompareAs::kNumber);
}

// Asserts only that the prefix order is not zero, not which way it points; the direction is the
// concern of the comparison tests above.
TEST(KeyPrefix, DecidesTypicalNumbersWithoutTheirTexts) {
  const SortKey case_sensitive{0, 1, 1};
  const char* const pairs[][2] = {
      {"123", "45"},   {"-5", "3"},      {"-12", "-3"},
      {"0.5", "0.25"}, {"12.5", "13.1"}, {"1990-01-05", "1990-02-01"},
      {"007", "8"},    {"10", "abc"},    {"apple", "pear"},
  };
  for (const auto& pair : pairs) {
    EXPECT_NE(
        PrefixOrder<false>(KeyPrefix(pair[0], case_sensitive), KeyPrefix(pair[1], case_sensitive)),
        0)
        << pair[0] << " vs " << pair[1];
  }
}

TEST(KeyPrefix, DecidesTypicalNumbersOfANumberKeyWithoutTheirTexts) {
  const SortKey number{0, 1, 0, CompareAs::kNumber};
  const char* const pairs[][2] = {
      {"123", "45"},       {"-5", "3"},    {"-12", "-3"},   {"0.5", "0.25"}, {"0.9", "0.13"},
      {"\"8.4\"", "24.2"}, {"1e3", "999"}, {"-0", "0.001"}, {"NA", "0"},     {"apple", "pear"},
  };
  for (const auto& pair : pairs) {
    EXPECT_NE(PrefixOrder<false>(KeyPrefix(pair[0], number), KeyPrefix(pair[1], number)), 0)
        << pair[0] << " vs " << pair[1];
  }
  // Equal values whose digits all fit need no texts either.
  for (const auto& pair : {std::pair{"0.1", "0.10"}, {"-0", "0"}, {"1.5e3", "\"1500\""}}) {
    // For equal values a zero order is not enough to skip the texts. The prefixes must match and
    // also be whole, as for "0.1" and "0.10". Testing a alone suffices, since b has just been
    // expected to equal it.
    const std::uint64_t a = KeyPrefix(pair.first, number);
    EXPECT_EQ(a, KeyPrefix(pair.second, number)) << pair.first;
    EXPECT_TRUE(NumberKeyPrefixIsWhole(a)) << pair.first;
  }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Lines whose key texts compare consistently (numbers, dates and words), so
// that a sorted table is ordered pair by pair.
std::string RandomTable(std::mt19937& random, int lines) {
  const char* const words[] = {"Kamilo", "kamilox", "KAMILOXY", "/usr", "zeta", ""};
  std::string text;
  for (int i = 0; i < lines; ++i) {
    // Builds lines such as "-7,1991-02,kamilox,0.12". The first column has 50 magnitudes and the
    // second 9 values, so thousands of lines hold many ties that pass the decision on to later
    // keys.
    text += (random() % 4 == 0 ? "-" : "") + std::to_string(random() % 50) + ',';
    text += std::to_string(1990 + random() % 3) + "-0" + std::to_string(1 + random() % 3) + ',';
    text += words[random() % 6];
    // Only about one line in five gets a fourth column, so keys on column 4 also meet lines that
    // lack it.
    if (random() % 5 == 0) text += ",0." + std::to_string(random() % 30);
    text += '\n';
  }
  return text;
}

TEST(SortLines, OrdersRandomTablesAsTheKeyChain) {
  std::mt19937 random(3);
  // The generator is shared by the formats, so each one sorts a different table. Changing the
  // list's order changes the tables that later formats get.
  for (const char* format :
       {"1A", "2D;1A", "3AS;2D;1A", "3AI;4D", "4A;1D;3AS", "1AN", "4DN;1N", "3T;1DN", "2T;3AST"}) {
    std::string text = RandomTable(random, 3000);
    LineTable table;
    // The table's columns point into this buffer and loading writes zero bytes over delimiters and
    // line ends, so text must be writable, outlive the table and stay unmodified while it is in
    // use.
    ASSERT_TRUE(table.LoadLines(text.data(), static_cast<std::uint32_t>(text.size()), ','));
    SortKeyList keys;
    ParseSortKeys(format, keys);
    const SortedLines sorted = SortLines(table, keys);
    const LineOrder& order = sorted.order();
    // Neighbour checks alone would pass if lines were missing from the order, so the count is
    // compared first.
    ASSERT_EQ(order.size(), table.size());
    // Two records are in use during one comparison, so each line gets its own ColumnStarts.
    ColumnStarts before;
    ColumnStarts after;
    for (std::size_t i = 1; i < order.size(); ++i) {
      // Equal neighbours pass, so this doesn't check how ties are arranged. The first pair out of
      // order ends the test.
      ASSERT_LE(CompareByKeys(keys, table.line(order[i - 1], before), table.line(order[i], after)),
                0)
          << format << " at " << i;
    }
  }
}

}  // namespace
}  // namespace qm
