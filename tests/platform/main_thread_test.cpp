#include "platform/main_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/message_pump.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/signal_cleanup.h"
#include "platform/wait_cursor.h"

namespace qm {
namespace {

TEST(MainThread, IsTheThreadTheProcessStartedOn) {
  EXPECT_TRUE(OnMainThread());
  bool on_main = true;
  std::thread([&] { on_main = OnMainThread(); }).join();
  EXPECT_FALSE(on_main);
}

// Nothing guards a hook against a thread that installs it while the main
// thread reads it, so each installer refuses any other thread; and a
// thread without a reporter of its own must not show its messages through
// the main thread's.
TEST(MainThreadDeathTest, EveryHookIsInstalledOnTheMainThreadOnly) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out of this build";
#endif
  const std::function<void()> installers[] = {
      [] { SetPumpHandler(nullptr); },
      [] { SetWaitCursorHooks({}); },
      [] {
        RecordingReporter reporter;
        ScopedReporter scope(reporter);
      },
      [] {
        MemoryProfileStore store;
        ScopedProfileStore scope(store);
      },
      [] { InstallSignalCleanup(); },
      [] { ShowMessage("from a worker"); },
  };
  for (const auto& install : installers) {
    EXPECT_DEATH(std::thread(install).join(), "OnMainThread");
  }
}

int g_pumped = 0;
int g_cursors = 0;

// A run on a thread of its own pumps and shows the wait cursor as the
// engine always does; the main thread's user interface sees none of it.
TEST(MainThread, OtherThreadsLeaveThePumpAndTheWaitCursorAlone) {
  const PumpHandler pump = SetPumpHandler([] { ++g_pumped; });
  const WaitCursorHooks cursor = SetWaitCursorHooks({[] { ++g_cursors; }, [] { --g_cursors; }});
  std::thread([] {
    for (int round = 0; round < 3; ++round) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      for (int i = 0; i < 256; ++i) PumpPendingMessages();
    }
    const WaitCursor wait;
    ++g_cursors;
  }).join();
  EXPECT_EQ(g_pumped, 0);
  EXPECT_EQ(g_cursors, 1);
  SetPumpHandler(pump);
  SetWaitCursorHooks(cursor);
}

// Each thread's messages go to its own reporter while it has one, the main
// thread's included; the others still go to the process-wide one.
TEST(MainThread, AThreadsOwnReporterTakesItsMessages) {
  RecordingReporter process;
  ScopedReporter process_scope(process);
  RecordingReporter worker;
  std::thread([&] {
    ScopedThreadReporter scope(worker);
    ShowMessage("on the worker");
  }).join();
  RecordingReporter outer;
  {
    ScopedThreadReporter outer_scope(outer);
    {
      RecordingReporter inner(MessageAnswer::kNo);
      ScopedThreadReporter inner_scope(inner);
      EXPECT_EQ(ShowMessage("inner", MessageButtons::kYesNoCancel), MessageAnswer::kNo);
      EXPECT_EQ(inner.texts(), std::vector<std::string>{"inner"});
    }
    ShowMessage("outer");
  }
  ShowMessage("process");
  EXPECT_EQ(worker.texts(), std::vector<std::string>{"on the worker"});
  EXPECT_EQ(outer.texts(), std::vector<std::string>{"outer"});
  EXPECT_EQ(process.texts(), std::vector<std::string>{"process"});
}

}  // namespace
}  // namespace qm
