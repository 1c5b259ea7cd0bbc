#include "platform/signal_cleanup.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cassert>

#include "platform/main_thread.h"

namespace qm {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

RemoveOnSignal* g_registered = nullptr;

// Held by whoever changes or walks g_registered; see the header.
std::atomic_flag g_list_lock = ATOMIC_FLAG_INIT;
// How deep the calling thread is in SignalsHeld: it holds the lock while
// above 0.
thread_local int t_held = 0;

void LockList() {
  while (g_list_lock.test_and_set(std::memory_order_acquire)) {
  }
}

void UnlockList() {
  g_list_lock.clear(std::memory_order_release);
}

// Removes the files, then dies of the signal itself, so that whoever
// started the program sees what ended it. The list stays held to the end:
// a file that another thread makes meanwhile waits to be registered, and
// is not made.
void OnSignal(int signal) {
  if (t_held++ == 0) LockList();
  RemoveRegisteredFiles();
  ::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  _exit(128 + signal);
}

struct sigaction CleanupAction() {
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
  return action;
}

}  // namespace

// The signals are blocked before the lock is taken and unblocked after it is
// given back, so that the handler never interrupts a holder of the lock.
SignalsHeld::SignalsHeld() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals) sigaddset(&set, signal);
  pthread_sigmask(SIG_BLOCK, &set, &previous_);
  if (t_held++ == 0) LockList();
}

SignalsHeld::~SignalsHeld() {
  if (--t_held == 0) UnlockList();
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

RemoveOnSignal::RemoveOnSignal(std::string path, std::optional<FileIdentity> identity)
    : path_(std::move(path)), identity_(identity) {
  SignalsHeld held;
  next_ = g_registered;
  if (next_ != nullptr) next_->previous_ = this;
  g_registered = this;
}

RemoveOnSignal::~RemoveOnSignal() {
  SignalsHeld held;
  if (previous_ != nullptr) {
    previous_->next_ = next_;
  } else {
    g_registered = next_;
  }
  if (next_ != nullptr) next_->previous_ = previous_;
}

void RemoveRegisteredFiles() {
  SignalsHeld held;
  for (const RemoveOnSignal* file = g_registered; file != nullptr; file = file->next_) {
    struct stat info;
    if (file->identity_ &&
        (::lstat(file->path_.c_str(), &info) != 0 || IdentityOf(info) != *file->identity_)) {
      continue;
    }
    ::unlink(file->path_.c_str());
  }
}

void InstallSignalCleanup() {
  assert(OnMainThread());
  const struct sigaction action = CleanupAction();
  for (int signal : kSignals) {
    // A signal ignored by whoever started us (nohup, a shell's background
    // job) stays ignored.
    struct sigaction previous = {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void CleanUpOnBrokenPipe() {
  assert(OnMainThread());
  const struct sigaction action = CleanupAction();
  sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace qm
