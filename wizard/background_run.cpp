#include "wizard/background_run.h"

#include <QScopeGuard>
#include <thread>

#include "app/run_job.h"
#include "platform/messages.h"
#include "platform/thread_pool.h"
#include "res/string_table.h"

namespace qm {
namespace {

// How often the progress window shows what the run reported.
constexpr int kShowEveryMs = 50;

// The reporter of the run's thread: each message is shown on the
// user-interface thread, through the process-wide reporter, and the run
// waits for the answer.
class MessageRelay : public MessageReporter {
 public:
  explicit MessageRelay(QObject& user_interface) : user_interface_(user_interface) {}

  MessageAnswer Show(const Message& message) override {
    MessageAnswer answer = MessageAnswer::kCancel;
    QMetaObject::invokeMethod(
        &user_interface_,
        [&message] { return ShowMessage(message.text, message.buttons, message.icon); },
        Qt::BlockingQueuedConnection, &answer);
    return answer;
  }

 private:
  QObject& user_interface_;
};

}  // namespace

BackgroundRun::BackgroundRun(JobSettings& settings, FileFinder& finder, QWidget* owner)
    : settings_(settings), finder_(finder), owner_(owner) {
  timer_.setInterval(kShowEveryMs);
  connect(&timer_, &QTimer::timeout, this, &BackgroundRun::ShowProgress);
}

RunSummary BackgroundRun::Exec() {
  // A disabled window loses its focus; the user goes on where it was.
  const QPointer<QWidget> focus = owner_ != nullptr ? owner_->focusWidget() : nullptr;
  if (owner_ != nullptr) owner_->setEnabled(false);
  const auto enable_owner = qScopeGuard([this, focus] {
    dialog_.reset();
    if (owner_ != nullptr) owner_->setEnabled(true);
    if (focus != nullptr) focus->setFocus(Qt::OtherFocusReason);
  });
  SortJob job;
  ConfigureJob(job, settings_, 0);
  auto open_progress = [this](std::uint64_t total) {
    std::unique_ptr<ProgressDisplay> display = progress_.Open(total);
    // The window opens before any question of the run is shown.
    QMetaObject::invokeMethod(this, &BackgroundRun::ShowProgress, Qt::QueuedConnection);
    return display;
  };
  std::thread run = StartWorkerThread([&] {
    MessageRelay relay(*this);
    const ScopedThreadReporter relay_scope(relay);
    try {
      WrittenOutputs outputs;
      summary_ = RunConfiguredJob(job, settings_, finder_, open_progress, outputs, &cancel_);
    } catch (...) {
      error_ = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop_, &QEventLoop::quit, Qt::QueuedConnection);
  });
  timer_.start();
  loop_.exec();
  run.join();
  timer_.stop();
  if (error_) std::rethrow_exception(error_);
  return summary_;
}

void BackgroundRun::ShowProgress() {
  const RunProgress::Report report = progress_.Take();
  if (!report.total) return;
  if (dialog_ == nullptr) {
    dialog_ = std::make_unique<ProgressDialog>(*report.total, true, res::kIdsProcessing, owner_);
    connect(dialog_.get(), &QDialog::rejected, this, &BackgroundRun::Cancel);
    dialog_->show();
  }
  if (!dialog_->IsOpen()) return;
  if (report.file) dialog_->SetCurrentFile(*report.file);
  dialog_->Step(report.bytes);
}

}  // namespace qm
