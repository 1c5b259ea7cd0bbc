/*
 * Points the pump and wait-cursor hooks at small functions that forward to Qt, and empties them on
 * removal.
 */
#include "wizard/framework/gui_hooks.h"

#include <QApplication>
#include <QCoreApplication>

#include "platform/message_pump.h"
#include "platform/wait_cursor.h"

namespace qm {
namespace {

void ProcessPendingEvents() {
  QCoreApplication::processEvents();
}

// Qt stacks override cursors, so each call needs its own RestoreCursor.
void ShowWaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void RestoreCursor() {
  QApplication::restoreOverrideCursor();
}

}  // namespace

void InstallGuiHooks() {
  SetPumpHandler(&ProcessPendingEvents);
  SetWaitCursorHooks({&ShowWaitCursor, &RestoreCursor});
}

void RemoveGuiHooks() {
  SetPumpHandler(nullptr);
  SetWaitCursorHooks({});
}

}  // namespace qm
