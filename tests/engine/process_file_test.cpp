/*
 * Runs SortJob::ProcessFile on real files in a temporary folder and checks the bytes written, the
 * messages reported and what is left in the folders. The fixture joins one job to a recording
 * reporter; Run writes the input and processes it, and the test reads the output back. Many tests
 * repeat a case with a buffer smaller than the file, and some on several threads, since each path
 * must give the same bytes. Settings stay on the job from one run to the next within a test, so a
 * case that needs another setting has to make it first. Two tests at the end call
 * CreateOutputFolders directly.
 */
#include "engine/sort_job.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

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

// Longer than each input that is run with it, so those files fit in memory; a test that wants
// sorting through runs passes a smaller buffer.
constexpr std::uint32_t kBuffer = 1000000;

class ProcessFileTest : public ::testing::Test {
 protected:
  ProcessFileTest() : scope_(reporter_) { job_.set_delimiter(','); }

  // Writes `content` as the input and processes it into out/out.csv.
  bool Run(const std::string& content, const OutputFormat& output_format,
           std::uint32_t buffer = kBuffer) {
    WriteFile(input(), content);
    return job_.ProcessFile(input(), output(), buffer, output_format, nullptr);
  }
  std::string input() const { return dir_ / "in.csv"; }
  // The folder "out" does not exist when a test starts, so a successful run also shows that the
  // job creates it.
  std::string output() const { return dir_ / "out/out.csv"; }

  TempDir dir_;
  // Must stay declared before scope_, which is built from it: members are built in this order and
  // destroyed in reverse, so the reporter is there for the whole life of the scope.
  RecordingReporter reporter_;
  ScopedReporter scope_;
  SortJob job_;
};

TEST_F(ProcessFileTest, SortsByKeysAndRebuildsTheLines) {
  job_.ParseSortFormat("2D;1");
  // Column 2 descending puts the text x before the numbers, and 10 before 9 because they compare
  // as numbers. The two lines with 10 are then ordered by column 1, and the blank line is dropped.
  ASSERT_TRUE(Run("b,10\r\na,9\r\nc,10\r\n\r\nd,x\r\n", "<<2>>;<<1>>"));
  EXPECT_EQ(ReadFile(output()), "x;d\r\n10;b\r\n10;c\r\n9;a\r\n");
  EXPECT_TRUE(reporter_.messages().empty());
}

TEST_F(ProcessFileTest, SortsByTheKindOfComparisonOfEachKey) {
  const std::string content =
      "0.9\n\"24.2\"\n0.13\n\"8.4\"\n-1.5e3\nNA\n 7 \n0A00\n00FF\n0100\n0900\n";
  // Without a letter the digits after a point compare as a number of their own, so 0.9 comes
  // before 0.13. N goes by value, with quotes and blanks around a number ignored and texts that
  // are no numbers first; DN is its exact reverse. T goes by character, so a leading blank or
  // quote decides.
  const struct {
    const char* format;
    const char* sorted;
  } cases[] = {
      {"1", " 7 |\"24.2\"|\"8.4\"|-1.5e3|0.9|0.13|0A00|00FF|0100|0900|NA|"},
      {"1N", "0A00|00FF|NA|-1.5e3|0.13|0.9| 7 |\"8.4\"|\"24.2\"|0100|0900|"},
      {"1DN", "0900|0100|\"24.2\"|\"8.4\"| 7 |0.9|0.13|-1.5e3|NA|00FF|0A00|"},
      {"1T", " 7 |\"24.2\"|\"8.4\"|-1.5e3|0.13|0.9|00FF|0100|0900|0A00|NA|"},
  };
  for (const auto& c : cases) {
    job_.ParseSortFormat(c.format);
    ASSERT_TRUE(Run(content, "<<1>>|")) << c.format;
    std::string sorted = ReadFile(output());
    // Taking out the line ends lets each expected order stand on one line; the '|' from the output
    // format still keeps the values apart.
    std::erase(sorted, '\n');
    EXPECT_EQ(sorted, c.sorted) << c.format;
  }
}

