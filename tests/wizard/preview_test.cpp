// The previews: what is read of a file, the delimiter guessed from it, the
// columns counted, and the grid filled from the text.
#include "wizard/preview.h"

#include <gtest/gtest.h>

#include <QHeaderView>

#include <string>
#include <vector>

#include "platform/file_error.h"
#include "platform/messages.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::TempDir;
using test::WriteFile;

struct LoadCase {
  const char* name;
  std::string content;
  std::int32_t skip;
  std::int32_t lines;
  std::string text;
  char delimiter;
  std::int32_t columns;
};

TEST(LoadPreview, GuessesTheDelimiterAndCountsColumns) {
  const std::string long_line(40000, 'x');
  const std::string block_line(kPreviewBytes - 1, 'x');
  const std::vector<LoadCase> cases = {
      {"comma", "a,b,c\n1,2,3\n", 0, 5, "a,b,c\n1,2,3\n", ',', 3},
      {"tab", "a\tb\n1\t2\n", 0, 5, "a\tb\n1\t2\n", '\t', 2},
      // Blanks between words split nothing: the tab, which the text lacks,
      // or the next candidate does.
      {"rare blank", "abcdefghijklmnopqrstuvwxyz abcdefghij\n", 0, 5,
       "abcdefghijklmnopqrstuvwxyz abcdefghij\n", '\t', 1},
      {"rare blanks in a csv", "abcdefghijklmnop qrstuvwxyz,abcdefghijklmnopq rstuvwxyz\n", 0, 5,
       "abcdefghijklmnop qrstuvwxyz,abcdefghijklmnopq rstuvwxyz\n", ',', 2},
      {"frequent blank", "a b c\n", 0, 5, "a b c\n", ' ', 3},
      {"tie goes to the lower byte", "a;b,c\n", 0, 5, "a;b,c\n", ',', 2},
      {"quoted comma", "x,\"1,2\",y\n", 0, 5, "x,\"1,2\",y\n", ',', 3},
      {"no candidate", "abc\n", 0, 5, "abc\n", '\t', 1},
      {"crlf", "a,b\r\nc,d,e\r\n", 0, 5, "a,b\r\nc,d,e\r\n", ',', 3},
      {"lone carriage returns", "a,b\rc,d,e\rf;g", 0, 5, "a,b\rc,d,e\r", ',', 3},
      {"only the preview lines count", "a\nb,c,d\n", 0, 1, "a\nb,c,d\n", ',', 1},
      {"skipped lines", "h;e;a;d\nmore\na,b\n", 2, 5, "a,b\n", ',', 2},
      {"skipped line longer than a block", long_line + "\na;b\n", 1, 5, "a;b\n", ';', 2},
      // The first block ends right after the first line's line feed.
      {"a block ending at a skipped line", block_line + "\nskip\na;b\n", 2, 5, "a;b\n", ';', 2},
      {"skipping past the end", "a,b\n", 5, 5, "", '\t', 0},
      {"one line without a final break", "a,b,c", 0, 5, "a,b,c", ',', 3},
      {"cut after the last break", "a,b\nc;d;e", 0, 5, "a,b\n", ',', 2},
      {"a break only at the start", "\na,b", 0, 5, "\na,b", ',', 2},
      {"empty file", "", 0, 5, "", '\t', 0},
  };
  TempDir dir;
  for (const LoadCase& c : cases) {
    WriteFile(dir / "data.txt", c.content);
    const PreviewResult preview = LoadPreview(dir / "data.txt", c.skip, c.lines);
    EXPECT_EQ(preview.text, c.text) << c.name;
    EXPECT_EQ(preview.delimiter, c.delimiter) << c.name;
    EXPECT_EQ(preview.columns, c.columns) << c.name;
  }
}

TEST(LoadPreview, ReadsAtMostThePreviewSizeCutAtItsLastLineBreak) {
  TempDir dir;
  std::string lines;
  while (lines.size() <= kPreviewBytes) lines += "1234,678\n";
  WriteFile(dir / "big.csv", lines);
  const PreviewResult preview = LoadPreview(dir / "big.csv", 0, 5);
  const std::size_t whole_lines = kPreviewBytes / 9 * 9;
  EXPECT_EQ(preview.text, lines.substr(0, whole_lines));

  // A single line longer than that is kept as far as it was read.
  WriteFile(dir / "line.txt", std::string(kPreviewBytes + 10, 'x'));
  EXPECT_EQ(LoadPreview(dir / "line.txt", 0, 5).text, std::string(kPreviewBytes, 'x'));
}

