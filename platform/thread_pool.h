// A fixed set of worker threads, and groups of tasks that run on them.
//
// Tasks wait in one queue, oldest first. A group counts its tasks that have
// not finished; Wait runs queued tasks on the calling thread until that count
// is zero, so the caller works as one of the pool's threads, and a task may
// add tasks to its own group (or wait for a group of its own) without a
// thread blocking on work that nobody runs. The first exception a task of a
// group throws is kept and rethrown by Wait; the group's tasks that have not
// started by then are skipped.
//
// Workers block the asynchronous signals, so that the cleanup on a signal
// runs on the main thread. They never touch the message service or the
// message pump: a task must not show a message.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qm {

// The processors this process may run on; at least 1.
unsigned HardwareThreads();

// Starts `work` on a thread of its own that blocks the asynchronous
// signals, as the pool's workers do: a run beside the user interface.
std::thread StartWorkerThread(std::function<void()> work);

class TaskGroup;

class ThreadPool {
 public:
  // `threads` counts the thread that waits for the tasks: it starts
  // threads - 1 workers, or as many of them as the system lets it start
  // (none at worst), since the tasks run on any number of threads.
  explicit ThreadPool(unsigned threads);
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  ~ThreadPool();

  unsigned threads() const { return static_cast<unsigned>(workers_.size()) + 1; }

 private:
  friend class TaskGroup;
  struct Task {
    TaskGroup* group;
    std::function<void()> run;
  };

  void Work();
  // Lets the workers finish the queue, then ends them.
  void Stop();
  // Runs the oldest queued task with `lock` released; false when none waits.
  bool RunQueued(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  // Workers wait for a task or the end; whoever waits for a group, for the
  // end of one. A waiter that found no task to run leaves the tasks queued
  // later to the workers, which are all busy or would have taken them.
  std::condition_variable queued_;
  std::condition_variable finished_;
  std::deque<Task> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

class TaskGroup {
 public:
  explicit TaskGroup(ThreadPool& pool) : pool_(pool) {}
  TaskGroup(const TaskGroup&) = delete;
  TaskGroup& operator=(const TaskGroup&) = delete;
  // Waits for the tasks still running (they may use the caller's data);
  // their error is dropped.
  ~TaskGroup();

  ThreadPool& pool() const { return pool_; }
  void Run(std::function<void()> task);
  // Returns once every task run so far has finished; rethrows the first
  // exception one of them threw.
  void Wait();

 private:
  friend class ThreadPool;
  void WaitUntilFinished();

  ThreadPool& pool_;
  // Guarded by the pool's mutex.
  std::size_t unfinished_ = 0;
  std::exception_ptr error_;
};

}  // namespace qm
