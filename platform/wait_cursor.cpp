/*
 * Brackets a scope with the installed show and restore hooks.
 */
#include "platform/wait_cursor.h"

#include <cassert>
#include <utility>

#include "platform/main_thread.h"

namespace qm {
namespace {
WaitCursorHooks g_hooks;
}  // namespace

WaitCursorHooks SetWaitCursorHooks(WaitCursorHooks hooks) {
  assert(OnMainThread());
  return std::exchange(g_hooks, hooks);
}

// The thread test comes first, so a WaitCursor on another thread does not read g_hooks, which has
// no lock.
WaitCursor::WaitCursor() : shown_(OnMainThread() && g_hooks.show != nullptr) {
  if (shown_) g_hooks.show();
}

WaitCursor::~WaitCursor() {
  if (shown_ && g_hooks.restore != nullptr) g_hooks.restore();
}

}  // namespace qm