// For the lines kept at the top: those skipped, as far as they are whole
// within the preview's size.
TEST(LoadPreview, ReadsTheSkippedLinesApart) {
  const std::string long_line(kPreviewBytes, 'x');
  const struct {
    std::string content;
    std::int32_t skip;
    std::string skipped;
  } cases[] = {
      {"h;e\r\nmore\na,b\n", 2, "h;e\r\nmore\n"},
      {"a,b\n", 0, ""},
      {"a,b\nc", 5, "a,b\n"},
      {"a\n" + long_line + "\nb\n", 2, "a\n"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    WriteFile(dir / "data.txt", c.content);
    EXPECT_EQ(LoadPreview(dir / "data.txt", c.skip, 5).skipped_lines, c.skipped) << c.content;
  }
}

TEST(LoadPreview, AMissingFileRaisesAFileError) {
  TempDir dir;
  try {
    LoadPreview(dir / "missing.csv", 0, 5);
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.cause(), FileErrorCause::kNotFound);
    EXPECT_EQ(error.path(), dir / "missing.csv");
  }
}

TEST(CountColumns, CountsTheWidestOfTheFirstLines) {
  struct Case {
    std::string text;
    char delimiter;
    std::int32_t lines;
    std::int32_t columns;
  } cases[] = {
      {"a,b\na,b,c,\n", ',', 5, 4},  // a trailing delimiter counts
      {"a,\"b,\"c\"\n", ',', 5, 2},  // quotes toggle
      {"a\"b,c\n", ',', 5, 1},       // an open quote runs to the line end
      {"a,b\n", '\0', 5, 1},         // no delimiter: one column
      {"a\"b\"c\n", '"', 5, 1},      // the quote never splits
      {"a,b\n", ',', 0, 0},          // no lines
      {"", ',', 5, 0},               // no text
      {"a,b\r\n", '\r', 5, 1},       // the line end is no delimiter
      {"a\rb,c\rd\n", '\r', 5, 1},   // a lone carriage return too
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountColumns(c.text, c.delimiter, c.lines), c.columns) << c.text;
  }
}

// The preview lines in the run's order: loaded and sorted by the engine,
// with no message for what a run would refuse.
TEST(SortedPreviewText, SortsThePreviewLinesAsTheRunDoes) {
  const SortKeyList by_first = {{0, 1, 0}};
  const SortKeyList by_second_descending = {{1, 0, 0}};
  const struct {
    const char* name;
    std::string text;
    std::int32_t lines;
    SortKeyList keys;
    std::string sorted;
  } cases[] = {
      {"no key", "b\n\na\n", 5, {}, "b\n\na\n"},
      {"an invalid key", "b\na\n", 5, {{-1, 1, 0}}, "b\na\n"},
      {"by value", "10,x\n9,y\n", 5, by_first, "9,y\n10,x\n"},
      {"descending, ties in order", "a,1\nb,2\nc,1\n", 5, by_second_descending, "b,2\na,1\nc,1\n"},
      {"blank lines left out", "b\n \n\r\na\r\n", 5, by_first, "a\nb\n"},
      {"only the preview lines", "c\nb\na\n", 2, by_first, "b\nc\n"},
      {"quotes keep a delimiter", "\"b,a\",1\n\"a,b\",2\n", 5, by_first, "\"a,b\",2\n\"b,a\",1\n"},
      {"a closing delimiter stays", "b,\na,\n", 5, by_first, "a,\nb,\n"},
      {"only blank lines", "\n \n", 5, by_first, "\n \n"},
      {"binary",
       "b\n\x01"
       "a\n",
       5, by_first,
       "b\n\x01"
       "a\n"},
  };
  RecordingReporter messages;
  const ScopedReporter scope(messages);
  for (const auto& c : cases) {
    EXPECT_EQ(SortedPreviewText(c.text, ',', c.lines, c.keys), c.sorted) << c.name;
  }
  EXPECT_TRUE(messages.texts().empty());
}

class PreviewGridTest : public ::testing::Test {
 protected:
  static constexpr std::int32_t kLines = 5;

  PreviewGridTest() { EXPECT_TRUE(PrepareGrid(grid_, kLines)); }

  // The texts of one row, from column 0.
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> texts;
    for (int column = 0; column < grid_.GetColumnCount(); ++column) {
      texts.push_back(grid_.GetItemText(row, column));
    }
    return texts;
  }

  CGridCtrl grid_;
};

using Texts = std::vector<std::string>;

