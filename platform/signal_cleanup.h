// Files that an interrupted run must not leave behind (temporary runs, the
// unfinished output) register here for as long as they exist. Once
// InstallSignalCleanup has run, SIGINT, SIGTERM and SIGHUP remove every
// registered file and then end the process by the same signal; a signal that
// was ignored when the program started stays ignored. They are handled on the
// main thread only: every other thread blocks them.
//
// A file registered with its identity is removed only while its name still
// holds that file, so that a file another program put there stays.
//
// The registered names form an intrusive list that the signal handler walks.
// The handlers are a process-wide hook, installed on the main thread only
// (asserted). Files register on any thread (a run on a thread of its own
// makes its files there): the list is changed only under SignalsHeld, which
// blocks the calling thread's signals and takes a spin lock that the
// handler takes too. The handler runs on a thread whose signals are not
// blocked, so it waits only for another thread, never for its own, and it
// never sees the list half-changed.
#pragma once

#include <signal.h>

#include <optional>
#include <string>

#include "platform/file_identity.h"

namespace qm {

class RemoveOnSignal {
 public:
  explicit RemoveOnSignal(std::string path, std::optional<FileIdentity> identity = std::nullopt);
  RemoveOnSignal(const RemoveOnSignal&) = delete;
  RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;
  ~RemoveOnSignal();

 private:
  friend void RemoveRegisteredFiles();
  std::string path_;
  std::optional<FileIdentity> identity_;
  RemoveOnSignal* previous_ = nullptr;
  RemoveOnSignal* next_ = nullptr;
};

void InstallSignalCleanup();

// Lets a write to a pipe that nobody reads any more (SIGPIPE) end the
// process in the same way, quietly, as a command in a pipeline ends when the
// command it writes to has had enough.
void CleanUpOnBrokenPipe();

// Holds the cleanup signals back and the list of registered files for the
// calling thread for as long as it lives, so that a file and its
// registration come into being together. It may be nested.
class SignalsHeld {
 public:
  SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld();

 private:
  sigset_t previous_;
};

// What the handler does before it exits (exposed for tests).
void RemoveRegisteredFiles();

}  // namespace qm
