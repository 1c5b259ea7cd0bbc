#include "files/size_tally.h"

#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <system_error>

#include "platform/directory.h"

namespace qm {
namespace {

// Blocks every signal on the calling thread while it lives. A thread started
// meanwhile inherits the mask and keeps it, so that the signals are handled
// on the main thread, which removes the temporaries.
class AllSignalsBlocked {
 public:
  AllSignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  AllSignalsBlocked(const AllSignalsBlocked&) = delete;
  AllSignalsBlocked& operator=(const AllSignalsBlocked&) = delete;
  ~AllSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

}  // namespace

SizeTally::SizeTally() {
  const AllSignalsBlocked blocked;
  try {
    worker_ = std::thread(&SizeTally::Work, this);
  } catch (const std::system_error&) {
    // Summed on the caller's thread instead.
  }
}

SizeTally::~SizeTally() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

std::uint64_t SizeTally::SumSizes(const Batch& batch) {
  const OpenFolder folder(batch.folder);
  if (!folder.is_open()) return 0;
  std::uint64_t sum = 0;
  for (const char* name = batch.names.data(); name < batch.names.data() + batch.names.size();
       name += std::strlen(name) + 1) {
    sum += folder.FileSize(name);
  }
  return sum;
}

void SizeTally::Add(std::string folder, std::string names) {
  Batch batch{std::move(folder), std::move(names)};
  if (!worker_.joinable()) {
    total_ += SumSizes(batch);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(batch));
  }
  changed_.notify_all();
}

std::uint64_t SizeTally::Total() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return pending_.empty() && !busy_; });
  return total_;
}

void SizeTally::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    // A search given up on (by an error) does not wait for the rest.
    if (stopping_) return;
    const Batch batch = std::move(pending_.front());
    pending_.pop_front();
    busy_ = true;
    lock.unlock();
    const std::uint64_t sum = SumSizes(batch);
    lock.lock();
    busy_ = false;
    total_ += sum;
    if (pending_.empty()) changed_.notify_all();
  }
}

}  // namespace qm
