#include "engine/line_table.h"

#include <gtest/gtest.h>

#include "platform/messages.h"

namespace qm {
namespace {

std::vector<std::string> Columns(const LineRecord& line) {
  std::vector<std::string> columns;
  for (std::uint32_t i = 0; i < line.column_count(); ++i) {
    EXPECT_EQ(line.column_length(i), std::strlen(line.column(i)));
    columns.emplace_back(line.column(i), line.column_length(i));
  }
  return columns;
}

struct SplitCase {
  std::string text;
  char delimiter;
  std::vector<std::string> columns;
};

TEST(SplitColumns, Table) {
  const SplitCase cases[] = {
      {"a,b,c", ',', {"a", "b", "c"}},
      {"a,\"b,c\",d", ',', {"a", "\"b,c\"", "d"}},
      {"a,b,", ',', {"a", "b"}},
      {",a", ',', {"", "a"}},
      {"a,,b", ',', {"a", "", "b"}},
      {",", ',', {""}},
      {"a,\"b,c", ',', {"a", "\"b,c"}},
      {"a\"b\"c", '"', {"a\"b\"c"}},
      {"a,b", '\0', {"a,b"}},
      {"a;b\r", ';', {"a", "b"}},
      {"", ',', {}},
  };
  for (const SplitCase& c : cases) {
    std::string text = c.text;
    SplitLine line;
    SplitColumns(text.data(), '"', c.delimiter, line);
    EXPECT_EQ(Columns(line.record()), c.columns) << c.text;
  }
}

TEST(ColumnLetters, Table) {
  const std::pair<int, const char*> cases[] = {{-1, ""},   {0, ""},     {1, "A"},
                                               {26, "Z"},  {27, "AA"},  {52, "AZ"},
                                               {53, "BA"}, {702, "ZZ"}, {703, ""}};
  for (const auto& [n, letters] : cases) EXPECT_EQ(ColumnLetters(n), letters) << n;
}

struct LoadResult {
  bool loaded;
  std::vector<std::vector<std::string>> lines;
  std::string line_end;
  std::vector<std::string> messages;
};

LoadResult Load(std::string data, char delimiter = ',') {
  RecordingReporter reporter;
  ScopedReporter scope(reporter);
  data.push_back('\0');
  LineTable table;
  LoadResult result;
  result.loaded = table.LoadLines(data.data(), static_cast<std::uint32_t>(data.size() - 1),
                                  delimiter, "in.csv");
  for (auto id = table.first_line(); result.loaded && id < table.end(); id = table.next_line(id)) {
    result.lines.push_back(Columns(table.line(id)));
  }
  if (result.loaded) {
    EXPECT_EQ(table.size(), result.lines.size());
  }
  result.line_end = table.line_end();
  result.messages = reporter.texts();
  return result;
}

TEST(LoadLines, SplitsLinesAndColumnsAndDropsBlankLines) {
  const LoadResult result = Load("a,b\r\n\r\n \t \nc\n\"x,y\",z");
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(result.lines,
            (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}, {"\"x,y\"", "z"}}));
  EXPECT_TRUE(result.messages.empty());
}

TEST(LoadLines, DetectsTheTerminatorFromTheFirstLineEnd) {
  EXPECT_EQ(Load("a\r\nb\nc\r").line_end, "\r\n");
  EXPECT_EQ(Load("a\n\nb\r\n").line_end, "\n");
  EXPECT_EQ(Load("a\rb\r\n").line_end, "\r");
  EXPECT_EQ(Load("a\n\rb\r\n").line_end, "\n");
  EXPECT_EQ(Load("only").line_end, "\r\n");
  const LoadResult mixed = Load("a\rb\nc\r\nd");
  EXPECT_EQ(mixed.lines.size(), 4u);
}

TEST(LoadLines, RejectsBinaryDataAndDataWithoutALineEachWithItsOwnMessage) {
  const std::string binary = "Cannot process binary files: \"in.csv\"";
  const std::string blank = "\"in.csv\" holds nothing but blank lines; there is nothing to sort.";
  const std::pair<std::string, std::string> cases[] = {
      {"abc\x07", binary},  {std::string("a\nb\0c", 5), binary},
      {"\x08", binary},     {"", "\"in.csv\" is empty; there is nothing to sort."},
      {"\r\n \n\t", blank}, {"\n", blank},
  };
  for (const auto& [data, message] : cases) {
    const LoadResult result = Load(data);
    EXPECT_FALSE(result.loaded) << data;
    EXPECT_EQ(result.messages, std::vector<std::string>{message}) << data;
  }
}

TEST(LoadLines, AWideFirstLineReservesNoMoreThanTheDataCanFill) {
  // A header of 50,000 columns over 300,000 short lines: reserving the
  // header's width for every line would ask for 60 GB.
  std::string data;
  for (int i = 0; i < 50000; ++i) data += "h,";
  data += "\n";
  for (int i = 0; i < 300000; ++i) data += "b\n";
  const LoadResult result = Load(data);
  ASSERT_TRUE(result.loaded) << testing::PrintToString(result.messages);
  EXPECT_EQ(result.lines.size(), 300001u);
}

TEST(LoadLines, AcceptsControlAndHighBytesThatAreNotBinary) {
  const LoadResult result = Load("\x0b\x0c\x7f\x80\xff\n\x0e\x1f");
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(result.lines.size(), 2u);
}

TEST(LoadLines, ATabDelimiterOnABlankLineStillDropsIt) {
  const LoadResult result = Load("a\tb\n\t\t\n", '\t');
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(result.lines, (std::vector<std::vector<std::string>>{{"a", "b"}}));
}

}  // namespace
}  // namespace qm
