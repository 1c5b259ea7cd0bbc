// What the tests of the wizard's sheet share: a temporary folder for files,
// the per-user store in memory, every message recorded, and the sheet; and
// reading the summary window that a run over several files ends with.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/profile.h"
#include "tests/support/temp_dir.h"
#include "tests/wizard/when_modal.h"
#include "wizard/framework/qt_text.h"
#include "wizard/run_summary_dialog.h"
#include "wizard/sort_sheet.h"

namespace qm::test {

// What the run's summary window showed.
struct SummarySeen {
  std::string title;
  std::string counts;
  std::vector<std::string> rows;
  std::string copied;  // what Copy List put on the clipboard
};

// Reads the summary window of the run that follows into `seen`, presses
// Copy List, and closes it with its OK button, once it opens.
inline std::unique_ptr<WhenShown<RunSummaryDialog>> ReadSummary(SummarySeen& seen) {
  return std::make_unique<WhenShown<RunSummaryDialog>>([&seen](RunSummaryDialog* dialog) {
    seen.title = ToBytes(dialog->windowTitle());
    seen.counts = ToBytes(dialog->ui().counts->text());
    for (int row = 0; row < dialog->ui().files->count(); ++row) {
      seen.rows.push_back(ToBytes(dialog->ui().files->item(row)->text()));
    }
    dialog->ui().copy->click();
    seen.copied = ToBytes(QApplication::clipboard()->text());
    dialog->ui().ok->click();
  });
}

class SheetFixture : public ::testing::Test {
 protected:
  SheetFixture() : settings_scope_(store_), messages_scope_(messages_) {}

  JobSettings& settings() { return sheet_.settings(); }

  TempDir dir_;
  MemoryProfileStore store_;
  ScopedProfileStore settings_scope_;
  RecordingReporter messages_;
  ScopedReporter messages_scope_;
  CSortSheet sheet_;
};

}  // namespace qm::test