TEST_F(ProcessFileTest, WithoutSortingKeepsTheInputOrder) {
  // None of these tells the lines apart: column 0 is no column, and column 2 is missing from every
  // line. Lines that compare equal keep their input order.
  for (const char* format : {"", "0A;", "2;0"}) {
    job_.ParseSortFormat(format);
    ASSERT_TRUE(Run("c\nb\na\n", "<<1>>")) << format;
    EXPECT_EQ(ReadFile(output()), "c\nb\na\n") << format;
  }
}

TEST_F(ProcessFileTest, SkipsLeadingLines) {
  job_.ParseSortFormat("1");
  job_.set_lines_to_skip(2);
  ASSERT_TRUE(Run("header\r\nunits\r\nz\r\ny\r\n", "<<1>>"));
  EXPECT_EQ(ReadFile(output()), "y\r\nz\r\n");
}

// The lines skipped head the output, rebuilt through the output definition
// without its rewrites and apart from the sorted lines: in memory and
// through runs, on one thread and on several.
TEST_F(ProcessFileTest, KeptSkippedLinesHeadTheOutput) {
  // In the counter case x9 sorts first and becomes x10, and x5 then becomes x11. A count begun on
  // the skipped n7 would have given 8, 9 and 10 instead.
  const struct {
    std::int32_t skip;
    std::string sort;
    std::string content;
    OutputFormat format;
    std::string output;
  } cases[] = {
      // Reordered and filled, but not rewritten: the title keeps its text.
      {1, "1", "name,id\nb,2\na,1\n", "<<2W-3F0>>;<<1\t+[a-z]\t%1>\t>>",
       "0id;name\n001;A\n002;B\n"},
      // A counter steps on the data only.
      {1, "2", "n7,h\nx5,b\nx9,a\n", "<<1\t+[0-9]\t%1>\t>>", "n7\nx10\nx11\n"},
      // Neither sorted nor taken for duplicates, among themselves or of the data.
      {3, "1", "z\nz\na\nb\na\n", "<<1>>", "z\nz\na\na\nb\n"},
      // Split as the data: quotes keep a delimiter, a missing column gives nothing.
      {2, "1", "\"a,b\",c\ntitle\nb,2\na,1\n", "<<2>>|<<1>>", "c|\"a,b\"\n|title\n1|a\n2|b\n"},
      {2, "1", "title\n\nb,2\na,1\n", "<<2>>;<<1>>", ";title\n;\n1;a\n2;b\n"},
      // Whole lines as they were read; every line ends as the data's do.
      {1, "1", "\"x,y\",z,\nb,1\r\na,2\r\n", std::nullopt, "\"x,y\",z,\r\na,2\r\nb,1\r\n"},
  };
  job_.set_keep_skipped_lines(1);
  // Deleting duplicates is on for all cases, so that the two z lines at the head show that skipped
  // lines are exempt from it.
  job_.set_delete_duplicates(1);
  for (const auto& c : cases) {
    job_.set_lines_to_skip(c.skip);
    job_.ParseSortFormat(c.sort);
    for (const unsigned threads : {1u, 3u}) {
      job_.set_threads(threads);
      // One byte less than the content is enough to keep the file from fitting in memory.
      for (const auto buffer : {kBuffer, static_cast<std::uint32_t>(c.content.size() - 1)}) {
        ASSERT_TRUE(Run(c.content, c.format, buffer)) << c.content;
        EXPECT_EQ(ReadFile(output()), c.output)
            << c.content << ", " << threads << " threads, buffer " << buffer;
      }
    }
  }
  EXPECT_TRUE(reporter_.messages().empty());
}

TEST_F(ProcessFileTest, AnInPlaceRunKeepsTheSkippedLinesInTheFile) {
  job_.ParseSortFormat("1");
  job_.set_lines_to_skip(1);
  job_.set_keep_skipped_lines(1);
  // The file has 11 bytes, so a buffer of 8 takes it through runs while input and output are the
  // same path.
  for (const std::uint32_t buffer : {kBuffer, 8u}) {
    WriteFile(input(), "head\nc\nb\na\n");
    ASSERT_TRUE(job_.ProcessFile(input(), input(), buffer, "<<1>>", nullptr)) << buffer;
    EXPECT_EQ(ReadFile(input()), "head\na\nb\nc\n") << buffer;
  }
  // Nothing used on the way may stay beside the file.
  EXPECT_EQ(ListFolder(dir_.path()), "in.csv");
}

