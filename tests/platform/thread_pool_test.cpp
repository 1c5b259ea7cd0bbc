#include "platform/thread_pool.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>

#include "platform/file_error.h"

namespace qm {
namespace {

// Adds a task for every number below `n`, each adding its own half again:
// tasks that add tasks to the group they belong to.
void CountDown(TaskGroup& group, std::atomic<int>& done, int n) {
  ++done;
  for (int half = n / 2; half > 0; half /= 2) {
    group.Run([&group, &done, half] { CountDown(group, done, half); });
  }
}

TEST(ThreadPool, WaitReturnsOnceTasksAndTheTasksTheyAddedHaveRun) {
  for (unsigned threads : {1u, 2u, 8u}) {
    ThreadPool pool(threads);
    EXPECT_EQ(pool.threads(), threads);
    std::atomic<int> done = 0;
    TaskGroup group(pool);
    group.Run([&] { CountDown(group, done, 1024); });
    group.Wait();
    // T(n) = 1 + T(n/2) + T(n/4) + ... : 2^10 tasks for 1024.
    EXPECT_EQ(done.load(), 1024) << threads;
  }
}

TEST(ThreadPool, TheFirstErrorOfAGroupReachesItsWaiter) {
  const std::function<void()> failures[] = {
      [] { throw std::bad_alloc(); },
      [] { throw FileError(FileErrorCause::kDiskFull, "out.csv"); },
  };
  ThreadPool pool(4);
  for (const auto& fail : failures) {
    std::atomic<int> done = 0;
    TaskGroup group(pool);
    for (int i = 0; i < 100; ++i) group.Run([&] { ++done; });
    group.Run(fail);
    try {
      group.Wait();
      ADD_FAILURE() << "no error";
    } catch (const std::bad_alloc&) {
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), "out.csv");
    }
    EXPECT_EQ(done.load(), 100);
    // The error was handed over once; the group and the pool go on.
    group.Run([&] { ++done; });
    group.Wait();
    EXPECT_EQ(done.load(), 101);
  }
}

TEST(ThreadPool, AGroupLeftWithoutWaitStillWaitsForItsTasks) {
  ThreadPool pool(4);
  std::atomic<int> done = 0;
  {
    TaskGroup group(pool);
    for (int i = 0; i < 50; ++i) group.Run([&] { ++done; });
    group.Run([] { throw std::bad_alloc(); });
  }
  EXPECT_EQ(done.load(), 50);
}

// The signals a thread has not blocked.
int UnblockedSignals() {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  int unblocked = 0;
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    if (!sigismember(&mask, signal)) ++unblocked;
  }
  return unblocked;
}

// The cleanup on an interrupt must run on the main thread, never on a
// worker: neither on the pool's nor on a run's own thread.
TEST(ThreadPool, WorkersBlockTheSignals) {
  ThreadPool pool(4);
  const pthread_t waiter = pthread_self();
  std::atomic<int> on_workers = 0;
  std::atomic<int> unblocked = 0;
  TaskGroup group(pool);
  for (int i = 0; i < 40; ++i) {
    group.Run([&] {
      // Long enough for the workers to wake and take some.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (pthread_equal(pthread_self(), waiter)) return;
      ++on_workers;
      unblocked += UnblockedSignals();
    });
  }
  group.Wait();
  EXPECT_GT(on_workers.load(), 0);
  EXPECT_EQ(unblocked.load(), 0);
  StartWorkerThread([&] { unblocked += UnblockedSignals(); }).join();
  EXPECT_EQ(unblocked.load(), 0);
  EXPECT_EQ(UnblockedSignals(), 4);
}

// The bytes of address space the process holds now.
std::uint64_t AddressSpace() {
  unsigned long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm != nullptr) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return std::uint64_t{pages} * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Starts a pool of `threads` with room left for only a few thread stacks, as
// under a "ulimit -v", and runs tasks on it; ends the process with 0 when
// it ran them all on fewer threads.
[[noreturn]] void RunWithFewStacks(unsigned threads) {
  const rlimit limit{AddressSpace() + (32 << 20), RLIM_INFINITY};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  ThreadPool pool(threads);
  std::atomic<int> done = 0;
  TaskGroup group(pool);
  for (int i = 0; i < 1000; ++i) group.Run([&] { ++done; });
  group.Wait();
  std::fprintf(stderr, "%u threads ran %d tasks", pool.threads(), done.load());
  std::_Exit(pool.threads() < threads && done == 1000 ? 0 : 1);
}

TEST(ThreadPool, RunsOnTheThreadsThatCouldBeStarted) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers cannot run under an address-space limit";
#endif
  EXPECT_EXIT(RunWithFewStacks(256), ::testing::ExitedWithCode(0), "ran 1000 tasks");
}

}  // namespace
}  // namespace qm
