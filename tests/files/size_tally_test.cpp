/*
 * Checks that SizeTally runs one thread of its own with common signals blocked, so that they go to
 * other threads, and that the caller's signal mask stays as it was. The new thread is found by
 * listing /proc/self/task before and after construction.
 */
#include "files/size_tally.h"

#include <dirent.h>
#include <signal.h>

#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace qm {
namespace {

std::set<std::string> Threads() {
  std::set<std::string> threads;
  DIR* tasks = ::opendir("/proc/self/task");
  while (const dirent* entry = tasks == nullptr ? nullptr : ::readdir(tasks)) {
    if (entry->d_name[0] != '.') threads.insert(entry->d_name);
  }
  if (tasks != nullptr) ::closedir(tasks);
  return threads;
}

// The signals the thread `id` of this process blocks, as the kernel reports.
std::uint64_t BlockedSignals(const std::string& id) {
  const std::string status = test::ReadFile("/proc/self/task/" + id + "/status");
  const std::string::size_type line = status.find("SigBlk:");
  // The hexadecimal mask follows the seven characters of "SigBlk:". A missing line gives 0, which
  // the test takes as nothing blocked.
  return line == std::string::npos ? 0 : std::strtoull(status.c_str() + line + 7, nullptr, 16);
}

TEST(SizeTally, ItsThreadLeavesEverySignalToTheOthers) {
  // A new thread inherits its creator's mask, so starting from an empty one shows that the
  // blocking is SizeTally's own doing.
  sigset_t none;
  sigemptyset(&none);
  sigset_t previous;
  ASSERT_EQ(pthread_sigmask(SIG_SETMASK, &none, &previous), 0);
  const std::set<std::string> before = Threads();
  {
    const SizeTally tally;
    int workers = 0;
    for (const std::string& id : Threads()) {
      if (before.count(id) != 0) continue;
      ++workers;
      const std::uint64_t blocked = BlockedSignals(id);
      for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGALRM}) {
        // Signal n is bit n - 1 of the mask: SIGINT, number 2, is tested with 0x2.
        EXPECT_NE(blocked & (std::uint64_t{1} << (signal - 1)), 0u) << signal;
      }
    }
    EXPECT_EQ(workers, 1);
  }
  sigset_t now;
  pthread_sigmask(SIG_SETMASK, &previous, &now);
  EXPECT_EQ(sigismember(&now, SIGINT), 0);  // the caller's mask is as it was
}

}  // namespace
}  // namespace qm
