#include "platform/wait_cursor.h"

#include <utility>

namespace qm {
namespace {
WaitCursorHooks g_hooks;
}  // namespace

WaitCursorHooks SetWaitCursorHooks(WaitCursorHooks hooks) {
  return std::exchange(g_hooks, hooks);
}

WaitCursor::WaitCursor() {
  if (g_hooks.show != nullptr) g_hooks.show();
}

WaitCursor::~WaitCursor() {
  if (g_hooks.restore != nullptr) g_hooks.restore();
}

}  // namespace qm
