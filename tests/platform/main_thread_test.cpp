#include "platform/main_thread.h"

#include <gtest/gtest.h>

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
// thread reads it, so each installer refuses any other thread.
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
      [] { RemoveOnSignal registered("never-created"); },
  };
  for (const auto& install : installers) {
    EXPECT_DEATH(std::thread(install).join(), "OnMainThread");
  }
}

}  // namespace
}  // namespace qm