// The last merge hands the chunk's pages back; the kept lines before the
// chunk in the same buffer must stay.
TEST_F(ProcessFileTest, KeptLinesSurviveTheLastMergeOfABufferOfManyPages) {
  job_.ParseSortFormat("1");
  job_.set_lines_to_skip(2);
  job_.set_keep_skipped_lines(1);
  // The two kept lines take 8002 bytes of the 20000 in the buffer, and the 42000 bytes of data
  // cannot fit in the rest.
  const std::string head = std::string(3000, 'h') + "\n" + std::string(5000, 'k') + "\n";
  std::string lines;
  std::string sorted;
  // 7919 and 6000 have no common factor, so (i * 7919) % 6000 takes each value from 0 to 5999
  // once, in mixed order. The sorted file is therefore simply 100000 to 105999.
  for (int i = 0; i < 6000; ++i) lines += std::to_string(100000 + (i * 7919) % 6000) + "\n";
  for (int i = 0; i < 6000; ++i) sorted += std::to_string(100000 + i) + "\n";
  for (const unsigned threads : {1u, 3u}) {
    job_.set_threads(threads);
    ASSERT_TRUE(Run(head + lines, "<<1>>", 20000)) << threads;
    EXPECT_EQ(ReadFile(output()), head + sorted) << threads;
  }
}

TEST_F(ProcessFileTest, LinesToSkipThatLeaveNothingAreReported) {
  const std::string after = "\"" + (dir_ / "in.csv") + "\" has no line left after the ";
  struct Case {
    std::int32_t skip;
    std::string content;
    std::uint32_t buffer;
    std::string message;
  };
  // Blank lines do not count as something left: after "head" and "units" only such lines follow,
  // and the file is refused. The text with a zero byte is built with a length because a plain
  // literal would end at that byte. The two short buffers also check the singular and plural forms
  // of the message.
  const Case cases[] = {
      {3, "a\nb\nc", kBuffer, after + "3 lines to skip."},
      // Lone carriage returns are not counted as line ends here.
      {1, "a\rb\r", kBuffer, after + "1 line to skip."},
      {2, "head\nunits\n \n\n", kBuffer, after + "2 lines to skip."},
      {1, std::string("he\0ad\nb\n", 9), kBuffer,
       "Cannot process binary files: \"" + (dir_ / "in.csv") + "\""},
      {2, "a long first line\nb\nc\n", 10,
       "The 2 lines to skip of \"" + (dir_ / "in.csv") +
           "\" are longer than the buffer of 10 bytes."},
      {1, "a long first line\nb\n", 1,
       "The 1 line to skip of \"" + (dir_ / "in.csv") + "\" is longer than the buffer of 1 byte."},
  };
  // Keeping the lines skipped refuses the same files.
  for (const std::int32_t keep : {0, 1}) {
    job_.set_keep_skipped_lines(keep);
    for (const Case& c : cases) {
      // Messages pile up in the reporter, and the comparison below expects exactly one for this
      // case.
      reporter_.Clear();
      job_.set_lines_to_skip(c.skip);
      EXPECT_FALSE(Run(c.content, "<<1>>", c.buffer)) << c.content;
      EXPECT_EQ(reporter_.texts(), std::vector<std::string>{c.message}) << c.content;
      EXPECT_FALSE(PathExists(output()));
    }
  }
}

TEST_F(ProcessFileTest, DeletesAdjacentDuplicateOutputLines) {
  job_.ParseSortFormat("1");
  job_.set_delete_duplicates(1);
  // Output lines are compared, not input lines: "b,1" and "b,3" differ, but both write "b".
  ASSERT_TRUE(Run("b,1\na,2\nb,3\na,4\n", "<<1>>"));
  EXPECT_EQ(ReadFile(output()), "a\nb\n");

  // A key between two identical output lines keeps them apart.
  job_.ParseSortFormat("2");
  ASSERT_TRUE(Run("b,1\na,2\nb,3\n", "<<1>>"));
  EXPECT_EQ(ReadFile(output()), "b\na\nb\n");

  // An empty format makes every line the terminator alone.
  ASSERT_TRUE(Run("b\na\n", ""));
  EXPECT_EQ(ReadFile(output()), "\n");
  job_.set_delete_duplicates(0);
  ASSERT_TRUE(Run("b\na\n", ""));
  EXPECT_EQ(ReadFile(output()), "\n\n");
}

