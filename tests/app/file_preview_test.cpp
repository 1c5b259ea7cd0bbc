#include "app/file_preview.h"

#include <gtest/gtest.h>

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
      {"", ',', 5, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultOutputFormat(c.text, c.delimiter, c.lines), c.format) << c.text;
  }
}

}  // namespace
}  // namespace qm
