/*
 * Follows a format text from ParseOutputItems into a list of items and on through BuildOutputLine,
 * which joins the columns of a split line into one output line. The tables compare finished lines,
 * and other tests read the item fields or write the items back as text. Items hold counters that
 * run on from line to line, so a fresh count needs a freshly parsed list. The last two tests hold
 * the direct path, ColumnsInOrder and AppendFirstColumns, to the result of the item path.
 */
#include "engine/output_item.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/in_memory_sort.h"
#include "engine/line_table.h"
#include "engine/sort_job.h"

namespace qm {
namespace {

// The output line built from `format` for the columns of `line` (split at
// commas), without the terminator.
std::string Build(const std::string& format, std::string line) {
  OutputItemList items;
  ParseOutputItems(format, items, false);
  SplitLine split;
  // `line` is this function's own copy, so the caller's text stays as it was whatever the split
  // does with the buffer.
  SplitColumns(line.data(), '"', ',', split);
  std::string out;
  BuildOutputLine(out, items, split.record(), "\n");
  // The terminator comes even when the items add nothing, so back() and pop_back() have a
  // character to work on.
  EXPECT_EQ(out.back(), '\n');
  out.pop_back();
  return out;
}

struct BuildCase {
  const char* format;
  const char* line;
  const char* output;
};

TEST(BuildOutputLine, Table) {
  // The sign of W picks the side of the fill, and the fill text is cut at the end away from the
  // value. "ab" at width -7 lacks five characters, and "xyz" repeated up to the value leaves
  // "yzxyz" before it; at width 5 "xy" starts right after the value and gives "xyx". A value at or
  // over the width is never cut.
  const BuildCase cases[] = {
      {"<<2>>;<<1>>", "a,b", "b;a"},
      {"<<1W-5F0>>", "42", "00042"},
      {"<<1W5F.>>", "abc", "abc.."},
      {"<<1W5F.>>", "abcdefg", "abcdefg"},
      {"<<1W-5Fxy>>", "ab", "yxyab"},
      {"<<1W5Fxy>>", "ab", "abxyx"},
      {"<<1W-7Fxyz>>", "ab", "yzxyzab"},
      {"<<1W3F>>", "a", "a  "},
      {"<<1W-3.x>>", "a", "a"},      // no F: the width stays negative
      {"[<<3W4F*>>]", "a,b", "[]"},  // a missing column adds nothing, not even fill
      {"a<<b", "x", "ab"},
      {"x>>y", "x", "x>>y"},
      {"plain", "x,y", "plain"},
      {"", "x", ""},
      {"<<0>>|<<-1>>|<<W3Fab>>", "x", "||ab"},  // no column: the fill text is literal
      {"<<1\tx\ty\t>>", "axb", "ayb"},
      {"<<2>><<1", "a,b", "b1"},
  };
  for (const BuildCase& c : cases) EXPECT_EQ(Build(c.format, c.line), c.output) << c.format;
}

TEST(BuildOutputLine, ColumnModificationThenFill) {
  // The rewrite comes first and the fill measures its result: "a7" becomes "a8" and gets four
  // zeros to reach six, while "abcd99" grows to "abcd100" and is past its width of five. A value
  // emptied because nothing was found is still filled.
  const BuildCase cases[] = {
      {"<<2\t+[a-z]\t%1>\t>>;<<1>>", "ab,cd", "CD;ab"},
      {"<<1W-6F0\t+[0-9]\t%1>\t>>", "a7", "0000a8"},
      {"<<1W5F.\t+[0-9]\t%1>\t>>", "abcd99", "abcd100"},
      {"<<1\tx\ty\t>>", "abc", ""},  // nothing found: the value empties
      {"<<1W3F.\tx\ty\t>>", "abc", "..."},
      {"<<1\t[z-a]\ty\t>>", "abc", "abc"},  // a search that does not compile erases nothing
      {"<<1\ta\tx\t>>", "aA", "xx"},
      {"<<1\ta\tx\tS>>", "aA", "xA"},
      {"<<1\ta\tx\tignored>>", "aA", "xx"},
  };
  for (const BuildCase& c : cases) EXPECT_EQ(Build(c.format, c.line), c.output) << c.format;
}

TEST(BuildOutputLine, CountersRunOnAcrossLinesAndRestartWithNewItems) {
  for (int file = 0; file < 2; ++file) {
    // The count lives in the items, so parsing again inside the loop is what makes the second
    // round start at a8. Within a round, a7 gives 8 and b3 then gives 9, not 4.
    OutputItemList items;
    ParseOutputItems("<<1\t+[0-9]\t%1>\t>>", items, false);
    std::string out;
    for (std::string line : {"a7", "b3", "c"}) {
      SplitLine split;
      SplitColumns(line.data(), '"', ',', split);
      // BuildOutputLine appends, so `out` gathers all three lines of the round.
      BuildOutputLine(out, items, split.record(), "\n");
    }
    EXPECT_EQ(out, "a8\nb9\n\n");
  }
}

TEST(OutputFormat, WritingBackGivesTheSameText) {
  for (const char* format :
       {"<<1>>-<<3W-2F0>>", "<<1W-5F0>>", "<<3\tx\ty\t>>", "a>>b<<2W4Fz\tq\t\t>>",
        "<<1W5F.\t[a-z]\t%1>\t>>", "<<2W-3F0\t+[0-9]\t%1>0100>\tS>>", "<<1\t[z-a]\t\t>>"}) {
    OutputItemList items;
    ParseOutputItems(format, items, false);
    // A search that does not compile, such as [z-a], must come back too, so the text of a search
    // has to outlive a failed compilation.
    EXPECT_EQ(FormatOutputItems(items), format);
  }
}

TEST(OutputFormat, TokensFillTheItemFields) {
  OutputItemList items;
  ParseOutputItems("a<<b", items, false);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->text, "a");
  EXPECT_EQ(items[1]->text, "b");

