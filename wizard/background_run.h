// The wizard's run: RunJob on a thread of its own, sorting on every core as
// a batch run does, while the user-interface thread keeps the windows
// alive in an event loop of its own until the run has ended.
//
// The job is set up here, on the user-interface thread (the settings store
// is read there only). The run reports to a RunProgress, which a timer
// shows in the progress window twenty times a second. The window's Cancel
// (its button, Escape, the close box) and Cancel set the run's cancel flag:
// the file being sorted stops at its next line or block and the files
// after it are not processed. What the run asks (the overwrite question),
// and what it says of no file in particular, is shown on this thread,
// through the process-wide reporter, while the run waits for the answer;
// what it would say of a file goes into the summary. The owner stays
// disabled until the run has ended.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <memory>

#include "app/run_progress.h"
#include "app/run_summary.h"
#include "files/file_finder.h"
#include "platform/cancel_flag.h"
#include "script/job_settings.h"
#include "wizard/progress_dialog.h"

namespace qm {

class BackgroundRun : public QObject {
  Q_OBJECT

 public:
  // The run of `settings` over the files of `finder`, under a progress
  // window over `owner`.
  BackgroundRun(JobSettings& settings, FileFinder& finder, QWidget* owner);

  // Runs to the end, cancelled or not, and returns what became of the
  // files; rethrows what escaped the run.
  RunSummary Exec();
  void Cancel() { cancel_.Set(); }

 private:
  // Shows what the run reported since the last look.
  void ShowProgress();

  JobSettings& settings_;
  FileFinder& finder_;
  QPointer<QWidget> owner_;
  CancelFlag cancel_;
  RunProgress progress_{cancel_};
  std::unique_ptr<ProgressDialog> dialog_;
  QTimer timer_;
  QEventLoop loop_;
  RunSummary summary_;
  std::exception_ptr error_;
};

}  // namespace qm
