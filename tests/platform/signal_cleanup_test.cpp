#include "platform/signal_cleanup.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/replacing_file.h"
#include "platform/temp_files.h"
#include "platform/temporary_names.h"
#include "platform/thread_pool.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Runs `work` in a child process and returns its exit status, or minus the
// signal that ended it.
template <typename Work>
int StatusOfChild(Work work) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SignalCleanup, ATerminatedRunLeavesNoTemporaryFileAndTheEarlierOutput) {
  TempDir dir;
  WriteFile(dir / "out.csv", "earlier");
  for (const int signal : {SIGTERM, SIGINT}) {
    const int status = StatusOfChild([&] {
      InstallSignalCleanup();
      TemporaryFile run(dir.path(), "QM");
      ReplacingFile output(dir / "out.csv");
      output.file().Write("unfinished");
      { TemporaryFile gone_before(dir.path(), "QM"); }
      raise(signal);
    });
    EXPECT_EQ(status, -signal);  // ended by the signal itself, for the parent to see
    EXPECT_EQ(ListFolder(dir.path()), "out.csv");
    EXPECT_EQ(ReadFile(dir / "out.csv"), "earlier");
  }
}

// A run on a thread of its own makes its files there; the signal is
// handled on the main thread, which removes them all the same.
TEST(SignalCleanup, FilesMadeOnAnotherThreadAreRemovedToo) {
  TempDir dir;
  WriteFile(dir / "out.csv", "earlier");
  const int status = StatusOfChild([&] {
    InstallSignalCleanup();
    std::promise<void> made;
    std::thread worker = StartWorkerThread([&] {
      TemporaryFile run(dir.path(), "QM");
      ReplacingFile output(dir / "out.csv");
      output.file().Write("unfinished");
      made.set_value();
      for (;;) pause();
    });
    made.get_future().wait();
    raise(SIGTERM);
  });
  EXPECT_EQ(status, -SIGTERM);
  EXPECT_EQ(ListFolder(dir.path()), "out.csv");
  EXPECT_EQ(ReadFile(dir / "out.csv"), "earlier");
}

TEST(SignalCleanup, AnOutputsTemporaryIsRemovedOnlyWhileItIsOurs) {
  TempDir dir;
  const int status = StatusOfChild([&] {
    InstallSignalCleanup();
    ReplacingFile output(dir / "out.csv");
    // Another run renames its own file over our hidden name.
    WriteFile(dir / "theirs", "another run's");
    ::rename((dir / "theirs").c_str(), output.temporary_path().c_str());
    raise(SIGTERM);
  });
  EXPECT_EQ(status, -SIGTERM);
  const std::string left = ListFolder(dir.path());
  ASSERT_TRUE(IsHiddenOutputName(left)) << left;
  EXPECT_EQ(ReadFile(dir / left), "another run's");
}

TEST(SignalCleanup, ASignalIgnoredAtTheStartStaysIgnored) {
  TempDir dir;
  const int status = StatusOfChild([&] {
    ::signal(SIGHUP, SIG_IGN);
    InstallSignalCleanup();
    ReplacingFile output(dir / "out.csv");
    output.file().Write("complete");
    raise(SIGHUP);
    output.Commit();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(dir / "out.csv"), "complete");
}

TEST(SignalCleanup, FilesThatAreDoneAreNoLongerRegistered) {
  TempDir dir;
  {
    ReplacingFile output(dir / "done.csv");
    output.file().Write("complete");
    output.Commit();
  }
  RemoveRegisteredFiles();
  EXPECT_EQ(ReadFile(dir / "done.csv"), "complete");
}

}  // namespace
}  // namespace qm
