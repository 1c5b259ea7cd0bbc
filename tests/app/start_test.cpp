// Starting the batch program: what the command line holds, and how the
// process meets its surroundings (signals, a closed standard error, memory
// that runs out).
#include <gtest/gtest.h>

#include "tests/support/batch_fixture.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::WriteFile;

class StartTest : public test::BatchFixture {
 protected:
  void WriteScript(const std::string& extra = "") {
    WriteFile(dir_ / "job.qmj", "[Action]\nOutput format=<<1>>\nSort format=1\nOutput Path=" +
                                    (dir_ / "out") + "\n" + extra);
  }
};

TEST_F(StartTest, EachArgumentIsParsedOnItsOwn) {
  WriteScript();
  CreateFolder(dir_ / "data/my dir");
  WriteFile(dir_ / "data/my dir/a.csv", "b\na\n");
  // A stray path is reported and passed over: it sets no switch.
  const test::ProgramResult result =
      Run({dir_ / "data/stray.csv", "/Cjob.qmj", "/F" + (dir_ / "data/my dir/a.csv")});
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(result.error, "quillmere: Ignoring \"" + (dir_ / "data/stray.csv") +
                              "\": not a switch (/C, /F) or an option\n");
  EXPECT_EQ(ReadFile(dir_ / "out/a.csv"), "a\nb\n");
}

// The wizard would open, but there is no display to show it on.
TEST_F(StartTest, WithoutADisplayTheWizardSaysWhyItCannotOpen) {
  const std::string no_display =
      "quillmere: The wizard needs a display, and none is set (DISPLAY, WAYLAND_DISPLAY).\n"
      "To run a saved job without it: quillmere /C<script> [/F<files>]\n"
      "Try 'quillmere --help'.\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"/F" + (dir_ / "data/*.csv")}}) {
    const test::ProgramResult result = Run(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.error, no_display);
  }
  // A script that cannot run says why, as the batch program always has.
  const test::ProgramResult missing = Run({"/Cmissing.qmj"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.error, "quillmere: \"missing.qmj\" was not found.\n");
}

TEST_F(StartTest, AClosedStandardErrorDoesNotStopTheRun) {
  WriteScript();
  WriteFile(dir_ / "data/a.csv", "\x01\n");  // refused, with a message
  WriteFile(dir_ / "data/b.csv", "b\na\n");
  // Standard error becomes a pipe whose reader is gone before the start.
  const std::string pipe = dir_ / "closed";
  const test::ProgramResult result =
      Run({"/Cjob.qmj", "/F" + (dir_ / "data/*.csv")},
          "mkfifo '" + pipe + "'; exec 3<>'" + pipe + "' 2>'" + pipe + "' 3<&-");
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(ReadFile(dir_ / "out/b.csv"), "a\nb\n");
}

TEST_F(StartTest, MemoryThatRunsOutEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers cannot run under an address-space limit";
#endif
  WriteFile(dir_ / "data/a.csv", "b\na\n");
  WriteScript("File Name=" + (dir_ / "data/a.csv") + "\nSkip Lines=" + std::string(100 << 20, '0') +
              "\n");
  const test::ProgramResult result = Run({"/Cjob.qmj"}, "ulimit -v 150000");
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.error,
            "quillmere: Not enough memory to load the script \"job.qmj\".\n"
            "Try 'quillmere --help'.\n");
  EXPECT_EQ(ListFolder(dir_ / "out"), "");
}

// An address space too small for the stacks of the threads asked for: the
// run goes on with the threads there was room for.
TEST_F(StartTest, MemoryForFewThreadsRunsOnFewer) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers cannot run under an address-space limit";
#endif
  WriteScript();
  WriteFile(dir_ / "data/a.csv", "b\na\n");
  const test::ProgramResult result =
      Run({"/Cjob.qmj", "/F" + (dir_ / "data/a.csv"), "--threads", "64"}, "ulimit -v 100000");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(ReadFile(dir_ / "out/a.csv"), "a\nb\n");
}

}  // namespace
}  // namespace qm
