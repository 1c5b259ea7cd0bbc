#include "platform/thread_pool.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <system_error>

namespace qm {
namespace {

// Every signal but those a fault raises in the thread that caused it.
sigset_t AsynchronousSignals() {
  sigset_t set;
  sigfillset(&set);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT}) sigdelset(&set, fault);
  return set;
}

// Blocks the asynchronous signals on the calling thread for as long as it
// lives: threads start with the mask of the thread that starts them.
class WorkerSignalMask {
 public:
  WorkerSignalMask() {
    const sigset_t blocked = AsynchronousSignals();
    pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
  }
  WorkerSignalMask(const WorkerSignalMask&) = delete;
  WorkerSignalMask& operator=(const WorkerSignalMask&) = delete;
  ~WorkerSignalMask() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

}  // namespace

std::thread StartWorkerThread(std::function<void()> work) {
  const WorkerSignalMask mask;
  return std::thread(std::move(work));
}

unsigned HardwareThreads() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? count : 1;
}

ThreadPool::ThreadPool(unsigned threads) {
  const WorkerSignalMask mask;
  try {
    for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // The system has no more threads (or stacks) to give: the workers
    // started so far and the caller run the work.
  } catch (...) {
    Stop();
    throw;
  }
}

ThreadPool::~ThreadPool() {
  Stop();
}

void ThreadPool::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void ThreadPool::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (RunQueued(lock)) continue;
    if (stopping_) return;
    queued_.wait(lock);
  }
}

bool ThreadPool::RunQueued(std::unique_lock<std::mutex>& lock) {
  if (queue_.empty()) return false;
  Task task = std::move(queue_.front());
  queue_.pop_front();
  TaskGroup& group = *task.group;
  if (!group.error_) {
    lock.unlock();
    std::exception_ptr error;
    try {
      task.run();
    } catch (...) {
      error = std::current_exception();
    }
    task.run = nullptr;
    lock.lock();
    if (error && !group.error_) group.error_ = error;
  }
  // What the task holds goes before its group may end.
  task.run = nullptr;
  if (--group.unfinished_ == 0) finished_.notify_all();
  return true;
}

void TaskGroup::Run(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(pool_.mutex_);
    ++unfinished_;
    pool_.queue_.push_back({this, std::move(task)});
  }
  pool_.queued_.notify_one();
}

void TaskGroup::WaitUntilFinished() {
  std::unique_lock<std::mutex> lock(pool_.mutex_);
  while (unfinished_ > 0) {
    if (!pool_.RunQueued(lock)) pool_.finished_.wait(lock);
  }
}

void TaskGroup::Wait() {
  WaitUntilFinished();
  std::exception_ptr error;
  {
    std::lock_guard<std::mutex> lock(pool_.mutex_);
    error.swap(error_);
  }
  if (error) std::rethrow_exception(error);
}

TaskGroup::~TaskGroup() {
  WaitUntilFinished();
}

}  // namespace qm
