// Faults a user meets while the batch program runs: a full disk, a missing
// temporary folder, inputs that vanish, termination. Nothing may be lost.
#include <signal.h>
#include <unistd.h>

#include "tests/support/batch_fixture.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::WriteFile;

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += std::to_string(std::int64_t{i} * 7919 % count) + ",some text\n";
  }
  return text;
}

class FaultsTest : public test::BatchFixture {
 protected:
  void WriteScript(const std::string& entries) {
    WriteFile(dir_ / "job.qmj",
              "[Action]\nOutput format=<<1>>,<<2>>\nSort format=1\nDelimiter=,\n"
              "Output Path=" +
                  (dir_ / "out") + "\n" + entries);
  }
  // Runs the job on `files`; with `limit`, files may not grow past that
  // many 1024-byte blocks.
  test::ProgramResult RunJob(const std::string& files, const std::string& limit = "") {
    return Run({"/Cjob.qmj", "/F" + files}, limit.empty() ? "" : "ulimit -f " + limit);
  }
};

TEST_F(FaultsTest, AFullDiskKeepsTheEarlierOutputAndLeavesNothing) {
  for (const char* buffer : {"1000000", "5000"}) {  // in memory, and through runs
    WriteScript(std::string("Buffer File Size=") + buffer + "\n");
    WriteFile(dir_ / "data/big.csv", Lines(30000));
    WriteFile(dir_ / "out/big.csv", "earlier\n");
    const test::ProgramResult result = RunJob(dir_ / "data/big.csv", "64");
    EXPECT_EQ(result.status, 1) << buffer;
    // In memory the output is what cannot grow; through runs, a run of the input.
    const std::string named = std::string(buffer) == "1000000" ? "out/big.csv" : "data/big.csv";
    EXPECT_NE(result.error.find(dir_ / named), std::string::npos) << result.error;
    EXPECT_EQ(ReadFile(dir_ / "out/big.csv"), "earlier\n");
    EXPECT_EQ(ListFolder(dir_ / "out"), "big.csv");
    EXPECT_EQ(ListFolder(dir_ / "tmp"), "");
  }
}

TEST_F(FaultsTest, AMissingTemporaryFolderFailsTheLargeFileClearly) {
  WriteScript("Buffer File Size=1000\n");
  WriteFile(dir_ / "data/big.csv", Lines(2000));
  temporary_folder_ = dir_ / "no-such-folder";
  const test::ProgramResult result = RunJob(dir_ / "data/big.csv");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.error.find(dir_ / "no-such-folder"), std::string::npos) << result.error;
  EXPECT_EQ(ListFolder(dir_ / "out"), "");
}

TEST_F(FaultsTest, AnInputThatVanishedIsReportedAndTheOthersAreSorted) {
  WriteScript("");
  WriteFile(dir_ / "data/a.csv", "2,b\n1,a\n");
  WriteFile(dir_ / "data/c.csv", "4,d\n3,c\n");
  ASSERT_EQ(::symlink("gone.csv", (dir_ / "data/b.csv").c_str()), 0);
  const test::ProgramResult result = RunJob(dir_ / "data/*.csv");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.error, "quillmere: \"" + (dir_ / "data/b.csv") + "\" was not found.\n");
  EXPECT_EQ(ListFolder(dir_ / "out"), "a.csv c.csv");
}

TEST_F(FaultsTest, RewritingTheInputFolderReplacesEveryFileWhole) {
  for (const char* buffer : {"1000000", "5000"}) {
    WriteFile(dir_ / "job.qmj",
              "[Action]\nOutput format=<<1>>,<<2>>\nSort format=1\nDelimiter=,\n"
              "Output Path=" +
                  (dir_ / "data") + "\nBuffer File Size=" + buffer + "\n");
    WriteFile(dir_ / "data/a.csv", Lines(3000));
    WriteFile(dir_ / "data/b.csv", "2,x\n1,y\n");
    const test::ProgramResult result = RunJob(dir_ / "data/*.csv");
    EXPECT_EQ(result.status, 0) << result.error;
    EXPECT_EQ(ReadFile(dir_ / "data/b.csv"), "1,y\n2,x\n");
    const std::string sorted = ReadFile(dir_ / "data/a.csv");
    EXPECT_EQ(sorted.size(), Lines(3000).size());
    EXPECT_EQ(sorted.substr(0, 24), "0,some text\n1,some text\n");
    EXPECT_EQ(ListFolder(dir_ / "data"), "a.csv b.csv");
  }
}

TEST_F(FaultsTest, TerminationLeavesNoTemporaryOrUnfinishedFile) {
  // Many small chunks keep the external sort busy well past the signal; in
  // memory, one thread does, where many would finish first.
  for (const char* buffer : {"300", "100000000"}) {
    WriteScript(std::string("Buffer File Size=") + buffer + "\n");
    WriteFile(dir_ / "data/big.csv", Lines(std::string(buffer) == "300" ? 200000 : 3000000));
    WriteFile(dir_ / "out/big.csv", "earlier\n");
    for (const int signal : {SIGINT, SIGTERM}) {
      EXPECT_EQ(Run({"/Cjob.qmj", "/F" + (dir_ / "data/*.csv"), "--threads", "1"}, "", signal)
                    .signal,
                signal)
          << buffer;
      EXPECT_EQ(ReadFile(dir_ / "out/big.csv"), "earlier\n");
      EXPECT_EQ(ListFolder(dir_ / "out"), "big.csv");
      EXPECT_EQ(ListFolder(dir_ / "tmp"), "");
    }
  }
}

}  // namespace
}  // namespace qm
