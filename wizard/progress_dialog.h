// The run's progress window: a status line naming the file being worked on,
// one bar for the bytes of all files, and Cancel.
//
// The bar has ProgressMeter::kRange positions over the total; more bytes
// than the total keep it full. The window is a top level of its own, not a
// child of its owner, so that the owner, disabled for as long as the window
// exists, does not disable it too; it is transient for the owner, which
// keeps it above the owner and lets it take input while a modal owner runs.
// The run drives it from the user-interface thread: each Step processes the
// pending events, and that is where a Cancel click takes effect.
//
// States: open, then either cancelled by the user (hidden, owner enabled,
// IsOpen false) or destroyed by the program (owner enabled). A dialog made
// without cancelling cannot be cancelled by the user at all.
#pragma once

#include <QPointer>
#include <cstdint>
#include <string>

#include "app/progress_meter.h"
#include "app/run_job.h"
#include "wizard/framework/dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qm {

class ProgressDialog : public CDialog, public ProgressDisplay {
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

  void Step(std::uint64_t bytes) override;
  // The status text, a blank and the file's name, elided in the middle when
  // the line is too short; the full path is the line's tool tip.
  void SetCurrentFile(const std::string& path) override;
  bool IsOpen() const override { return open_; }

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

// The factory the sheet hands to RunJob: it opens a ProgressDialog showing
// "Processing" over `owner` (null: over the screen).
ProgressFactory ProgressDialogFactory(QWidget* owner);

}  // namespace qm
