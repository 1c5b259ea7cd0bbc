// The message service: every message box of the program goes through the one
// installed MessageReporter. The console reporter (the default) writes to
// standard error; the wizard installs one that shows message boxes, and tests
// install a RecordingReporter. A thread may put a reporter of its own in
// front of it (ScopedThreadReporter): a run collects each file's messages
// so, and a run on a thread of its own shows its questions through one. A
// thread other than the main one shows messages only through its own.
#pragma once

#include <string>
#include <vector>

#include "platform/file_error.h"

namespace qm {

// kYesNoToAllCancel: Yes, Yes to All, No, No to All and Cancel.
enum class MessageButtons { kOk, kYesNoCancel, kYesNoToAllCancel };
enum class MessageIcon { kNone, kInformation, kExclamation, kQuestion, kError };
enum class MessageAnswer { kOk, kYes, kYesToAll, kNo, kNoToAll, kCancel };

struct Message {
  std::string text;
  MessageButtons buttons = MessageButtons::kOk;
  MessageIcon icon = MessageIcon::kNone;
};

class MessageReporter {
 public:
  virtual ~MessageReporter() = default;
  virtual MessageAnswer Show(const Message& message) = 0;
};

// Writes "quillmere: " and the text to standard error. It never asks:
// a question is answered Cancel.
class ConsoleReporter : public MessageReporter {
 public:
  MessageAnswer Show(const Message& message) override;
};

// Keeps every message and gives each question the same answer.
class RecordingReporter : public MessageReporter {
 public:
  explicit RecordingReporter(MessageAnswer answer = MessageAnswer::kYes) : answer_(answer) {}
  MessageAnswer Show(const Message& message) override;

  const std::vector<Message>& messages() const { return messages_; }
  // The texts alone, in order.
  std::vector<std::string> texts() const;
  void Clear() { messages_.clear(); }

 private:
  MessageAnswer answer_;
  std::vector<Message> messages_;
};

// Installs `reporter` for as long as this object lives. The reporter is a
// process-wide hook: it is installed and removed on the main thread only
// (asserted), and only that thread shows messages, so it takes no lock.
class ScopedReporter {
 public:
  explicit ScopedReporter(MessageReporter& reporter);
  ScopedReporter(const ScopedReporter&) = delete;
  ScopedReporter& operator=(const ScopedReporter&) = delete;
  ~ScopedReporter();

 private:
  MessageReporter* previous_;
};

// Installs `reporter` for the messages of the calling thread alone, for as
// long as this object lives, in front of the process-wide reporter and of
// an outer one of the same thread.
class ScopedThreadReporter {
 public:
  explicit ScopedThreadReporter(MessageReporter& reporter);
  ScopedThreadReporter(const ScopedThreadReporter&) = delete;
  ScopedThreadReporter& operator=(const ScopedThreadReporter&) = delete;
  ~ScopedThreadReporter();

 private:
  MessageReporter* previous_;
};

MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::kOk,
                          MessageIcon icon = MessageIcon::kNone);
// The standard file-error message: the cause in words, naming the file.
void ReportFileError(const FileError& error);

}  // namespace qm
