#include "app/file_preview.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace qm {
namespace {

TEST(DefaultOutputFormat, EveryColumnOfTheFirstLinesJoinedByTheDelimiter) {
  const struct {
    const char* text;
    char delimiter;
    std::int32_t lines;
    const char* format;
  } cases[] = {
      {"a,b,c\r\n1,2,3\r\n", ',', 5, "<<1>>,<<2>>,<<3>>"},
      {"a\tb\n1\t2\t3\n", '\t', 5, "<<1>>\t<<2>>\t<<3>>"},  // the widest line counts
      {"a\tb\n1\t2\t3\n", '\t', 1, "<<1>>\t<<2>>"},         // among the first lines only
      {"\"x,y\",z\n", ',', 5, "<<1>>,<<2>>"},               // quotes keep a delimiter
      {"a,b\n", '\0', 5, "<<1>>"},                          // lines not split
      // A carriage return alone ends a line.
      {"e,5\rd,4\rz,0,EXTRA\r", ',', 5, "<<1>>,<<2>>,<<3>>"},
      {"a\rb,c\r", ',', 1, "<<1>>"},
      {"", ',', 5, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultOutputFormat(c.text, c.delimiter, c.lines), c.format) << c.text;
  }
}

// A line ends at a carriage return, a line feed, or the two together; a
// line feed and then a carriage return are two line ends.
TEST(NextLine, EndsALineAtEveryCarriageReturnLineFeedOrPairOfThem) {
  std::string_view rest = "a\rb\r\nc\n\rd\r\re";
  std::vector<std::string_view> lines;
  while (!rest.empty()) lines.push_back(NextLine(rest));
  EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b", "c", "", "d", "", "e"}));
}

// Read as records, a line end inside quotes is the field's: the record goes
// on to the next one outside them, and counts its columns across them.
TEST(NextLine, ReadAsRecordsGoesOnToTheLineEndOutsideQuotes) {
  std::string_view rest = "a,\"b\r\nc,d\"\r\ne\n\"f\ng\"\"\rh\"\n\"open\nend";
  std::vector<std::string_view> records;
  while (!rest.empty()) records.push_back(NextLine(rest, true));
  EXPECT_EQ(records, (std::vector<std::string_view>{"a,\"b\r\nc,d\"", "e", "\"f\ng\"\"\rh\"",
                                                    "\"open\nend"}));
  EXPECT_EQ(DefaultOutputFormat("a,\"b\nc,d\",e\n", ',', 5, true), "<<1>>,<<2>>,<<3>>");
  EXPECT_EQ(DefaultOutputFormat("a,\"b\nc,d\",e\n", ',', 5), "<<1>>,<<2>>");
}

}  // namespace
}  // namespace qm
