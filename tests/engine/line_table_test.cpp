#include "engine/line_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/in_memory_sort.h"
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

// The split rules in their plainest form, byte by byte: the columns of
// `text`, the positions of the delimiters that split it, whether the last
// of them ended the text, and whether a quote was left open.
struct PlainSplit {
  std::vector<std::string> columns;
  std::vector<std::size_t> splits;
  bool trailing = false;
  bool quoted = false;
};

PlainSplit SplitPlainly(const std::string& text, char quote, char delimiter) {
  PlainSplit result;
  bool quoted = false;
  std::size_t column = 0;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (text[p] == quote) {
      quoted = !quoted;
    } else if (!quoted && text[p] == delimiter) {
      result.columns.push_back(text.substr(column, p - column));
      result.splits.push_back(p);
      column = p + 1;
    }
  }
  if (column < text.size()) result.columns.push_back(text.substr(column));
  result.trailing = !result.splits.empty() && column == text.size();
  result.quoted = quoted;
  return result;
}

// Blocks of delimiters, quotes, line ends, blanks, tabs and letters; the
// rounds vary how many letters there are, so that lines run from empty to
// several stretches of the scan long, and some blocks get a binary byte.
std::string RandomBlock(std::mt19937& random, int round) {
  const std::string alphabet = ",;\"\r\n \tabcxyz";
  const unsigned extra_letters = static_cast<unsigned>(round % 4) * 40;
  std::string block(random() % 600, ' ');
  for (char& c : block) {
    const unsigned pick = random() % (alphabet.size() + extra_letters);
    c = pick < alphabet.size() ? alphabet[pick] : 'm';
  }
  if (round % 8 == 7 && !block.empty()) {
    block[random() % block.size()] = static_cast<char>(random() % 9);
  }
  return block;
}

constexpr char kRandomDelimiters[] = {',', '\t', ' ', '"'};

TEST(SplitColumns, RandomTextsSplitAsThePlainRulesSay) {
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    std::string text = RandomBlock(random, round);
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    const char delimiter = kRandomDelimiters[round % 4];
    std::string expected = text;
    if (!expected.empty() && expected.back() == '\r') expected.pop_back();
    SplitLine line;
    SplitColumns(text.data(), '"', delimiter, line);
    const PlainSplit plain = SplitPlainly(expected, '"', delimiter);
    EXPECT_EQ(Columns(line.record()), plain.columns) << testing::PrintToString(expected);
    EXPECT_EQ(line.record().trailing_delimiter(), plain.trailing)
        << testing::PrintToString(expected);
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
  std::vector<bool> trailing;  // of each line
  std::size_t open_quote_lines = 0;
  std::string line_end;
  std::vector<std::string> messages;
  // Each line's id and count, then the offsets of its columns in the block.
  std::vector<std::uint32_t> layout;
  std::string block;  // as loading left it, when it loaded

  bool operator==(const LoadResult&) const = default;
};

LoadResult LoadWith(std::string data, char delimiter, unsigned threads,
                    bool quoted_breaks = false) {
  RecordingReporter reporter;
  ScopedReporter scope(reporter);
  data.push_back('\0');
  LineTable table;
  LoadResult result;
  std::unique_ptr<ThreadPool> pool;
  if (threads > 1) pool = std::make_unique<ThreadPool>(threads);
  result.loaded = table.LoadLines(data.data(), static_cast<std::uint32_t>(data.size() - 1),
                                  delimiter, "in.csv", pool.get(), quoted_breaks);
  ColumnStarts starts;
  table.ForEachLine([&](LineTable::LineId id) {
    const LineRecord line = table.line(id, starts);
    result.lines.push_back(Columns(line));
    result.trailing.push_back(line.trailing_delimiter());
    result.layout.insert(result.layout.end(), {id, line.column_count()});
    for (std::uint32_t i = 0; i < line.column_count(); ++i) {
      result.layout.push_back(static_cast<std::uint32_t>(line.column(i) - data.data()));
      EXPECT_EQ(table.column(id, i), line.column(i));
    }
    EXPECT_STREQ(table.column(id, line.column_count()), "");
    // The line's own text, written back, is its columns joined.
    std::string joined;
    std::string raw;
    AppendRawLine(joined, line, delimiter, "\n");
    AppendRawLine(raw, table, id, delimiter, "\n");
    EXPECT_EQ(raw, joined);
  });
  EXPECT_EQ(table.size(), result.lines.size());
  if (result.loaded) result.block = data;
  result.open_quote_lines = table.open_quotes().openings();
  result.line_end = table.line_end();
  result.messages = reporter.texts();
  return result;
}

