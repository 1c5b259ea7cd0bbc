#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>

#include "engine/sort_job.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "tests/support/step_counter.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::StepCounter;
using test::TempDir;
using test::WriteFile;

constexpr std::uint32_t kLargeBuffer = 1000000;

// Runs jobs with the temporary folder pointed at a folder of the test, so
// that leftovers can be seen.
class ExternalSortTest : public ::testing::Test {
 protected:
  ExternalSortTest() : scope_(reporter_) {
    CreateFolder(temp());
    const char* previous = ::getenv("TMPDIR");
    previous_tmpdir_ = previous ? previous : "";
    ::setenv("TMPDIR", temp().c_str(), 1);
    job_.set_delimiter(',');
  }
  ~ExternalSortTest() override {
    if (previous_tmpdir_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", previous_tmpdir_.c_str(), 1);
    }
  }

  std::string temp() const { return dir_ / "tmp"; }
  std::string input() const { return dir_ / "in.csv"; }
  std::string output() const { return dir_ / "out.csv"; }

  bool Run(const std::string& content, const std::string& format, std::uint32_t buffer,
           Progress* progress = nullptr) {
    WriteFile(input(), content);
    return job_.ProcessFile(input(), output(), buffer, format, progress);
  }
  // The output of `content` sorted in memory and through runs of `buffer`.
  std::pair<std::string, std::string> BothWays(const std::string& content,
                                               const std::string& format, std::uint32_t buffer) {
    EXPECT_TRUE(Run(content, format, kLargeBuffer));
    const std::string in_memory = ReadFile(output());
    EXPECT_TRUE(Run(content, format, buffer));
    return {in_memory, ReadFile(output())};
  }

  TempDir dir_;
  std::string previous_tmpdir_;
  RecordingReporter reporter_;
  ScopedReporter scope_;
  SortJob job_;
};

std::string RandomLines(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  for (int i = 0; i < count; ++i) {
    // Unique first column; the second repeats, so keys of two columns are unique too.
    text += std::to_string(i * 7919 % count) + ",w" + std::to_string(random() % 50) + ",\"q," +
            std::string(random() % 20, 'x') + "\"\r\n";
  }
  return text;
}

// The merges of these 150 KB are cut into stretches of at least 64 KB;
// with threads the stretches are merged side by side.
TEST_F(ExternalSortTest, GivesTheSameOutputAsTheInMemorySort) {
  const std::string content = RandomLines(6000, 1);
  for (const char* keys : {"1", "2D;1D", "3;1", "1DN", "2T;1N"}) {
    job_.ParseSortFormat(keys);
    for (const unsigned threads : {1u, 4u}) {
      job_.set_threads(threads);
      for (std::uint32_t buffer : {100u, 2000u, 40000u}) {  // hundreds down to a few chunks
        const auto [in_memory, external] = BothWays(content, "<<2>>|<<1W-6F0>>|<<3>>", buffer);
        EXPECT_EQ(external, in_memory) << keys << ", " << threads << " threads, buffer " << buffer;
      }
    }
  }
  EXPECT_TRUE(reporter_.messages().empty());
  EXPECT_EQ(ListFolder(temp()), "");
}

// About 2.5 MB through 9 runs, or 84 whose first 64 are combined before
// the last merge: the merges' stretches grow past their least, so that
// each takes a fair share of every run.
TEST_F(ExternalSortTest, MergesManyRunsInStretchesLargerThanTheLeast) {
  const std::string content = RandomLines(100000, 5);
  job_.ParseSortFormat("2;1D");
  ASSERT_TRUE(Run(content, "<<1>>,<<2>>", static_cast<std::uint32_t>(content.size() + 1)));
  const std::string in_memory = ReadFile(output());
  for (const unsigned threads : {1u, 4u}) {
    job_.set_threads(threads);
    for (const std::uint32_t buffer : {300000u, 30000u}) {
      ASSERT_TRUE(Run(content, "<<1>>,<<2>>", buffer));
      EXPECT_EQ(ReadFile(output()), in_memory) << threads << " threads, buffer " << buffer;
    }
  }
  EXPECT_EQ(ListFolder(temp()), "");
}

