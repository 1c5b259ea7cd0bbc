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
// It is a process-wide hook like the handlers themselves: both are set on
// the main thread only (asserted), the one thread that does not block the
// signals, and the list is changed only while they are held back there, so
// the handler never sees it half-changed.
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

// Holds the cleanup signals back for as long as it lives, so that a file
// and its registration come into being together.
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
