// The run's progress window on real widgets: the bar over the bytes, the
// ways a user cancels and the way the program closes it, its owner disabled
// meanwhile, and the status line. How a run drives it: tests/wizard/
// run_test.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <memory>
#include <vector>

#include "res/string_table.h"
#include "wizard/progress_dialog.h"

void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace qm {
namespace {

class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() {
    owner_.setGeometry(120, 90, 600, 400);
    owner_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner_));
  }

  // Opens the dialog as the run does.
  ProgressDialog& Open(std::uint64_t total) {
    dialog_.reset();  // its destruction would enable the owner again
    dialog_ = std::make_unique<ProgressDialog>(total, true, res::kIdsProcessing, &owner_);
    dialog_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    return *dialog_;
  }

  static QProgressBar* Bar(const ProgressDialog& dialog) { return dialog.ui().bar; }
  static QPushButton* CancelButton(const ProgressDialog& dialog) { return dialog.ui().cancel; }
  static QLabel* Status(const ProgressDialog& dialog) { return dialog.ui().status; }

  QDialog owner_;
  std::unique_ptr<ProgressDialog> dialog_;
};

TEST_F(ProgressTest, TheBarFollowsTheBytesAndStaysFullPastTheTotal) {
  const struct {
    std::uint64_t total;
    std::vector<std::uint64_t> steps;
    std::vector<int> positions;
  } cases[] = {
      {1000, {250, 250, 500}, {50, 100, 200}},
      {0, {0, 1000}, {0, 0}},
      {1000, {999, 800, UINT64_MAX}, {199, 200, 200}},
  };
  for (const auto& c : cases) {
    ProgressDialog& dialog = Open(c.total);
    EXPECT_EQ(Bar(dialog)->minimum(), 0);
    EXPECT_EQ(Bar(dialog)->maximum(), 200);
    EXPECT_EQ(Bar(dialog)->value(), 0);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      dialog.Step(c.steps[i]);
      EXPECT_EQ(Bar(dialog)->value(), c.positions[i]) << c.total << " step " << i;
    }
    EXPECT_TRUE(dialog.IsOpen());
  }
}

TEST_F(ProgressTest, ADialogMadeWithoutCancellingCannotBeCancelled) {
  owner_.setEnabled(false);  // as the dialog of the run leaves it
  ProgressDialog dialog(1000, false, res::kIdsProcessing, &owner_);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_FALSE(CancelButton(dialog)->isEnabled());
  QTest::keyClick(&dialog, Qt::Key_Escape);
  dialog.close();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.IsOpen());
  EXPECT_FALSE(owner_.isEnabled());
}

// The run, told so, stops at once; the owner is enabled when the run has
// ended and closes the dialog.
TEST_F(ProgressTest, EachWayOfCancellingClosesItAndTellsTheRun) {
  const struct {
    const char* way;
    void (*cancel)(ProgressDialog&);
  } cases[] = {
      {"button", [](ProgressDialog& d) { QTest::mouseClick(CancelButton(d), Qt::LeftButton); }},
      {"Escape", [](ProgressDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](ProgressDialog& d) { d.close(); }},
  };
  for (const auto& c : cases) {
    ProgressDialog& dialog = Open(1000);
    int told = 0;
    QObject::connect(&dialog, &QDialog::rejected, [&told] { ++told; });
    EXPECT_FALSE(owner_.isEnabled()) << c.way;
    c.cancel(dialog);
    EXPECT_FALSE(dialog.IsOpen()) << c.way;
    EXPECT_FALSE(dialog.isVisible()) << c.way;
    EXPECT_EQ(told, 1) << c.way;
    EXPECT_FALSE(owner_.isEnabled()) << c.way;
    dialog_.reset();
    EXPECT_TRUE(owner_.isEnabled()) << c.way;
  }
}

TEST_F(ProgressTest, ClosingByTheProgramEnablesTheOwner) {
  Open(1000);
  EXPECT_FALSE(owner_.isEnabled());
  dialog_.reset();
  EXPECT_TRUE(owner_.isEnabled());
}

// The wizard runs modally when it starts a run; the dialog it owns still
// takes the user's Cancel.
TEST_F(ProgressTest, TheDialogTakesInputWhileItsOwnerIsModal) {
  owner_.hide();
  owner_.setWindowModality(Qt::ApplicationModal);
  owner_.show();
  ProgressDialog& dialog = Open(1000);
  // Through the window, as the window system delivers it, so that a blocked
  // window would drop it.
  QPushButton* cancel = CancelButton(dialog);
  QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                    cancel->mapTo(&dialog, cancel->rect().center()));
  EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(ProgressTest, OpensCentredOverItsOwnerOrTheScreen) {
  const ProgressDialog& dialog = Open(1000);
  EXPECT_EQ(dialog.geometry().center(), owner_.geometry().center());
  EXPECT_TRUE(dialog.isEnabled());  // no child of the owner, which is disabled
  const ProgressDialog alone(1000, true, res::kIdsProcessing, nullptr);
  EXPECT_EQ(alone.geometry().center(), alone.screen()->availableGeometry().center());
}

TEST_F(ProgressTest, TheStatusLineNamesTheFileAndItsToolTipThePath) {
  ProgressDialog& dialog = Open(1000);
  QLabel* status = Status(dialog);
  EXPECT_EQ(status->text(), "Processing");
  const auto tool_tip = [status] {
    QTextDocument document;
    document.setHtml(status->toolTip());
    return document.toPlainText();
  };
  const struct {
    std::string path;
    QString line;
    QString tool_tip;
  } cases[] = {
      {"/data/in/a.csv", "Processing a.csv", "/data/in/a.csv"},
      {"plain.txt", "Processing plain.txt", "plain.txt"},
      {"/data/<b>bold.csv", "Processing <b>bold.csv", "/data/<b>bold.csv"},
      {"/da\ta/two\nlines.csv", "Processing two\\nlines.csv", "/da\\ta/two\\nlines.csv"},
  };
  for (const auto& c : cases) {
    dialog.SetCurrentFile(c.path);
    EXPECT_EQ(status->text(), c.line) << c.path;
    EXPECT_EQ(tool_tip(), c.tool_tip) << c.path;
  }
  const std::string long_name = "begin" + std::string(200, 'x') + "end.csv";
  dialog.SetCurrentFile("/data/" + long_name);
  const QString line = status->text();
  EXPECT_TRUE(line.startsWith("Processing begin")) << line.toStdString();
  EXPECT_TRUE(line.endsWith("end.csv")) << line.toStdString();
  EXPECT_TRUE(line.contains(QChar(0x2026))) << line.toStdString();
  EXPECT_LE(status->fontMetrics().horizontalAdvance(line), status->width());
  EXPECT_EQ(tool_tip(), QString::fromStdString("/data/" + long_name));
}

}  // namespace
}  // namespace qm
