/*
 * Reports a finished run in a form chosen by the number of its files. ShowRunSummary shows nothing
 * for none, passes a single file to ShowOneFile, which uses message boxes, and opens a modal
 * RunSummaryDialog for two or more. The dialog takes its counts, rows and copy text from the
 * summary while it is constructed and does not need the summary afterwards.
 */
#include "wizard/run_summary_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/messages.h"
#include "platform/quoted_name.h"
#include "platform/resources.h"
#include "res/string_table.h"
#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

using Result = FileOutcome::Result;

// The boxes of a run over one file: the message that it was written, with
// its notes, or what refused it.
void ShowOneFile(const FileOutcome& file) {
  // Every message of a refusal gets a box of its own, one after another; a refusal without
  // messages shows nothing.
  if (file.result == Result::kRefused) {
    for (const std::string& message : file.messages) {
      ShowMessage(message, MessageButtons::kOk, MessageIcon::kExclamation);
    }
    return;
  }
  if (file.result != Result::kWritten) return;  // the user's own choice
  std::string text = LoadString(res::kIdsFileWritten) + EscapeControlBytes(file.output);
  // Notes share the box of the success message, each set off from what precedes it by an empty
  // line.
  for (const std::string& note : file.messages) text += "\n\n" + note;
  ShowMessage(text, MessageButtons::kOk, MessageIcon::kInformation);
}

}  // namespace

RunSummaryDialog::RunSummaryDialog(const RunSummary& summary, QWidget* parent)
    : QDialog(parent), text_(SummaryText(summary)) {
  setWindowTitle(ToQString(LoadString(res::kIdsAppTitle)));
  ui_ = {.icon = new QLabel(this),
         .counts = new QLabel(ToQString(SummaryCounts(summary)), this),
         .files = new QListWidget(this),
         .copy = new QPushButton(tr("&Copy List"), this),
         .ok = new QPushButton(tr("OK"), this)};
  // One refused file is enough for the warning icon; files left unwritten for another reason keep
  // the information icon.
  const bool refused =
      std::any_of(summary.files.begin(), summary.files.end(),
                  [](const FileOutcome& file) { return file.result == Result::kRefused; });
  const int icon_size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  ui_.icon->setPixmap(
      style()
          ->standardIcon(refused ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation,
                         nullptr, this)
          .pixmap(icon_size, icon_size));
  ui_.counts->setTextFormat(Qt::PlainText);
  for (const std::string& row : SummaryRows(summary)) ui_.files->addItem(ToQString(row));
  ui_.files->setAlternatingRowColors(true);
  ui_.ok->setDefault(true);
  connect(ui_.copy, &QPushButton::clicked, this, &RunSummaryDialog::OnCopy);
  connect(ui_.ok, &QPushButton::clicked, this, &QDialog::accept);

  // The two rows have no parent until addLayout hands them to the outer layout, which then owns
  // them; the widgets belong to the dialog.
  auto* top = new QHBoxLayout;
  top->addWidget(ui_.icon);
  top->addWidget(ui_.counts, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ui_.copy);
  buttons->addWidget(ui_.ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(ui_.files, 1);
  layout->addLayout(buttons);
  resize(560, 360);
}

void RunSummaryDialog::OnCopy() {
  QApplication::clipboard()->setText(ToQString(text_));
}

void ShowRunSummary(const RunSummary& summary, QWidget* parent) {
  if (summary.files.empty()) return;
  if (summary.files.size() == 1) {
    ShowOneFile(summary.files.front());
    return;
  }
  RunSummaryDialog dialog(summary, parent);
  dialog.exec();
}

}  // namespace qm
