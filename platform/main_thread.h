// The thread the process started on. The program's few process-wide hooks
// (the message reporter, the message pump, the wait cursor, the settings
// store and the signal cleanup) are installed and removed on it alone, so
// that none of them needs a lock: workers never touch them. Only the
// signal cleanup's list of files, which a run on a thread of its own joins
// too, has a lock of its own.
#pragma once

namespace qm {

// True on the thread the process started on (Linux gives it the process's
// own id), and in a forked child on the thread that forked.
bool OnMainThread();

}  // namespace qm