// Loads with one thread, and checks that more threads build the same table.
LoadResult Load(const std::string& data, char delimiter = ',', bool quoted_breaks = false) {
  const LoadResult result = LoadWith(data, delimiter, 1, quoted_breaks);
  for (const unsigned threads : {2u, 3u, 8u}) {
    EXPECT_EQ(LoadWith(data, delimiter, threads, quoted_breaks), result)
        << threads << " threads on " << testing::PrintToString(data);
  }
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

// The load rules in their plainest form: every line end ends a line; lines
// of nothing but blanks and tabs are dropped; the others split as above.
// Read as records that run on across lines, a line break that a line ends
// with while its own quote is open opens or closes a quoted field; the
// openings are counted.
struct PlainLoad {
  bool binary = false;
  std::vector<std::vector<std::string>> lines;
  std::vector<bool> trailing;
  std::size_t open_quote_lines = 0;
  std::string block;  // with the ends and splits of its loaded lines zeroed
};

// With `quoted_breaks` a line end inside quotes is a byte of its field, and
// the quotes toggle from the first byte of the data on.
PlainLoad LoadPlainly(const std::string& data, char delimiter, bool quoted_breaks = false) {
  PlainLoad result;
  result.block = data + '\0';
  std::size_t begin = 0;
  bool inside_field = false;
  bool quoted = false;
  for (std::size_t p = 0; p <= data.size(); ++p) {
    if (p < data.size() && static_cast<unsigned char>(data[p]) <= 8) {
      PlainLoad binary;
      binary.binary = true;
      return binary;
    }
    if (p < data.size() && data[p] == '"') quoted = !quoted;
    if (p < data.size() && data[p] != '\n' && data[p] != '\r') continue;
    if (p < data.size() && quoted_breaks && quoted) continue;
    const std::string line = data.substr(begin, p - begin);
    const PlainSplit split = SplitPlainly(line, '"', delimiter);
    if (split.quoted && p < data.size()) {
      inside_field = !inside_field;
      if (inside_field) ++result.open_quote_lines;
    }
    if (line.find_first_not_of(" \t") != std::string::npos) {
      result.lines.push_back(split.columns);
      result.trailing.push_back(split.trailing);
      for (const std::size_t at : split.splits) result.block[begin + at] = '\0';
      if (p < data.size()) result.block[p] = '\0';
    }
    begin = p + 1;
  }
  return result;
}

TEST(LoadLines, RandomBlocksLoadAsThePlainRulesSayWithAnyNumberOfThreads) {
  std::mt19937 random(5);
  for (int round = 0; round < 400; ++round) {
    const std::string data = RandomBlock(random, round);
    const char delimiter = kRandomDelimiters[round % 4];
    const PlainLoad expected = LoadPlainly(data, delimiter);
    const LoadResult result = Load(data, delimiter);
    EXPECT_EQ(result.loaded, !expected.binary && !expected.lines.empty());
    if (!result.loaded) continue;
    EXPECT_EQ(result.lines, expected.lines) << testing::PrintToString(data);
    EXPECT_EQ(result.trailing, expected.trailing) << testing::PrintToString(data);
    EXPECT_EQ(result.open_quote_lines, expected.open_quote_lines)
        << testing::PrintToString(data);
    EXPECT_EQ(result.block, expected.block) << testing::PrintToString(data);
  }
}

TEST(LoadLines, RandomBlocksLoadAsRecordsAsThePlainRulesSayWithAnyNumberOfThreads) {
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    const std::string data = RandomBlock(random, round);
    const char delimiter = kRandomDelimiters[round % 4];
    const PlainLoad expected = LoadPlainly(data, delimiter, true);
    const LoadResult result = Load(data, delimiter, true);
    EXPECT_EQ(result.loaded, !expected.binary && !expected.lines.empty());
    if (!result.loaded) continue;
    EXPECT_EQ(result.lines, expected.lines) << testing::PrintToString(data);
    EXPECT_EQ(result.trailing, expected.trailing) << testing::PrintToString(data);
    EXPECT_EQ(result.open_quote_lines, 0u) << testing::PrintToString(data);
    EXPECT_EQ(result.block, expected.block) << testing::PrintToString(data);
  }
}