TEST_F(ExternalSortTest, EqualKeysComeLaterChunkFirst) {
  // One six-byte line per chunk, 100 chunks: merges on two levels.
  std::string content;
  for (int i = 100; i < 200; ++i) content += "k," + std::to_string(i) + "\n";
  job_.ParseSortFormat("1");
  std::string expected;
  for (int i = 199; i >= 100; --i) expected += std::to_string(i) + " \n";
  for (const unsigned threads : {1u, 4u}) {
    job_.set_threads(threads);
    ASSERT_TRUE(Run(content, "<<2>> ", 6));
    EXPECT_EQ(ReadFile(output()), expected) << threads << " threads";
  }
  // Equal lines keep their order inside a chunk.
  ASSERT_TRUE(Run("k,2\nk,3\nk,1\nk,4\nk,5\nk,6\n", "<<2>> ", 12));
  EXPECT_EQ(ReadFile(output()), "4 \n5 \n6 \n2 \n3 \n1 \n");

  // Without sorting the chunks keep the order of the file.
  job_.ParseSortFormat("");
  ASSERT_TRUE(Run(content, "<<2>> ", 6));
  expected.clear();
  for (int i = 100; i < 200; ++i) expected += std::to_string(i) + " \n";
  EXPECT_EQ(ReadFile(output()), expected);
}

TEST_F(ExternalSortTest, ABoundaryBetweenCarriageReturnAndLineFeedChangesNothing) {
  job_.ParseSortFormat("1");
  // The first chunk ends with a carriage return; the second begins with its
  // line feed and holds nothing else, the third begins with a line feed too.
  ASSERT_TRUE(Run("b\r\na\r\n", "<<1>>", 5));
  EXPECT_EQ(ReadFile(output()), "a\r\nb\r\n");
  ASSERT_TRUE(Run("b\r\nc\r\na\r\n", "<<1>>", 5));
  EXPECT_EQ(ReadFile(output()), "a\r\nb\r\nc\r\n");
  // The first line end is that carriage return: its line feed decides.
  ASSERT_TRUE(Run("abc\r\nd\r\n", "<<1>>", 4));
  EXPECT_EQ(ReadFile(output()), "abc\r\nd\r\n");
  EXPECT_TRUE(reporter_.messages().empty());
}

TEST_F(ExternalSortTest, AChunkOfOnlyEmptyLinesContributesNothing) {
  job_.ParseSortFormat("1");
  ASSERT_TRUE(Run("b\n" + std::string(50, '\n') + " \t \n" + "a\n", "<<1>>", 8));
  EXPECT_EQ(ReadFile(output()), "a\nb\n");
  // Only blank lines at all: refused like in memory.
  EXPECT_FALSE(Run("\n\n\n\n\n\n\n\n\n\n", "<<1>>", 4));
  EXPECT_EQ(reporter_.texts(),
            std::vector<std::string>{
                "\"" + input() + "\" holds nothing but blank lines; there is nothing to sort."});
  // Nothing but blank lines after the lines to skip.
  reporter_.Clear();
  job_.set_lines_to_skip(1);
  EXPECT_FALSE(Run("head\n\n \n\n\n", "<<1>>", 8));
  EXPECT_EQ(
      reporter_.texts(),
      std::vector<std::string>{"\"" + input() + "\" has no line left after the 1 line to skip."});
}

TEST_F(ExternalSortTest, FilesWithLoneCarriageReturnsSortToo) {
  job_.ParseSortFormat("1D");
  ASSERT_TRUE(Run("a\rc\rb\rd\r", "<<1>>", 4));
  EXPECT_EQ(ReadFile(output()), "d\rc\rb\ra\r");
}

