/*
 * Display adds the run's steps to one shared Report under a mutex, and Take moves that Report out
 * and starts afresh, so no byte is counted twice.
 */
#include "app/run_progress.h"

#include <utility>

namespace qm {

class RunProgress::Display : public ProgressDisplay {
 public:
  explicit Display(RunProgress& progress) : progress_(progress) {}

  void Step(std::uint64_t bytes) override {
    const std::lock_guard<std::mutex> lock(progress_.mutex_);
    progress_.reported_.bytes += bytes;
  }
  void SetCurrentFile(const std::string& path) override {
    const std::lock_guard<std::mutex> lock(progress_.mutex_);
    progress_.reported_.file = path;
  }
  bool IsOpen() const override { return !progress_.cancel_.IsSet(); }

 private:
  RunProgress& progress_;
};

std::unique_ptr<ProgressDisplay> RunProgress::Open(std::uint64_t total) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    reported_.total = total;
  }
  return std::make_unique<Display>(*this);
}

RunProgress::Report RunProgress::Take() {
  const std::lock_guard<std::mutex> lock(mutex_);
  Report taken = std::move(reported_);
  // A moved-from optional still counts as holding a value, so without this the next Take would
  // name a file again; the total stays for later Takes.
  reported_ = {.total = taken.total, .bytes = 0, .file = std::nullopt};
  return taken;
}

}  // namespace qm
