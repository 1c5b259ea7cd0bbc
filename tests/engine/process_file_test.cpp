#include "engine/sort_job.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/messages.h"
#include "platform/paths.h"
#include "tests/support/step_counter.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::ListFolder;
using test::StepCounter;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr std::uint32_t kBuffer = 1000000;

class ProcessFileTest : public ::testing::Test {
 protected:
  ProcessFileTest() : scope_(reporter_) { job_.set_delimiter(','); }

  // Writes `content` as the input and processes it into out/out.csv.
  bool Run(const std::string& content, const std::string& output_format,
           std::uint32_t buffer = kBuffer) {
    WriteFile(input(), content);
    return job_.ProcessFile(input(), output(), buffer, output_format, nullptr);
  }
  std::string input() const { return dir_ / "in.csv"; }
  std::string output() const { return dir_ / "out/out.csv"; }

  TempDir dir_;
  RecordingReporter reporter_;
  ScopedReporter scope_;
  SortJob job_;
};

TEST_F(ProcessFileTest, SortsByKeysAndRebuildsTheLines) {
  job_.ParseSortFormat("2D;1");
  ASSERT_TRUE(Run("b,10\r\na,9\r\nc,10\r\n\r\nd,x\r\n", "<<2>>;<<1>>"));
  EXPECT_EQ(ReadFile(output()), "x;d\r\n10;b\r\n10;c\r\n9;a\r\n");
  EXPECT_TRUE(reporter_.messages().empty());
}

