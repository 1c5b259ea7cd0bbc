// The message pump hook. Long work calls PumpPendingMessages before every
// line comparison, so with no handler installed (batch mode) it is one load
// and one branch. A user interface installs a handler that processes its
// waiting events; it runs at most about every 15 ms, however often the hook
// is called, and only on the main thread: a run on a thread of its own
// leaves the events to the main thread's own event loop.
#pragma once

namespace qm {

using PumpHandler = void (*)();

namespace detail {
extern PumpHandler g_pump_handler;
void PumpWhenDue();
}  // namespace detail

// Installs `handler` (null removes it); returns the one it replaces. The
// handler is a process-wide hook, installed on the main thread only
// (asserted); only that thread pumps, so neither side takes a lock. Each
// thread counts its own calls.
PumpHandler SetPumpHandler(PumpHandler handler);

inline void PumpPendingMessages() {
  if (detail::g_pump_handler != nullptr) detail::PumpWhenDue();
}

}  // namespace qm
