// The wizard's run on real widgets, on a thread of its own: a cancel in the
// middle of a large file (from the progress window or from the wizard)
// stops it there and hands the wizard back, and the run on every core
// writes what one thread writes.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <random>

#include "app/run_job.h"
#include "platform/paths.h"
#include "tests/support/temp_dir.h"
#include "tests/wizard/sheet_fixture.h"
#include "wizard/progress_dialog.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::WriteFile;

// The progress window while it shows, if it does.
ProgressDialog* ShownProgressDialog() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = dynamic_cast<ProgressDialog*>(window);
    if (dialog != nullptr && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

// Lines of five columns, as the bench file has them, many sharing keys.
std::string Lines(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += std::to_string(random() % 100000) + ",W" + std::to_string(random() % 500) + "," +
            std::to_string(random() % 1000) + "." + std::to_string(random() % 100) + ",w" +
            std::to_string(random() % 40) + ",20" + std::to_string(10 + random() % 15) + "\n";
  }
  return text;
}

class RunTest : public test::SheetFixture {
 protected:
  RunTest() {
    CreateFolder(dir_ / "in");
    CreateFolder(dir_ / "tmp");
    const char* previous = ::getenv("TMPDIR");
    previous_tmpdir_ = previous ? previous : "";
    ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    settings().file_specification = dir_ / "in/*.csv";
    settings().SetDelimiter(",");
    settings().sort_format = "2AS;1AS;";
    settings().output_format = "<<2>>,<<1>>,<<3>>";
    sheet_.Create();
    sheet_.show();
  }
  ~RunTest() override {
    if (previous_tmpdir_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", previous_tmpdir_.c_str(), 1);
    }
  }

  std::string previous_tmpdir_;
};

// The cancel comes as soon as the progress window names the large file,
// which takes the run about a second to sort through runs of 16 kB.
TEST_F(RunTest, ACancelInTheMiddleOfALargeFileStopsTheRunThere) {
  WriteFile(dir_ / "in/a.csv", "2,b\n1,a\n");
  WriteFile(dir_ / "in/b.csv", Lines(300000, 1));
  WriteFile(dir_ / "in/c.csv", "4,d\n3,c\n");
  settings().buffer_size = 16384;
  const struct {
    const char* way;
    std::function<void(ProgressDialog&, CSortSheet&)> cancel;
  } cases[] = {
      {"the progress window's button",
       [](ProgressDialog& dialog, CSortSheet&) { dialog.ui().cancel->click(); }},
      {"Escape in the progress window",
       [](ProgressDialog& dialog, CSortSheet&) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
      {"the wizard's close box", [](ProgressDialog&, CSortSheet& sheet) { sheet.close(); }},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir_ / "out");
    settings().output_path = dir_ / "out/";
    bool wizard_disabled = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      ProgressDialog* dialog = ShownProgressDialog();
      if (dialog == nullptr || !dialog->ui().status->text().contains("b.csv")) return;
      watch.stop();
      wizard_disabled = !sheet_.isEnabled();
      c.cancel(*dialog, sheet_);
    });
    watch.start();
    test::SummarySeen summary;
    const auto reading = test::ReadSummary(summary);
    QWidget* focus = sheet_.focusWidget();
    ASSERT_NE(focus, nullptr);
    const RunSummary run = sheet_.RunJob();

    EXPECT_TRUE(wizard_disabled) << c.way;
    EXPECT_TRUE(run.cancelled) << c.way;
    // The earlier output stays; the one being written is gone with its
    // temporary files, and nothing follows.
    EXPECT_EQ(ListFolder(dir_ / "out"), "a.csv") << c.way;
    EXPECT_EQ(ReadFile(dir_ / "out/a.csv"), "a,1,\nb,2,\n") << c.way;
    EXPECT_EQ(ListFolder(dir_ / "tmp"), "") << c.way;
    EXPECT_EQ(summary.counts, "1 file written, 2 not written (2 cancelled)") << c.way;
    EXPECT_EQ(summary.rows, (std::vector<std::string>{
                                (dir_ / "in/b.csv") + "\n    cancelled: nothing was written",
                                (dir_ / "in/c.csv") + "\n    not processed: the run was cancelled",
                                (dir_ / "in/a.csv") + "\n    written to " + (dir_ / "out/a.csv")}))
        << c.way;
    // The wizard is handed back, open, where the user was.
    EXPECT_TRUE(sheet_.isEnabled()) << c.way;
    EXPECT_TRUE(sheet_.isVisible()) << c.way;
    EXPECT_EQ(sheet_.focusWidget(), focus) << c.way;
    EXPECT_EQ(ShownProgressDialog(), nullptr) << c.way;
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{}) << c.way;
  }
}

class NoDisplay : public ProgressDisplay {
 public:
  void Step(std::uint64_t) override {}
  void SetCurrentFile(const std::string&) override {}
};

// The wizard sorts and builds the lines on every core; its outputs are
// those of one thread, in memory and through runs.
TEST_F(RunTest, TheRunOnEveryCoreWritesWhatOneThreadWrites) {
  WriteFile(dir_ / "in/lines.csv", Lines(60000, 2));
  const struct {
    const char* sort_format;
    const char* output_format;
    std::int32_t delete_duplicates;
  } jobs[] = {
      {"2AS;1DS;", "<<2>>;<<1>>;<<3>>", 0},
      {"4D;", "<<4W4F.>>|<<2\t+[0-9]\t%1>\t>>", 1},
  };
  for (const auto& job : jobs) {
    for (std::uint32_t buffer : {1u << 24, 100000u}) {
      settings().sort_format = job.sort_format;
      settings().output_format = job.output_format;
      settings().delete_duplicates = job.delete_duplicates;
      settings().buffer_size = buffer;
      std::filesystem::remove_all(dir_ / "one");
      std::filesystem::remove_all(dir_ / "all");
      settings().output_path = dir_ / "one/";
      FileFinder finder;
      qm::RunJob(settings(), finder, [](std::uint64_t) { return std::make_unique<NoDisplay>(); });
      settings().output_path = dir_ / "all/";
      sheet_.RunJob();
      const std::string one = ReadFile(dir_ / "one/lines.csv");
      EXPECT_FALSE(one.empty());
      EXPECT_TRUE(ReadFile(dir_ / "all/lines.csv") == one)
          << job.sort_format << " " << job.output_format << " " << buffer;
    }
  }
  EXPECT_EQ(messages_.texts().size(), 4u);  // that the one file was written
}

}  // namespace
}  // namespace qm