TEST_F(ProcessFileTest, WithoutSortingKeepsTheInputOrder) {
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

TEST_F(ProcessFileTest, TooFewLinesToSkipGivesNoOutputAndNoMessage) {
  job_.set_lines_to_skip(3);
  EXPECT_FALSE(Run("a\nb\nc", "<<1>>"));
  EXPECT_FALSE(::access(output().c_str(), F_OK) == 0);
  EXPECT_TRUE(reporter_.messages().empty());
  // Lone carriage returns are not counted as line ends here.
  job_.set_lines_to_skip(1);
  EXPECT_FALSE(Run("a\rb\r", "<<1>>"));
}

TEST_F(ProcessFileTest, DeletesAdjacentDuplicateOutputLines) {
  job_.ParseSortFormat("1");
  job_.set_delete_duplicates(1);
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

TEST_F(ProcessFileTest, CountersRunInOutputOrderAndStartAgainWithEachFile) {
  job_.ParseSortFormat("2");
  for (std::uint32_t buffer : {kBuffer, kBuffer, 12u}) {
    ASSERT_TRUE(Run("x5,b\nx9,a\nx1,c\n", "<<1\t+[0-9]\t%1>\t>>", buffer)) << buffer;
    EXPECT_EQ(ReadFile(output()), "x10\nx11\nx12\n") << buffer;
  }
}

TEST_F(ProcessFileTest, RefusesEmptyAndBinaryFilesAndKeepsAnEarlierOutput) {
  ASSERT_TRUE(Run("earlier\n", "<<1>>"));
  for (const std::string& content :
       {std::string(), std::string("a\nb\x01\n"), std::string("\n\n")}) {
    reporter_.Clear();
    EXPECT_FALSE(Run(content, "<<1>>"));
    EXPECT_EQ(reporter_.texts(),
              std::vector<std::string>{"Cannot process binary files: \"" + input() + "\""});
    EXPECT_EQ(ReadFile(output()), "earlier\n");
    EXPECT_EQ(ListFolder(dir_ / "out"), "out.csv");
  }
}

TEST_F(ProcessFileTest, AMissingInputIsReportedByName) {
  EXPECT_FALSE(job_.ProcessFile(dir_ / "none.csv", output(), kBuffer, "<<1>>", nullptr));
  EXPECT_EQ(reporter_.texts(),
            std::vector<std::string>{"\"" + (dir_ / "none.csv") + "\" was not found."});
}

TEST_F(ProcessFileTest, AnOutputThatCannotBeWrittenIsReportedAndLeavesNothing) {
  WriteFile(dir_ / "blocker", "a file where a folder should be");
  WriteFile(input(), "a\n");
  EXPECT_FALSE(job_.ProcessFile(input(), dir_ / "blocker/sub/out.csv", kBuffer, "<<1>>", nullptr));
  ASSERT_EQ(reporter_.messages().size(), 1u);
  EXPECT_NE(reporter_.messages()[0].text.find(dir_ / "blocker/sub/out.csv"), std::string::npos);

  // A folder of the output's name is not replaced.
  reporter_.Clear();
  ASSERT_TRUE(CreateFolder(dir_ / "taken"));
  EXPECT_FALSE(job_.ProcessFile(input(), dir_ / "taken", kBuffer, "<<1>>", nullptr));
  EXPECT_EQ(reporter_.messages().size(), 1u);
  EXPECT_EQ(ListFolder(dir_.path()), "blocker in.csv taken");
}

TEST_F(ProcessFileTest, AFullDiskWhileWritingKeepsTheEarlierOutput) {
  job_.ParseSortFormat("1");
  WriteFile(input(), std::string(20000, 'x') + "\n" + std::string(20000, 'y') + "\n");
  ASSERT_TRUE(CreateFolder(dir_ / "out"));
  WriteFile(output(), "earlier\n");
  // In a child whose files may not grow past 10000 bytes.
  const pid_t child = fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{10000, 10000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RecordingReporter reporter;
    ScopedReporter scope(reporter);
    const bool written = job_.ProcessFile(input(), output(), kBuffer, "<<1>>", nullptr);
    const bool named = reporter.messages().size() == 1 &&
                       reporter.messages()[0].text.find(output()) != std::string::npos;
    _exit(!written && named ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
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
  ASSERT_TRUE(Run(content, "<<1>>", static_cast<std::uint32_t>(content.size())));
  EXPECT_EQ(ReadFile(output()), "a\nb\n");
}

TEST_F(ProcessFileTest, StepsProgressOverTheWholeFile) {
  job_.set_lines_to_skip(1);
  WriteFile(input(), "head\nb\na\n");
  StepCounter steps;
  ASSERT_TRUE(job_.ProcessFile(input(), output(), kBuffer, "<<1>>", &steps));
  EXPECT_EQ(steps.total, 9u);
}

TEST_F(ProcessFileTest, SendsNoStepsOnceTheDisplayIsClosed) {
  class ClosingDisplay : public Progress {
   public:
    explicit ClosingDisplay(std::int32_t* closed) : closed_(closed) {}
    void Step(std::uint64_t bytes) override {
      total += bytes;
      *closed_ = 1;
    }
    std::uint64_t total = 0;

   private:
    std::int32_t* closed_;
  };
  WriteFile(input(), "head\nb\na\n");
  ClosingDisplay display(job_.progress_closed());
  ASSERT_TRUE(job_.ProcessFile(input(), output(), kBuffer, "<<1>>", &display));
  EXPECT_EQ(display.total, 4u);  // the first half only
}

TEST(CreateOutputFolders, CreatesTheMissingChain) {
  TempDir dir;
  EXPECT_TRUE(CreateOutputFolders(dir / "x/y/z/out.csv"));
  EXPECT_TRUE(FolderExists(dir / "x/y/z"));
  EXPECT_FALSE(PathExists(dir / "x/y/z/out.csv"));
  EXPECT_TRUE(CreateOutputFolders(dir / "x/y/z/out.csv"));

  WriteFile(dir / "file", "");
  EXPECT_FALSE(CreateOutputFolders(dir / "file/sub/out.csv"));
}

TEST(CreateOutputFolders, APathWithoutFolderCreatesNothing) {
  TempDir dir;
  const std::string previous = std::filesystem::current_path();
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  EXPECT_TRUE(CreateOutputFolders("out.csv"));
  EXPECT_TRUE(CreateOutputFolders("ab/out.csv"));  // no drives here: "ab" is a folder
  EXPECT_TRUE(FolderExists("ab"));
  ASSERT_EQ(::chdir(previous.c_str()), 0);
}

}  // namespace
}  // namespace qm
