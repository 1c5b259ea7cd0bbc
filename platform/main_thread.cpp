/*
 * Compares kernel ids on each call, so nothing needs recording at start-up.
 */
#include "platform/main_thread.h"

#include <unistd.h>

namespace qm {

bool OnMainThread() {
  return gettid() == getpid();
}

}  // namespace qm