// Trailing delimiters and quotes included, in memory and through runs, on
// one thread and on several.
TEST_F(ProcessFileTest, WithoutAnOutputFormatWritesEveryLineAsItWasRead) {
  // The line "," has an empty first column and so sorts first. The second "b,2," is a duplicate as
  // a whole line, trailing delimiter included. At 33 bytes the input is too long for the buffer of
  // 20.
  job_.ParseSortFormat("1");
  job_.set_delete_duplicates(1);
  for (const unsigned threads : {1u, 3u}) {
    job_.set_threads(threads);
    for (const std::uint32_t buffer : {kBuffer, 20u}) {
      ASSERT_TRUE(Run("b,2,\r\na,1,x,\"y,z\"\r\nc,,\r\nb,2,\r\n,\r\n", std::nullopt, buffer));
      EXPECT_EQ(ReadFile(output()), ",\r\na,1,x,\"y,z\"\r\nb,2,\r\nc,,\r\n")
          << threads << " threads, buffer " << buffer;
    }
  }
  EXPECT_TRUE(reporter_.messages().empty());
}

TEST_F(ProcessFileTest, NotesWideLinesAndRecordsSplitAtLineBreaksInQuotes) {
  job_.ParseSortFormat("1");
  // With two columns written, only "b,2,x,y" is wide, with four; the delimiter that ends "d,5,"
  // does not make a third column. The quoted line break splits one record into two lines, which
  // count as one open quote. The buffer of 12 shows that the notes add up the same when the file
  // is read in parts.
  job_.set_columns_written(2);
  for (const std::uint32_t buffer : {kBuffer, 12u}) {
    ASSERT_TRUE(Run("a,1\nb,2,x,y\nc,\"3\n4\",z\nd,5,\n", "<<1>>,<<2>>", buffer));
    EXPECT_EQ(job_.notes().wide_lines, 1u) << buffer;
    EXPECT_EQ(job_.notes().widest, 4u) << buffer;
    EXPECT_EQ(job_.notes().open_quote_lines, 1u) << buffer;
  }
  ASSERT_TRUE(Run("a,1\n", "<<1>>,<<2>>"));  // each file has its own notes
  EXPECT_EQ(job_.notes().wide_lines, 0u);
  EXPECT_EQ(job_.notes().open_quote_lines, 0u);
}

// Sorted by column 2, x9 comes first and sets the count: 9 becomes 10, and the next lines get 11
// and 12 whatever digits they had. The second run with the same buffer would go on from 12 if the
// counter were not set back between files.
TEST_F(ProcessFileTest, CountersRunInOutputOrderAndStartAgainWithEachFile) {
  job_.ParseSortFormat("2");
  const PatternEngine* first_compiled = nullptr;
  for (std::uint32_t buffer : {kBuffer, kBuffer, 12u}) {
    ASSERT_TRUE(Run("x5,b\nx9,a\nx1,c\n", "<<1\t+[0-9]\t%1>\t>>", buffer)) << buffer;
    EXPECT_EQ(ReadFile(output()), "x10\nx11\nx12\n") << buffer;
    // Compiled for the first file only: the counters start again without it.
    const PatternEngine* compiled = std::as_const(job_).output_items().front()->compiled();
    // The first run records the compiled search, and the later runs must still hold the same
    // object.
    if (first_compiled == nullptr) first_compiled = compiled;
    EXPECT_EQ(compiled, first_compiled) << buffer;
  }
  // "%1<" counts down, so x5 becomes x4; reusing the search compiled for the other format would
  // have counted up.
  ASSERT_TRUE(Run("x5,b\n", "<<1\t+[0-9]\t%1<\t>>"));  // another format is compiled anew
  EXPECT_EQ(ReadFile(output()), "x4\n");
}

