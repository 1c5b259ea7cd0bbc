/*
 * Routes each message to one reporter: the calling thread's own if it has one, otherwise the
 * process-wide one. The scoped classes swap these pointers and put the previous one back, so
 * nested scopes must end in reverse order. They do not own the reporter, which must outlive them.
 */
#include "platform/messages.h"

#include <cassert>
#include <cstdio>
#include <utility>

#include "platform/main_thread.h"

namespace qm {
namespace {

ConsoleReporter g_console;
MessageReporter* g_reporter = &g_console;
// Starts as null in each new thread; a worker does not inherit the reporter of the thread that
// started it.
thread_local MessageReporter* t_reporter = nullptr;

}  // namespace

MessageAnswer ConsoleReporter::Show(const Message& message) {
  std::fprintf(stderr, "quillmere: %s\n", message.text.c_str());
  std::fflush(stderr);
  return message.buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kCancel;
}

MessageAnswer RecordingReporter::Show(const Message& message) {
  messages_.push_back(message);
  return message.buttons == MessageButtons::kOk ? MessageAnswer::kOk : answer_;
}

std::vector<std::string> RecordingReporter::texts() const {
  std::vector<std::string> result;
  for (const Message& message : messages_) result.push_back(message.text);
  return result;
}

ScopedReporter::ScopedReporter(MessageReporter& reporter) : previous_(g_reporter) {
  assert(OnMainThread());
  g_reporter = &reporter;
}

ScopedReporter::~ScopedReporter() {
  assert(OnMainThread());
  g_reporter = previous_;
}

ScopedThreadReporter::ScopedThreadReporter(MessageReporter& reporter)
    : previous_(std::exchange(t_reporter, &reporter)) {}

ScopedThreadReporter::~ScopedThreadReporter() {
  t_reporter = previous_;
}

MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon) {
  const Message message{text, buttons, icon};
  // Checked before the assertion, so a worker with its own reporter never touches the unlocked
  // process-wide pointer.
  if (t_reporter != nullptr) return t_reporter->Show(message);
  assert(OnMainThread());
  return g_reporter->Show(message);
}

void ReportFileError(const FileError& error) {
  ShowMessage(error.what(), MessageButtons::kOk, MessageIcon::kExclamation);
}

}  // namespace qm
