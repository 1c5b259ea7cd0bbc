// The wait cursor shown during work that sends no progress. A user interface
// installs the two hooks; without them (batch mode) it does nothing.
#pragma once

namespace qm {

struct WaitCursorHooks {
  void (*show)() = nullptr;
  void (*restore)() = nullptr;
};

// Installs `hooks`; returns the ones they replace. The hooks are process-wide,
// installed on the main thread only (asserted), the one thread that shows
// the wait cursor: elsewhere (a run on a thread of its own, which has its
// progress window) a WaitCursor does nothing.
WaitCursorHooks SetWaitCursorHooks(WaitCursorHooks hooks);

// Shows the wait cursor for as long as the object lives.
class WaitCursor {
 public:
  WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor();

 private:
  bool shown_;
};

}  // namespace qm