  // Parsing into a list in use replaces its items. Columns are stored from zero, so 3 becomes 2,
  // and -4 is split into the side, pre_fill, and the width 4. The fill text shares the member
  // `text` with literals.
  ParseOutputItems("<<3W-4F0\tsx\try\tignored>>", items, false);
  ASSERT_EQ(items.size(), 1u);
  const OutputItem& item = *items[0];
  EXPECT_EQ(item.column, 2);
  EXPECT_EQ(item.pre_fill, 1);
  EXPECT_EQ(item.fill_width, 4);
  EXPECT_EQ(item.text, "0");
  EXPECT_EQ(item.search(), "sx");
  EXPECT_EQ(item.replacement(), "ry");
  EXPECT_EQ(item.case_sensitive(), 0);
  EXPECT_NE(item.compiled(), nullptr);

  // Two tabs are too few for a rewrite, so the search stays empty. Numbers too large for 32 bits
  // stop at 2147483647, which as a column counted from zero is 2147483646.
  ParseOutputItems("<<2\tonly two\ttabs>><<99999999999W99999999999F>>", items, false);
  EXPECT_EQ(items[0]->search(), "");
  EXPECT_EQ(items[1]->column, 2147483646);
  EXPECT_EQ(items[1]->fill_width, 2147483647);