// Blocks whose even cuts among 2, 3 or 8 threads fall inside quoted fields,
// on their line breaks, and on quotes; a piece must start where a record
// does. Load checks every number of threads against one.
TEST(LoadLines, PiecesStartAtRecordsWhereverTheEvenCutsFall) {
  const std::string cases[] = {
      "\"a\nb\nc\nd\ne\nf\ng\nh\ni\nj\",x\ny\n",
      "k,\"1\n2\"\nk,\"3\r\n4\r\n5\"\r\nk,6\r\nk,\"7\n\n\n8\"\n",
      "\"\"\"\n\"\"\n\"\"\n\"\"\n\"\n\"\"\n",
      "a\n\"\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\"\nb\n",
      "\"open\nto\nthe\nend",
  };
  for (const std::string& data : cases) {
    const PlainLoad expected = LoadPlainly(data, ',', true);
    const LoadResult result = Load(data, ',', true);
    ASSERT_TRUE(result.loaded) << testing::PrintToString(data);
    EXPECT_EQ(result.lines, expected.lines) << testing::PrintToString(data);
    EXPECT_EQ(result.block, expected.block) << testing::PrintToString(data);
  }
}

TEST(LoadLines, ReadAsRecordsTheTerminatorIsTheFirstLineEndOutsideQuotes) {
  const std::pair<std::string, std::string> cases[] = {
      {"a,\"b\nc\"\r\nd\n", "\r\n"},
      {"\"\r\n\"\n", "\n"},
      {"\"\"\r\"\n\"\r", "\r"},
      {"\"\n\r\n\"", "\r\n"},
  };
  for (const auto& [data, line_end] : cases) {
    EXPECT_EQ(Load(data, ',', true).line_end, line_end) << testing::PrintToString(data);
  }
}

// A record whose quoted field holds a line break is split in two lines,
// each leaving its own quote open: it counts once, whichever piece of the
// block each half falls in.
TEST(LoadLines, CountsTheQuotedFieldsThatALineBreakSplits) {
  const LoadResult result =
      Load("r,\"160 E Tasman\nSTE 102 \"\r\nr,2\r\nr,\"Room 1,\nChengdu \"\r\nr,\"x\"\"y\"\r\n");
  ASSERT_TRUE(result.loaded);
  EXPECT_EQ(result.open_quote_lines, 2u);
  EXPECT_EQ(result.lines.size(), 6u);
}

// More pieces than bytes; and blank lines that split on a blank delimiter
// before they are dropped, last in a piece, where their columns must not
// spill into the next piece's place.
TEST(LoadLines, ManyPiecesBuildTheSameTableAsOne) {
  const std::pair<std::string, char> cases[] = {
      {"a", ','},       {"\n", ','},           {"a\nb", ','},
      {"a,b\r\n", ','}, {"a\n\t\t\t\n", '\t'}, {"a b\n  \t  \nc\n  \t ", ' '},
  };
  for (const auto& [data, delimiter] : cases) {
    for (const unsigned pieces : {2u, 16u}) {
      EXPECT_EQ(LoadWith(data, delimiter, pieces), LoadWith(data, delimiter, 1))
          << pieces << " pieces of " << testing::PrintToString(data);
    }
  }
}

}  // namespace
}  // namespace qm
