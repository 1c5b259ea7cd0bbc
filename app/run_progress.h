// The progress of a run on a thread of its own, for a display on the
// user-interface thread: the run reports to the ProgressDisplay that Open
// gives it, and the display takes what was reported since it last looked,
// as often as it repaints. The run's steps come a few per block of a file,
// never per line, so one mutex guards them all.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/run_job.h"
#include "platform/cancel_flag.h"

namespace qm {

class RunProgress {
 public:
  // What was reported since the last Take.
  struct Report {
    // The total the run opened its display with; none before it did.
    std::optional<std::uint64_t> total;
    std::uint64_t bytes = 0;
    // The file the run started on last, when it started on one.
    std::optional<std::string> file;
  };

  // The display is open until `cancel` is set, which the user's Cancel sets.
  explicit RunProgress(const CancelFlag& cancel) : cancel_(cancel) {}
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  // For the run's ProgressFactory, on the run's thread: the display over
  // `total` bytes. It must not outlive this object.
  std::unique_ptr<ProgressDisplay> Open(std::uint64_t total);
  Report Take();

 private:
  class Display;

  const CancelFlag& cancel_;
  std::mutex mutex_;
  Report reported_;  // guarded by mutex_
};

}  // namespace qm