  // Only an "S" right after the third tab marks the search case-sensitive.
  ParseOutputItems("<<1\ta\tb\tSx>><<1\ta\tb\txS>>", items, false);
  EXPECT_EQ(items[0]->case_sensitive(), 1);
  EXPECT_EQ(items[1]->case_sensitive(), 0);
  // Text after the third tab is not kept beyond the flag: "Sx" comes back as "S" and "xS" as
  // nothing.
  EXPECT_EQ(FormatOutputItems(items), "<<1\ta\tb\tS>><<1\ta\tb\t>>");
}

TEST(OutputFormat, OpeningsWithoutCloseEachEndALiteral) {
  const struct {
    const char* format;
    std::vector<std::string> texts;  // item texts; "#" and the column for an item without
  } cases[] = {
      {"a<<b<<c", {"a", "b", "c"}},
      {"<<1>>x<<y<<z>>w", {"#0", "x", "#-1", "w"}},  // «y<<z» is a token without number
      {"<<1>><<<<2>>a<<", {"#0", "#-1", "a"}},
      {"x<<1>y<<", {"x", "1>y"}},
  };
  for (const auto& c : cases) {
    OutputItemList items;
    ParseOutputItems(c.format, items, false);
    std::vector<std::string> texts;
    for (const auto& item : items) {
      // A token without a number shows as "#-1", the missing number taken as 0 and then counted
      // from zero.
      texts.push_back(item->text.empty() ? "#" + std::to_string(item->column) : item->text);
    }
    EXPECT_EQ(texts, c.texts) << c.format;
  }
  // Many openings without a close parse as fast as their literals.
  OutputItemList items;
  // Half a million openings with nothing between them leave no literal, hence no item. Searching
  // the rest of the text for a close again at each opening would take quadratic time.
  ParseOutputItems(std::string(1000000, '<'), items, false);
  EXPECT_TRUE(items.empty());
}

TEST(OutputItem, ConstructionFromValues) {
  const std::string empty;
  const std::string dots = "..";
  // A negative width is stored as the fill side and a positive width. An empty fill text turns
  // into one space, while a null pointer leaves `text` empty.
  const OutputItem filled(1, -6, &dots);
  EXPECT_EQ(filled.pre_fill, 1);
  EXPECT_EQ(filled.fill_width, 6);
  EXPECT_EQ(filled.text, "..");
  EXPECT_EQ(OutputItem(0, 3, &empty).text, " ");
  EXPECT_EQ(OutputItem(0, 3, nullptr).text, "");
}

TEST(OutputItem, AFillWidthWithoutFillTextLeavesTheValue) {
  OutputItem item(0, 5, nullptr);
  std::string out;
  item.AppendValue(out, "ab", 2);
  EXPECT_EQ(out, "ab");
}

// Every column in order is written straight from a line's text; anything
// else goes through the items.
TEST(ColumnsInOrder, TellsTheFormatsWrittenFromTheText) {
  // The number is how many leading columns can be written directly; 0 sends the format through the
  // items. A width of 0 fills nothing and does not count against a format, but a separator other
  // than the delimiter, a rewrite, a gap or a literal at either end does.
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"<<1>>", 1},          {"<<1>>,<<2>>,<<3>>", 3}, {"<<1W0>>,<<2>>", 2},
      {"<<2>>,<<1>>", 0},    {"<<1>>;<<2>>", 0},       {"<<1>>,<<2W5>>", 0},
      {"<<1>>,,<<2>>", 0},   {"<<1>>,", 0},            {",<<1>>", 0},
      {"<<1\t+a\tb\t>>", 0}, {"<<1>>,<<3>>", 0},       {"", 0},
  };
  for (const auto& [format, columns] : cases) {
    OutputItemList items;
    ParseOutputItems(format, items, false);
    EXPECT_EQ(ColumnsInOrder(items, ','), columns) << format;
  }
}

// Lines with fewer, as many and more columns than written, trailing
// delimiters, quoted delimiters and empty columns.
TEST(AppendFirstColumns, WritesWhatTheItemsWould) {
  std::string data =
      "a\nb,c\n\"x,y\",z,\n,,\nd,e,f,g,h\n,q\n  \np,\"\",r,s,\n";
  data.push_back('\0');
  LineTable table;
  ASSERT_TRUE(table.LoadLines(data.data(), static_cast<std::uint32_t>(data.size() - 1), ','));
  ColumnStarts starts;
  // Six is one more than the widest line, d,e,f,g,h, has, so each line is at least once short of a
  // column.
  for (std::uint32_t columns = 1; columns <= 6; ++columns) {
    std::string format = "<<1>>";
    for (std::uint32_t c = 2; c <= columns; ++c) format += ",<<" + std::to_string(c) + ">>";
    OutputItemList items;
    ParseOutputItems(format, items, false);
    // Without this the comparison below could run on a format that the direct path is not meant
    // for.
    ASSERT_EQ(ColumnsInOrder(items, ','), columns);
    table.ForEachLine([&](LineTable::LineId id) {
      std::string fast;
      AppendFirstColumns(fast, table, id, columns, ',', "\n");
      std::string built;
      BuildOutputLine(built, items, table.line(id, starts), "\n");
      EXPECT_EQ(fast, built) << format << " on line " << id;
    });
  }
}

}  // namespace
}  // namespace qm
