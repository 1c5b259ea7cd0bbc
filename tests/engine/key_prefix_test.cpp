#include "engine/key_prefix.h"

#include "engine/in_memory_sort.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qm {
namespace {

int Sign(int value) {
  return (value > 0) - (value < 0);
}

// The sort's comparison of two key texts through their prefixes, whole or
// cut to their top half as the second key's are.
int FastCompare(const std::string& left, const std::string& right, int case_sensitive, bool cut) {
  std::uint64_t a = KeyPrefix(left.c_str(), case_sensitive);
  std::uint64_t b = KeyPrefix(right.c_str(), case_sensitive);
  if (cut) {
    a = a >> 32 << 32;
    b = b >> 32 << 32;
  }
  const int order = PrefixOrder<true>(a, b);
  if (order != 0) return order;
  return cut ? CompareValues(left.c_str(), right.c_str(), case_sensitive)
             : CompareUndecided(a, b, left.c_str(), right.c_str(), case_sensitive);
}

void ExpectSameAnswers(const std::string& left, const std::string& right) {
  for (int case_sensitive = 0; case_sensitive < 2; ++case_sensitive) {
    const int expected = Sign(CompareValues(left.c_str(), right.c_str(), case_sensitive));
    for (bool cut : {false, true}) {
      EXPECT_EQ(Sign(FastCompare(left, right, case_sensitive, cut)), expected)
          << '"' << left << "\" vs \"" << right << "\" case " << case_sensitive << " cut " << cut;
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
  for (const auto& pair : pairs) {
    ExpectSameAnswers(pair[0], pair[1]);
    ExpectSameAnswers(pair[1], pair[0]);
  }
}

TEST(KeyPrefix, AnswersRandomPairsAsTheComparison) {
  std::mt19937 random(7);
  const std::string alphabet = "-.0019/aA ,";
  auto text = [&] {
    std::string t(random() % 3 == 0 ? random() % 24 : random() % 7, ' ');
    for (char& c : t) c = alphabet[random() % alphabet.size()];
    return t;
  };
  for (int i = 0; i < 20000; ++i) ExpectSameAnswers(text(), text());
}

TEST(KeyPrefix, DecidesTypicalNumbersWithoutTheirTexts) {
  const char* const pairs[][2] = {
      {"123", "45"},   {"-5", "3"},      {"-12", "-3"},
      {"0.5", "0.25"}, {"12.5", "13.1"}, {"1990-01-05", "1990-02-01"},
      {"007", "8"},    {"10", "abc"},    {"apple", "pear"},
  };
  for (const auto& pair : pairs) {
    EXPECT_NE(PrefixOrder<false>(KeyPrefix(pair[0], true), KeyPrefix(pair[1], true)), 0)
        << pair[0] << " vs " << pair[1];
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
    text += (random() % 4 == 0 ? "-" : "") + std::to_string(random() % 50) + ',';
    text += std::to_string(1990 + random() % 3) + "-0" + std::to_string(1 + random() % 3) + ',';
    text += words[random() % 6];
    if (random() % 5 == 0) text += ",0." + std::to_string(random() % 30);
    text += '\n';
  }
  return text;
}

TEST(SortLines, OrdersRandomTablesAsTheKeyChain) {
  std::mt19937 random(3);
  for (const char* format : {"1A", "2D;1A", "3AS;2D;1A", "3AI;4D", "4A;1D;3AS"}) {
    std::string text = RandomTable(random, 3000);
    LineTable table;
    ASSERT_TRUE(table.LoadLines(text.data(), static_cast<std::uint32_t>(text.size()), ','));
    SortKeyList keys;
    ParseSortKeys(format, keys);
    const std::vector<SortEntry> order = SortLines(table, keys);
    ASSERT_EQ(order.size(), table.size());
    for (std::size_t i = 1; i < order.size(); ++i) {
      ASSERT_LE(CompareByKeys(keys, table.line(order[i - 1].line), table.line(order[i].line)), 0)
          << format << " at " << i;
    }
  }
}

}  // namespace
}  // namespace qm
