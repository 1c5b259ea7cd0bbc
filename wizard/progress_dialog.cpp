/*
 * Shows a run's progress in a window that keeps its owner disabled from construction to
 * destruction. OnInitDialog collects the widgets and gives them their first state; Step and
 * SetCurrentFile write through those pointers, so they need it to have run. Step sends bytes
 * through the meter to the bar, SetCurrentFile rewrites the status line, and OnCancel clears the
 * flag that IsOpen reports.
 */
#include "wizard/progress_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>

#include "platform/quoted_name.h"
#include "platform/resources.h"
#include "res/resource_ids.h"
#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

// Gives what follows the last slash: "/in/a.txt" becomes "a.txt", and a path without a slash comes
// back whole.
std::string NameOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ProgressDialog::ProgressDialog(std::uint64_t total, bool cancellable, int status_text_id,
                               QWidget* owner)
    : CDialog(res::kIddProgress, nullptr),
      meter_(total),
      cancellable_(cancellable),
      status_text_(LoadString(status_text_id)),
      owner_(owner) {
  Create();
  if (owner_ == nullptr) return;
  owner_->setEnabled(false);
  winId();  // the native window, to be made transient for the owner's
  if (QWindow* owner_window = owner_->window()->windowHandle()) {
    windowHandle()->setTransientParent(owner_window);
  }
}

ProgressDialog::~ProgressDialog() {
  EnableOwner();
}

void ProgressDialog::OnInitDialog() {
  ui_ = {.status = Control<QLabel>(res::progress::kIdcStatus),
         .bar = Control<QProgressBar>(res::progress::kIdcProgress),
         .cancel = Control<QPushButton>(res::kIdCancel)};
  CDialog::OnInitDialog();
  ui_.status->setTextFormat(Qt::PlainText);  // a file name is never markup
  ui_.status->setText(ToQString(status_text_));
  ui_.bar->setRange(0, ProgressMeter::kRange);
  ui_.bar->setValue(0);
  ui_.cancel->setEnabled(cancellable_);
  CentreOverOwner();
}

void ProgressDialog::Step(std::uint64_t bytes) {
  const std::int32_t position = meter_.Advance(bytes);
  // QProgressBar ignores a value outside its range, so without the limit an overshoot could leave
  // the bar short of full.
  ui_.bar->setValue(std::min(position, ProgressMeter::kRange));
}

void ProgressDialog::SetCurrentFile(const std::string& path) {
  QLabel* status = ui_.status;
  const QString line = ToQString(status_text_ + " " + EscapeControlBytes(NameOf(path)));
  status->setText(
      status->fontMetrics().elidedText(line, Qt::ElideMiddle, status->contentsRect().width()));
  // Qt shows a tool tip that looks like markup as rich text; the conversion escapes the path and
  // keeps it on one line.
  status->setToolTip(
      Qt::convertFromPlainText(ToQString(EscapeControlBytes(path)), Qt::WhiteSpaceNoWrap));
}

void ProgressDialog::OnCancel() {
  if (!cancellable_) return;
  // Cleared before the base class acts, so that whoever it tells of the cancelling already finds
  // IsOpen false.
  open_ = false;
  CDialog::OnCancel();
}

void ProgressDialog::CentreOverOwner() {
  const QRect over =
      owner_ != nullptr ? owner_->window()->geometry() : screen()->availableGeometry();
  QRect place(QPoint(), size());
  place.moveCenter(over.center());
  // The inner rectangles, as the frame is not known before the window shows.
  setGeometry(place);
}

void ProgressDialog::EnableOwner() {
  // The QPointer is null when there was no owner or it has been destroyed meanwhile.
  if (owner_ != nullptr) owner_->setEnabled(true);
}

}  // namespace qm