TEST_F(ProcessFileTest, RefusesEmptyAndBinaryFilesAndKeepsAnEarlierOutput) {
  // This output has to survive each refusal below, in content and as the only file in its folder,
  // so a refused run may neither empty it nor leave a partial file beside it.
  ASSERT_TRUE(Run("earlier\n", "<<1>>"));
  const std::string name = "\"" + input() + "\"";
  const std::pair<std::string, std::string> cases[] = {
      {"", name + " is empty; there is nothing to sort."},
      {"a\nb\x01\n", "Cannot process binary files: " + name},
      {"\n\n", name + " holds nothing but blank lines; there is nothing to sort."},
  };
  for (const auto& [content, message] : cases) {
    reporter_.Clear();
    EXPECT_FALSE(Run(content, "<<1>>"));
    EXPECT_EQ(reporter_.texts(), std::vector<std::string>{message});
    EXPECT_EQ(ReadFile(output()), "earlier\n");
    EXPECT_EQ(ListFolder(dir_ / "out"), "out.csv");
  }
}

TEST_F(ProcessFileTest, AMissingInputIsReportedByName) {
  EXPECT_FALSE(job_.ProcessFile(dir_ / "none.csv", output(), kBuffer, "<<1>>", nullptr));
  EXPECT_EQ(reporter_.texts(),
            std::vector<std::string>{"\"" + (dir_ / "none.csv") + "\" was not found."});
}

TEST_F(ProcessFileTest, AnOutputThatCannotBeWrittenIsReportedByItsCauseAndLeavesNothing) {
  WriteFile(dir_ / "blocker", "a file where a folder should be");
  WriteFile(input(), "a\n");
  ASSERT_TRUE(CreateFolder(dir_ / "taken"));
  const std::pair<std::string, std::string> cases[] = {
      // A folder that cannot be made, and one that is a file already.
      {"blocker/sub/out.csv", " is not a valid path: a part of it is a file, not a folder."},
      {"blocker/out.csv", " is not a valid path: a part of it is a file, not a folder."},
      // A folder of the output's name is not replaced.
      {"taken", " is a folder, not a file."},
  };
  for (const auto& [output, cause] : cases) {
    reporter_.Clear();
    EXPECT_FALSE(job_.ProcessFile(input(), dir_ / output, kBuffer, "<<1>>", nullptr)) << output;
    // The message names the output path that was asked for, not the file "blocker" that stands in
    // the way.
    EXPECT_EQ(reporter_.texts(), std::vector<std::string>{"\"" + (dir_ / output) + "\"" + cause});
  }
  EXPECT_EQ(ListFolder(dir_.path()), "blocker in.csv taken");
  EXPECT_EQ(ListFolder(dir_ / "taken"), "");
}

TEST_F(ProcessFileTest, InputsThatAreNotRegularFilesAreRefusedWithoutWaiting) {
  // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
  // here. A job that simply opened its input would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo(input().c_str(), 0600), 0);
  EXPECT_FALSE(job_.ProcessFile(input(), output(), kBuffer, "<<1>>", nullptr));
  EXPECT_EQ(reporter_.texts(),
            std::vector<std::string>{"\"" + input() + "\" is not a regular file."});
}

