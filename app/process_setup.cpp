#include "app/process_setup.h"

#include <signal.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "app/batch.h"
#include "platform/quoted_name.h"
#include "platform/signal_cleanup.h"

namespace qm {
namespace {

// The last word on anything that escaped: unwinding to main has removed the
// temporary files; an exception that ends the process elsewhere (on a
// worker thread, or from a destructor) lands here.
[[noreturn]] void OnTerminate() {
  RemoveRegisteredFiles();
  std::fputs("quillmere: Internal error; the run was stopped.\n", stderr);
  std::_Exit(kExitSomeNotWritten);
}

}  // namespace

void PrepareProcess() {
  TakeLocaleFromEnvironment();
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
  InstallSignalCleanup();
  std::set_terminate(OnTerminate);
}

void TakeLocaleFromEnvironment() {
  std::setlocale(LC_ALL, "C");
  std::setlocale(LC_CTYPE, "");
}

int RunGuarded(const std::function<int()>& start) {
  try {
    return start();
  } catch (const std::bad_alloc&) {
    std::fputs("quillmere: Not enough memory; the run was stopped.\n", stderr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quillmere: %s; the run was stopped.\n",
                 EscapeControlBytes(error.what()).c_str());
  }
  return kExitSomeNotWritten;
}

}  // namespace qm