TEST_F(PreviewGridTest, PreparingSetsUpCellsAndHeaders) {
  EXPECT_EQ(grid_.selectionBehavior(), QAbstractItemView::SelectItems);
  EXPECT_TRUE(grid_.dragEnabled());
  EXPECT_EQ(grid_.GetRowCount(), kLines + 1);
  EXPECT_EQ(grid_.GetFixedRowCount(), 1);
  EXPECT_EQ(grid_.GetFixedColumnCount(), 1);
}

TEST_F(PreviewGridTest, FillsEveryRowNumberAndOnlyTheLinesOfTheText) {
  EXPECT_EQ(FillPreviewGrid(grid_, "a,b,c\n\"1,2\",3\r\nx\n", ',', 3, '"', kLines), 1);
  EXPECT_EQ(grid_.GetColumnCount(), 4);
  EXPECT_EQ(Row(0), (Texts{"", "A", "B", "C"}));
  EXPECT_EQ(Row(1), (Texts{"01", "a", "b", "c"}));
  EXPECT_EQ(Row(2), (Texts{"02", "\"1,2\"", "3", ""}));
  EXPECT_EQ(Row(3), (Texts{"03", "x", "", ""}));
  EXPECT_EQ(Row(4), (Texts{"04", "", "", ""}));
  EXPECT_EQ(Row(5), (Texts{"05", "", "", ""}));
  EXPECT_EQ(grid_.GetItemFormat(0, 1), kDtWordBreak);
  const unsigned cell = kDtRight | kDtVCenter | kDtSingleLine | kDtEndEllipsis;
  EXPECT_EQ(grid_.GetItemFormat(5, 0), cell);
  EXPECT_EQ(grid_.GetItemFormat(1, 1), cell);
}

TEST_F(PreviewGridTest, ASecondFillLeavesNothingOfTheFirst) {
  FillPreviewGrid(grid_, "a,b,c\nd,e,f\n", ',', 3, '"', kLines);
  FillPreviewGrid(grid_, "x,y\n", ',', 3, '"', kLines);
  EXPECT_EQ(Row(1), (Texts{"01", "x", "y", ""}));
  EXPECT_EQ(Row(2), (Texts{"02", "", "", ""}));
  FillPreviewGrid(grid_, "a,b,c\n", ';', 1, '"', kLines);
  EXPECT_EQ(grid_.GetColumnCount(), 2);
  EXPECT_EQ(Row(0), (Texts{"", "A"}));
  EXPECT_EQ(Row(1), (Texts{"01", "a,b,c"}));
}

// Before a preview and without one, as over a file with no line, the grid
// shows its header row and its line numbers.
TEST_F(PreviewGridTest, WithoutAPreviewTheHeadersStay) {
  for (const bool filled : {false, true}) {
    if (filled) FillPreviewGrid(grid_, "", ',', 0, '"', kLines);
    EXPECT_EQ(Row(0), (Texts{"", "A"})) << filled;
    EXPECT_EQ(Row(1), (Texts{"01", ""})) << filled;
    EXPECT_EQ(Row(5), (Texts{"05", ""})) << filled;
    EXPECT_GT(grid_.horizontalHeader()->sizeHint().height(), 0) << filled;
    EXPECT_GT(grid_.verticalHeader()->sizeHint().width(), 0) << filled;
  }
}

TEST_F(PreviewGridTest, OnlyTheNormalCellsAreLightYellow) {
  FillPreviewGrid(grid_, "a,b\n", ',', 2, '"', kLines);
  grid_.resize(600, 400);
  const QImage image = grid_.grab().toImage();
  const QPoint viewport = grid_.viewport()->geometry().topLeft();
  auto colour_at = [&](QPoint point) {
    return image.pixelColor(viewport + point).name().toStdString();
  };
  const std::string light_yellow = QColor(255, 255, 224).name().toStdString();
  // An empty cell of the last row, past the text's one line.
  EXPECT_EQ(colour_at(grid_.visualRect(grid_.model()->index(kLines - 1, 1)).center()),
            light_yellow);
  EXPECT_EQ(colour_at(grid_.visualRect(grid_.model()->index(0, 0)).center()), light_yellow);
  // Beyond the last row and column.
  EXPECT_NE(colour_at(grid_.viewport()->rect().bottomRight() - QPoint(4, 4)), light_yellow);
}

TEST_F(PreviewGridTest, ColumnsAreSizedToTheirContents) {
  FillPreviewGrid(grid_, "a,a much longer text than the header\n", ',', 2, '"', kLines);
  const QFontMetrics metrics(grid_.font());
  EXPECT_GE(grid_.columnWidth(1), metrics.horizontalAdvance("a much longer text than the header"));
  EXPECT_LT(grid_.columnWidth(0), grid_.columnWidth(1));
}

}  // namespace
}  // namespace qm