TEST_F(ProcessFileTest, AFullDiskWhileWritingKeepsTheEarlierOutput) {
  job_.ParseSortFormat("1");
  WriteFile(input(), std::string(20000, 'x') + "\n" + std::string(20000, 'y') + "\n");
  ASSERT_TRUE(CreateFolder(dir_ / "out"));
  WriteFile(output(), "earlier\n");
  // In a child whose files may not grow past 10000 bytes.
  const pid_t child = fork();
  // Going past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored the write fails with an error instead, which is the failure the job has to handle. The
  // 40002 bytes of output are well past the limit of 10000.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{10000, 10000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RecordingReporter reporter;
    ScopedReporter scope(reporter);
    const bool written = job_.ProcessFile(input(), output(), kBuffer, "<<1>>", nullptr);
    const bool named = reporter.messages().size() == 1 &&
                       reporter.messages()[0].text.find(output()) != std::string::npos;
    // Checks that fail in the child would not reach the parent's test result, so the outcome
    // travels as the exit status. _exit also skips destructors and exit handlers, which belong to
    // the parent's run.
    _exit(!written && named ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WIFEXITED comes first because the exit status means something only if the child ended by
  // itself and not by a signal.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(output()), "earlier\n");
  EXPECT_EQ(ListFolder(dir_ / "out"), "out.csv");
}

TEST_F(ProcessFileTest, RewritesAFileInPlace) {
  job_.ParseSortFormat("1");
  WriteFile(input(), "b\nc\na\n");
  ASSERT_TRUE(job_.ProcessFile(input(), input(), kBuffer, "<<1>>", nullptr));
  EXPECT_EQ(ReadFile(input()), "a\nb\nc\n");
  EXPECT_EQ(ListFolder(dir_.path()), "in.csv");
}

TEST_F(ProcessFileTest, AFileAsLongAsTheBufferIsSortedInMemory) {
  job_.ParseSortFormat("1");
  const std::string content = "b\na\n";
  // The border case: four bytes of content in a buffer of exactly four.
  ASSERT_TRUE(Run(content, "<<1>>", static_cast<std::uint32_t>(content.size())));
  EXPECT_EQ(ReadFile(output()), "a\nb\n");
}

TEST_F(ProcessFileTest, StepsProgressOverTheWholeFile) {
  job_.set_lines_to_skip(1);
  WriteFile(input(), "head\nb\na\n");
  StepCounter steps;
  ASSERT_TRUE(job_.ProcessFile(input(), output(), kBuffer, "<<1>>", &steps));
  // All nine bytes count, the five of the skipped line "head" included.
  EXPECT_EQ(steps.total, 9u);
}

TEST_F(ProcessFileTest, SendsNoStepsOnceTheDisplayIsClosed) {
  // Closed by the user during its first step.
  class ClosingDisplay : public Progress {
   public:
    void Step(std::uint64_t bytes) override {
      total += bytes;
      open = false;
    }
    bool IsOpen() const override { return open; }
    std::uint64_t total = 0;
    bool open = true;
  };
  WriteFile(input(), "head\nb\na\n");
  ClosingDisplay display;
  // Closing the display stops the steps but not the job, which still succeeds. Of the nine bytes,
  // the first step reports half, rounded down to 4, and sets `open` to false, so nothing is added
  // after it.
  ASSERT_TRUE(job_.ProcessFile(input(), output(), kBuffer, "<<1>>", &display));
  EXPECT_EQ(display.total, 4u);  // the first half only
}

TEST(CreateOutputFolders, CreatesTheMissingChain) {
  TempDir dir;
  EXPECT_TRUE(CreateOutputFolders(dir / "x/y/z/out.csv"));
  EXPECT_TRUE(FolderExists(dir / "x/y/z"));
  EXPECT_FALSE(PathExists(dir / "x/y/z/out.csv"));
  // Folders that exist already count as success, so the call can be repeated; the last part of the
  // path is taken as the file's name and is not created.
  EXPECT_TRUE(CreateOutputFolders(dir / "x/y/z/out.csv"));

  WriteFile(dir / "file", "");
  EXPECT_FALSE(CreateOutputFolders(dir / "file/sub/out.csv"));
}

TEST(CreateOutputFolders, APathWithoutFolderCreatesNothing) {
  TempDir dir;
  // The current folder belongs to the whole process, so it is put back at the end. The checks in
  // between use EXPECT, which carries on after a failure; an ASSERT would return early and leave
  // later tests in the temporary folder.
  const std::string previous = std::filesystem::current_path();
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  EXPECT_TRUE(CreateOutputFolders("out.csv"));
  EXPECT_TRUE(CreateOutputFolders("ab/out.csv"));  // a two-letter first folder is made too
  EXPECT_TRUE(FolderExists("ab"));
  ASSERT_EQ(::chdir(previous.c_str()), 0);
}

}  // namespace
}  // namespace qm