TEST_F(ExternalSortTest, EmptyLastColumnsSurviveTheRuns) {
  job_.ParseSortFormat("1");
  const auto [in_memory, external] = BothWays("b,,\nc,\na,x,\n,\n", "[<<2W3F*>>][<<3W2F->>]", 6);
  EXPECT_EQ(in_memory, "[][]\n[x**][]\n[***][]\n[][]\n");
  EXPECT_EQ(external, in_memory);
}

// On several threads the chunks are sorted side by side, and the refusal
// comes from the thread that reads them.
TEST_F(ExternalSortTest, BinaryDataInALaterChunkFailsTheWholeFile) {
  for (const unsigned threads : {1u, 4u}) {
    job_.set_threads(threads);
    reporter_.Clear();
    WriteFile(output(), "earlier\n");
    EXPECT_FALSE(Run("c\nb\na\nd\ne\x07\nf\n", "<<1>>", 4)) << threads;
    EXPECT_EQ(reporter_.texts(),
              std::vector<std::string>{"Cannot process binary files: \"" + input() + "\""});
    EXPECT_EQ(ReadFile(output()), "earlier\n");
    EXPECT_EQ(ListFolder(temp()), "");
    EXPECT_EQ(ListFolder(dir_.path()), "in.csv out.csv tmp");
  }
}

TEST_F(ExternalSortTest, LinesLongerThanTheBuffer) {
  const auto longer = [&](int bytes) {
    return std::vector<std::string>{"A line of \"" + input() + "\" is longer than the buffer of " +
                                    std::to_string(bytes) + " bytes; the file was not sorted."};
  };
  // In the first chunk and in a later one, the file fails, saying so.
  for (const char* content : {"abcdefgh\nb\n", "a\nb\nabcdefgh\nc\n"}) {
    reporter_.Clear();
    EXPECT_FALSE(Run(content, "<<1>>", 4)) << content;
    EXPECT_EQ(reporter_.texts(), longer(4)) << content;
    EXPECT_FALSE(PathExists(output()));
    EXPECT_EQ(ListFolder(temp()), "");
  }
  // A buffer of zero bytes holds no line.
  reporter_.Clear();
  EXPECT_FALSE(Run("a\n", "<<1>>", 0));
  EXPECT_EQ(reporter_.texts(), longer(0));
  // The lines to skip keep their room in the buffer.
  const auto longer_than_left = [&](const std::string& left, const std::string& skip) {
    return std::vector<std::string>{"A line of \"" + input() + "\" is longer than the " + left +
                                    " left in the buffer of 3 bytes after the " + skip +
                                    " to skip; the file was not sorted."};
  };
  const struct {
    std::int32_t skip;
    const char* content;
    std::vector<std::string> message;
  } skipping[] = {
      {1, "a\nlong line\n", longer_than_left("1 byte", "1 line")},
      {2, "\n\nlong line\n", longer_than_left("1 byte", "2 lines")},
      {1, "\nlong line\n", longer_than_left("2 bytes", "1 line")},
  };
  for (const auto& c : skipping) {
    reporter_.Clear();
    job_.set_lines_to_skip(c.skip);
    EXPECT_FALSE(Run(c.content, "<<1>>", 3)) << c.content;
    EXPECT_EQ(reporter_.texts(), c.message) << c.content;
  }
}

TEST_F(ExternalSortTest, ALastLineWithoutLineEndMayFillTheLastChunk) {
  job_.ParseSortFormat("1");
  ASSERT_TRUE(Run("b\na\nccc", "<<1>>", 3));
  EXPECT_EQ(ReadFile(output()), "a\nb\nccc\n");
  EXPECT_TRUE(reporter_.messages().empty());
}

