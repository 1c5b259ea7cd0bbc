// A request to stop long work: set on one thread (the user's Cancel), seen
// by the work on others at its next line or block. Once set it stays set.
// Work that sees it throws Cancelled, which unwinds as a file error does
// (an unfinished output is not committed, temporary files are removed) and
// is caught, without a message, where the work was started.
#pragma once

#include <atomic>

namespace qm {

// What cancelled work throws. It is no error, and no std::exception, so
// that no handler of errors reports it.
struct Cancelled {};

class CancelFlag {
 public:
  void Set() { set_.store(true, std::memory_order_relaxed); }
  bool IsSet() const { return set_.load(std::memory_order_relaxed); }
  // Throws Cancelled once the flag is set.
  void Check() const {
    if (IsSet()) throw Cancelled();
  }

 private:
  std::atomic<bool> set_{false};
};

}  // namespace qm
