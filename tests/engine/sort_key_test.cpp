#include "engine/sort_key.h"

#include <gtest/gtest.h>

#include "engine/sort_job.h"

namespace qm {
namespace {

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
    EXPECT_EQ(Sign(CompareValues(c.right, c.left, c.case_sensitive)), -c.expected)
        << c.right << " vs " << c.left;
  }
}

struct FormatCase {
  const char* format;
  std::vector<SortKey> keys;
  const char* written;
};

TEST(SortFormat, ParsesAndWritesBack) {
  const FormatCase cases[] = {
      {"2D;1", {{1, 0, 0}, {0, 1, 0}}, "2DI;1AI;"},
      {"2ds", {{1, 0, 1}}, "2DS;"},
      {"0A;", {{-1, 1, 0}}, "0AI;"},
      {"1D2", {{0, 0, 0}}, "1DI;"},
      {"S;3  x 4as", {{-1, 1, 1}, {2, 1, 0}, {3, 1, 1}}, "0AS;3AI;4AS;"},
      {"", {}, ""},
      {"99999999999A", {{2147483646, 1, 0}}, "2147483647AI;"},
  };
  for (const FormatCase& c : cases) {
    SortJob job;
    EXPECT_EQ(job.ParseSortFormat(c.format), static_cast<int>(c.keys.size())) << c.format;
    EXPECT_TRUE(job.sort_keys() == c.keys) << c.format;
    EXPECT_EQ(job.FormatSortFormat(), c.written) << c.format;
  }
}

TEST(CompareLines, FollowsTheKeyChainWithEachKeysOwnCase) {
  SortJob job;
  std::string a = "x,ABC,1";
  std::string b = "x,abc,2";
  SplitLine left, right;
  SplitColumns(a.data(), '"', ',', left);
  SplitColumns(b.data(), '"', ',', right);

  job.ParseSortFormat("2;3D");  // column 2 folds case, so column 3 decides
  EXPECT_GT(job.CompareLines(left.record(), right.record()), 0);
  job.ParseSortFormat("1;2S");  // column 2 case-sensitive: "ABC" first
  EXPECT_LT(job.CompareLines(left.record(), right.record()), 0);
  job.ParseSortFormat("9");  // both lack column 9: equal
  EXPECT_EQ(job.CompareLines(left.record(), right.record()), 0);
  job.ParseSortFormat("");  // sorting off: the first line goes first
  EXPECT_EQ(job.CompareLines(right.record(), left.record()), -1);
  job.ParseSortFormat("2;0");
  EXPECT_EQ(job.CompareLines(right.record(), left.record()), -1);
}

}  // namespace
}  // namespace qm