TEST_F(ExternalSortTest, DeletesDuplicatesAcrossChunksButNotAcrossFiles) {
  job_.ParseSortFormat("1");
  job_.set_delete_duplicates(1);
  ASSERT_TRUE(Run("a,1\nb,2\na,3\nb,4\na,5\n", "<<1>>", 4));
  EXPECT_EQ(ReadFile(output()), "a\nb\n");
  // Runs of equal output lines cross the stretches that merge side by side.
  job_.ParseSortFormat("2");
  for (const unsigned threads : {1u, 4u}) {
    job_.set_threads(threads);
    const auto [in_memory, external] = BothWays(RandomLines(4000, 4), "<<2>>", 300);
    EXPECT_EQ(external, in_memory) << threads << " threads";
  }
  job_.set_threads(1);
  job_.ParseSortFormat("1");
  // The next file's first line equals the last line written for the one before.
  ASSERT_TRUE(Run("b,1\nc,2\nb,3\n", "<<1>>", 4));
  EXPECT_EQ(ReadFile(output()), "b\nc\n");
}

TEST_F(ExternalSortTest, SkipsLinesAndStepsProgressOverTheWholeFile) {
  job_.ParseSortFormat("1");
  job_.set_lines_to_skip(1);
  const std::string content = "head\n" + RandomLines(500, 2);
  StepCounter steps;
  ASSERT_TRUE(Run(content, "<<1>>", 1000, &steps));
  EXPECT_EQ(steps.total, content.size());
  EXPECT_EQ(ReadFile(output()).find("head"), std::string::npos);
  // The next file, in memory, has its first line dropped as well.
  ASSERT_TRUE(Run("head\nz\ny\n", "<<1>>", kLargeBuffer));
  EXPECT_EQ(ReadFile(output()), "y\nz\n");
}

TEST_F(ExternalSortTest, RewritesAFileInPlace) {
  job_.ParseSortFormat("1");
  const std::string content = RandomLines(300, 3);
  WriteFile(input(), content);
  ASSERT_TRUE(job_.ProcessFile(input(), input(), 500, "<<1>>,<<2>>,<<3>>", nullptr));
  const std::string sorted = ReadFile(input());
  EXPECT_EQ(sorted.size(), content.size());
  EXPECT_EQ(sorted.substr(0, 3), "0,w");
  EXPECT_EQ(ListFolder(dir_.path()), "in.csv tmp");
}

// Records of a key and a quoted field that holds line breaks, CR LF and
// lone LF, each ended by CR LF outside the quotes; by their unique keys.
std::map<int, std::string> RandomRecords(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::map<int, std::string> records;
  for (int i = 0; i < count; ++i) {
    std::string field(random() % 30, 'x');
    for (unsigned breaks = random() % 4; breaks-- > 0;) {
      field.insert(random() % (field.size() + 1), random() % 2 ? "\r\n" : "\n");
    }
    const int key = i * 7919 % count;
    records[key] = std::to_string(key) + ",\"" + field + "y\"\r\n";
  }
  return records;
}

TEST_F(ExternalSortTest, RecordsAcrossLineBreaksComeOutWholeInMemoryAndThroughRuns) {
  job_.set_quoted_line_breaks(1);
  job_.ParseSortFormat("1");
  const std::map<int, std::string> records = RandomRecords(500, 4);
  std::string content;
  for (int i = 0; i < 500; ++i) content += records.at(i * 13 % 500);
  std::string sorted;
  for (const auto& [key, record] : records) sorted += record;
  // From records several to a chunk down to chunks that hardly hold one.
  for (const unsigned threads : {1u, 3u}) {
    job_.set_threads(threads);
    for (const std::uint32_t buffer : {45u, 200u, 5000u}) {
      const auto [in_memory, external] = BothWays(content, "<<1>>,<<2>>", buffer);
      EXPECT_EQ(in_memory, sorted);
      EXPECT_EQ(external, sorted) << buffer << " bytes, " << threads << " threads";
    }
  }
  EXPECT_TRUE(reporter_.messages().empty()) << testing::PrintToString(reporter_.texts());
  EXPECT_EQ(ListFolder(temp()), "");
}

