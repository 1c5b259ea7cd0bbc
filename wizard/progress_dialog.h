// The run's progress window: a status line naming the file being worked on,
// one bar for the bytes of all files, and Cancel.
//
// The bar has ProgressMeter::kRange positions over the total; more bytes
// than the total keep it full. The window is a top level of its own, not a
// child of its owner, so that the owner, disabled for as long as the window
// exists, does not disable it too; it is transient for the owner, which
// keeps it above the owner and lets it take input while a modal owner runs.
// The wizard's run (wizard/background_run.h) goes on on a thread of its own
// and shows what it reports here, on the user-interface thread.
//
// States: open, then either cancelled by the user (hidden, IsOpen false,
// rejected() emitted; the owner stays disabled until the run, which stops
// at once, has ended) or destroyed by the program (owner enabled). A
// dialog made without cancelling cannot be cancelled by the user at all.
#pragma once

#include <QPointer>
#include <cstdint>
#include <string>

#include "app/progress_meter.h"
#include "wizard/framework/dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qm {

class ProgressDialog : public CDialog {
 public:
  // The dialog's widgets, made from its template when the dialog is created.
  struct Ui {
    QLabel* status;
    QProgressBar* bar;
    QPushButton* cancel;
  };

  // With `cancellable` the user may cancel; the status line starts with
  // the string resource `status_text_id`; `owner` (may be null) is disabled
  // while the dialog exists. Creates the window hidden; the caller shows
  // it.
  ProgressDialog(std::uint64_t total, bool cancellable, int status_text_id, QWidget* owner);
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;
  ~ProgressDialog() override;

  // Advances the bar by `bytes`.
  void Step(std::uint64_t bytes);
  // The status text, a blank and the file's name, elided in the middle when
  // the line is too short; the full path is the line's tool tip.
  void SetCurrentFile(const std::string& path);
  // False once the user has cancelled.
  bool IsOpen() const { return open_; }

  const Ui& ui() const { return ui_; }

 protected:
  void OnInitDialog() override;
  // Escape, the close box and the Cancel button.
  void OnCancel() override;

 private:
  void CentreOverOwner();
  void EnableOwner();

  ProgressMeter meter_;
  bool cancellable_;
  std::string status_text_;
  QPointer<QWidget> owner_;  // a window the program may close first
  bool open_ = true;
  Ui ui_{};
};

}  // namespace qm