// A record of 10 bytes: a buffer that holds it, one byte more, and one
// byte less; a later chunk that cannot hold its record; a chunk that ends
// between the carriage return and the line feed of a line break inside
// quotes, cut back to the record before.
TEST_F(ExternalSortTest, ARecordLongerThanTheBufferFailsTheFileNamingItsLine) {
  job_.set_quoted_line_breaks(1);
  job_.ParseSortFormat("1");
  const std::string longer = "The record of \"" + input() + "\" whose quote opens on line ";
  const struct {
    const char* content;
    std::uint32_t buffer;
    std::string written;  // empty: refused with `message`
    std::string message;
  } cases[] = {
      {"b,\"1\n2\n3\"\na,\"4\"\n", 10, "a,\"4\"\nb,\"1\n2\n3\"\n", ""},
      {"b,\"1\n2\n3\"\na,\"4\"\n", 11, "a,\"4\"\nb,\"1\n2\n3\"\n", ""},
      {"b,\"1\n2\n3\"\na,\"4\"\n", 9, "",
       longer + "1 is longer than the buffer of 9 bytes; the file was not sorted."},
      {"a,\"4\"\nb,\"1\n2\n3\"\n", 8, "",
       longer + "2 is longer than the buffer of 8 bytes; the file was not sorted."},
      {"zzz,0\r\na,\"1\r\n2\"\r\n", 12, "a,\"1\r\n2\"\r\nzzz,0\r\n", ""},
  };
  for (const auto& c : cases) {
    reporter_.Clear();
    std::remove(output().c_str());
    EXPECT_EQ(Run(c.content, "<<1>>,<<2>>", c.buffer), c.message.empty()) << c.content;
    EXPECT_EQ(reporter_.texts(),
              c.message.empty() ? std::vector<std::string>{} : std::vector{c.message})
        << c.content;
    EXPECT_EQ(PathExists(output()) ? ReadFile(output()) : "", c.written) << c.content;
  }
  EXPECT_EQ(ListFolder(temp()), "");
}

// The line counts the lines to skip, and a carriage return and line feed
// as one line break; in memory, and in the last chunk of a file read in
// several.
TEST_F(ExternalSortTest, AQuoteLeftOpenFailsTheFileNamingTheLineItOpenedOn) {
  job_.set_quoted_line_breaks(1);
  const struct {
    std::int32_t skip;
    const char* content;
    std::uint32_t buffer;
    int line;
  } cases[] = {
      {0, "a\n\"b\nc\n", kLargeBuffer, 2},
      {1, "h\r\na\r\nb,\"c\"\"d\r\ne\r\n", kLargeBuffer, 3},
      {0, "x,\"1\n2\",\"3\"\ny,\"4\"\"\n", kLargeBuffer, 3},
      {0, "a\nb\nc\n\"d\ne\n", 6, 4},
      {1, "h\na\nb\n\"d\ne\n", 8, 4},
  };
  for (const auto& c : cases) {
    reporter_.Clear();
    job_.set_lines_to_skip(c.skip);
    EXPECT_FALSE(Run(c.content, "<<1>>", c.buffer)) << c.content;
    EXPECT_EQ(reporter_.texts(),
              std::vector<std::string>{"The quote opened on line " + std::to_string(c.line) +
                                       " of \"" + input() +
                                       "\" is still open at the end of the file; the file was "
                                       "not sorted."})
        << c.content;
    EXPECT_FALSE(PathExists(output()));
  }
  EXPECT_EQ(ListFolder(temp()), "");
}

TEST_F(ExternalSortTest, AMissingTemporaryFolderIsReported) {
  ::setenv("TMPDIR", (dir_ / "missing").c_str(), 1);
  EXPECT_FALSE(Run("b\na\nc\n", "<<1>>", 4));
  EXPECT_EQ(reporter_.messages().size(), 1u);
  EXPECT_FALSE(PathExists(output()));
}

}  // namespace
}  // namespace qm
