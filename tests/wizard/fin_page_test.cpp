// The final page as a user meets it: its default output folder, the
// folder dialog, saving the job as a script, and Finish, which runs the job
// and closes the wizard, saying so when no file matches.
#include "wizard/fin_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "tests/support/program.h"
#include "tests/support/temp_dir.h"
#include "tests/wizard/sheet_fixture.h"
#include "tests/wizard/when_modal.h"
#include "wizard/framework/qt_text.h"
#include "wizard/sort_sheet.h"

namespace qm {
namespace {

using test::Choose;
using test::NameField;
using test::ReadFile;
using test::WhenModal;
using test::WriteFile;

class FinPageTest : public test::SheetFixture {
 protected:
  FinPageTest() {
    std::filesystem::create_directories(dir_ / "data/in");
    // The repeated "2,y" tells the two kinds of run apart: with duplicates deleted the output has
    // two lines, otherwise three.
    WriteFile(dir_ / "data/in/a.csv", "1,x\n2,y\n2,y\n");
    WriteFile(dir_ / "data/in/b.csv", "3,z\n");
    JobSettings& job = settings();
    job.file_specification = dir_ / "data/in/*.csv";
    job.SetDelimiter(",");
    job.sort_format = "1DS;";
    // Swaps the columns and joins them with ";", so "1,x" comes out as "x;1" and a result cannot
    // be mistaken for a copy of its input.
    job.output_format = "<<2>>;<<1>>";
  }

  // Opens the wizard and moves on to the final page.
  void OpenOnFinalPage() {
    sheet_.Create();
    sheet_.show();
    // The page count bounds the loop: if a page refuses to be left, Next() gets nowhere and the
    // loop still ends. The assertion below then reports how many messages the pages gave.
    for (int page = 0; page < sheet_.GetPageCount() && fin_page() == nullptr; ++page) {
      sheet_.Next();
    }
    ASSERT_NE(fin_page(), nullptr) << messages_.texts().size() << " messages";
  }

  // Null while another page is active, which is how OpenOnFinalPage() knows when to stop. The
  // accessors below go through it without a check, so they may be used only while the final page
  // is showing; after Back() a test reads settings() instead.
  CFinPage* fin_page() const { return dynamic_cast<CFinPage*>(sheet_.GetActivePage()); }
  QLineEdit* output_path() const { return fin_page()->ui().output_path; }
  QCheckBox* delete_duplicates() const { return fin_page()->ui().delete_duplicates; }
  // If the button opens a dialog, the click returns only after that dialog has closed. The answer
  // to the dialog must therefore be set up with WhenModal before the click.
  void Click(QAbstractButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
  // Presses "Save Script" and saves as `name` in the folder the dialog
  // opens in.
  void SaveScriptAs(const QString& name) {
    WhenModal<QFileDialog>([name](QFileDialog* dialog) { Choose(dialog, name); });
    Click(fin_page()->ui().save_script);
  }
};

// The default is derived from the file specification: inputs in data/in give data/output/, the
// folder next to theirs. It reaches both the field and the setting as soon as the page opens,
// before anything is typed or stored.
TEST_F(FinPageTest, AnEmptyOutputPathShowsTheFolderBesideTheInputs) {
  OpenOnFinalPage();
  EXPECT_EQ(sheet_.windowTitle(), "Quillmere - Sort Parameters");
  EXPECT_EQ(output_path()->text().toStdString(), dir_ / "data/output/");
  EXPECT_EQ(settings().output_path, dir_ / "data/output/");
  EXPECT_TRUE(sheet_.FinishButton()->isVisible());
  EXPECT_FALSE(sheet_.NextButton()->isVisible());
  EXPECT_TRUE(sheet_.BackButton()->isEnabled());
  // An empty list also shows that the pages passed on the way accepted the fixture's settings.
  EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// Going back stores the page just as going on would. The second opening must then show the stored
// values, and the default must not replace a path that is not empty.
TEST_F(FinPageTest, BackKeepsTheCheckBoxAndTheTypedPath) {
  settings().output_path = "/kept";
  OpenOnFinalPage();
  EXPECT_EQ(output_path()->text(), "/kept");
  delete_duplicates()->click();
  output_path()->setText("/typed");
  sheet_.Back();
  EXPECT_EQ(settings().delete_duplicates, 1);
  // The typed path is stored as text; nothing here creates a folder of that name.
  EXPECT_EQ(settings().output_path, "/typed");
  OpenOnFinalPage();
  EXPECT_TRUE(delete_duplicates()->isChecked());
  EXPECT_EQ(output_path()->text(), "/typed");
}

TEST_F(FinPageTest, BrowseStartsFromTheTypedPathAndShowsTheFolderChosen) {
  CreateFolder(dir_ / "out");
  CreateFolder(dir_ / "other");
  OpenOnFinalPage();
  // The typed path ends in a slash, while the dialog reports its folder without one, hence the
  // plain "out" expected below.
  output_path()->setText(ToQString(dir_ / "out/"));
  std::string opened_in;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    opened_in = ToBytes(dialog->directory().absolutePath());
    Choose(dialog, ToQString(dir_ / "other"));
  });
  Click(fin_page()->ui().browse);
  EXPECT_EQ(opened_in, dir_ / "out");
  EXPECT_EQ(output_path()->text().toStdString(), dir_ / "other");
  // The choice is stored at once, without leaving the page.
  EXPECT_EQ(settings().output_path, dir_ / "other");

  // Cancel keeps what was typed, and the sheet has taken it.
  output_path()->setText("/typed/");
  WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  Click(fin_page()->ui().browse);
  // The closing slash is still there: a cancelled dialog leaves the text alone, whereas accepting
  // a folder drops the slash.
  EXPECT_EQ(output_path()->text(), "/typed/");
  EXPECT_EQ(settings().output_path, "/typed/");
}

// Compares the whole file, so an extra entry, another order or a line end other than CR LF fails.
// Some values come from settings set before opening, others from controls changed on the page.
TEST_F(FinPageTest, SaveScriptWritesTheTenEntriesInOrder) {
  CreateFolder(dir_ / "jobs");
  settings().last_script_path = dir_ / "jobs/old.qmj";
  settings().lines_to_skip = 1;
  settings().buffer_size = 64000;
  OpenOnFinalPage();
  // This is a backslash and a "t", not a tab character, and the script must hold the same two
  // characters.
  settings().SetDelimiter("\\t");  // the column page guesses ","
  delete_duplicates()->click();
  output_path()->setText("/out");
  std::string opened_in;
  std::string proposed;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    opened_in = ToBytes(dialog->directory().absolutePath());
    proposed = ToBytes(NameField(dialog)->text());
    Choose(dialog, "new");
  });
  // The check box and the path were changed without leaving the page, so saving has to take them
  // from the controls first. Otherwise the script would lack "Delete Duplicates=1" and "/out".
  Click(fin_page()->ui().save_script);
  EXPECT_EQ(opened_in, dir_ / "jobs");
  EXPECT_EQ(proposed, "old.qmj");
  // Saved as typed, without an extension added.
  EXPECT_EQ(ReadFile(dir_ / "jobs/new"),
            "[Action]\r\n"
            "Output format=<<2>>;<<1>>\r\n"
            "File Name=" +
                (dir_ / "data/in/*.csv") +
                "\r\n"
                "Search Subdirectories=0\r\n"
                "Sort format=1DS;\r\n"
                "Delimiter=\\t\r\n"
                "Skip Lines=1\r\n"
                "Keep Skipped Lines=0\r\n"
                "Delete Duplicates=1\r\n"
                "Output Path=/out\r\n"
                "Buffer File Size=64000\r\n");
  // Saving under a new name leaves the remembered script as it was, so "old.qmj" stays in the
  // setting.
  EXPECT_EQ(settings().last_script_path, dir_ / "jobs/old.qmj");
}

// The dialog opens in the last script's folder and proposes its name; a
// script in the root opens the root, and a bare name only proposes itself.
TEST_F(FinPageTest, SaveScriptProposesTheLastScript) {
  const struct {
    std::string last_script_path;
    std::string opened_in;  // empty: wherever the dialog opens by itself
    std::string proposed;
  } cases[] = {
      {dir_ / "old.qmj", dir_.path(), "old.qmj"},
      {"/old.qmj", "/", "old.qmj"},
      {"old.qmj", "", "old.qmj"},
      {"", "", ""},
  };
  OpenOnFinalPage();
  for (const auto& c : cases) {
    // The setting is read at the click, not when the page opens, so one open page serves all the
    // cases.
    settings().last_script_path = c.last_script_path;
    std::string opened_in;
    std::string proposed;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      opened_in = ToBytes(dialog->directory().absolutePath());
      proposed = ToBytes(NameField(dialog)->text());
      // Rejecting the dialog keeps the cases from writing scripts, notably into the root folder,
      // and must not give a message.
      dialog->reject();
    });
    Click(fin_page()->ui().save_script);
    if (!c.opened_in.empty()) {
      EXPECT_EQ(opened_in, c.opened_in) << c.last_script_path;
    }
    EXPECT_EQ(proposed, c.proposed) << c.last_script_path;
  }
  EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// A field cleared before Finish gets its default again; the summary lists
// each file written, and the per-user values are stored.
TEST_F(FinPageTest, FinishRunsTheJobAndClosesTheWizard) {
  OpenOnFinalPage();
  output_path()->clear();
  test::SummarySeen summary;
  // Must be in place before Finish(), because the summary appears while that call is running;
  // `summary` is filled by the time it returns.
  const auto reading = test::ReadSummary(summary);
  sheet_.Finish();
  EXPECT_EQ(sheet_.result(), QDialog::Accepted);
  EXPECT_EQ(summary.counts, "2 files written, 0 not written");
  EXPECT_EQ(summary.rows,
            (std::vector<std::string>{
                (dir_ / "data/in/a.csv") + "\n    written to " + (dir_ / "data/output/a.csv"),
                (dir_ / "data/in/b.csv") + "\n    written to " + (dir_ / "data/output/b.csv"),
            }));
  EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
  // The lines come out in descending order of the first column, and "y;2" appears twice because
  // duplicates are kept here. Its location shows that the cleared field fell back to data/output.
  EXPECT_EQ(ReadFile(dir_ / "data/output/a.csv"), "y;2\ny;2\nx;1\n");
  EXPECT_EQ(store_.Read("Settings", "File Processed"), dir_ / "data/in/*.csv");
}

// The run would write every line as a bare line end.
TEST_F(FinPageTest, FinishRefusesAnEmptyOutputDefinition) {
  OpenOnFinalPage();
  // Cleared after the final page is open, so that the refusal comes from Finish and not from an
  // earlier page.
  settings().output_format.clear();
  sheet_.Finish();
  EXPECT_TRUE(sheet_.isVisible());
  EXPECT_EQ(messages_.texts(),
            std::vector<std::string>{"The output definition is empty: add a column or a text."});
  // The refusal must come before anything is done: no output folder is made and no per-user value
  // is stored.
  EXPECT_FALSE(PathExists(dir_ / "data/output"));
  EXPECT_FALSE(store_.Read("Settings", "File Processed").has_value());
}

TEST_F(FinPageTest, FinishWithoutAMatchingFileSaysWhyBeforeClosing) {
  const struct {
    std::string specification;
    std::string message;
  } cases[] = {
      {dir_ / "data/in/*.none", "No file matches \"" + (dir_ / "data/in/*.none") + "\"."},
      {dir_ / "data/in/", "No mask: add one, e.g. " + (dir_ / "data/in/") + "*.csv"},
  };
  // The wizard opens with a specification that matches; the cases replace it afterwards, so the
  // earlier pages never see the bad ones.
  OpenOnFinalPage();
  for (const auto& c : cases) {
    settings().file_specification = c.specification;
    // Empties the finder so that no file found for the previous specification is left to be
    // processed under the new one.
    sheet_.finder().Clear();
    messages_.Clear();
    // Calls the page directly instead of sheet_.Finish(), so the sheet stays open for the next
    // case. The result true means that the wizard may close even though nothing was processed.
    ASSERT_TRUE(fin_page()->OnWizardFinish()) << c.specification;
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(messages_.messages()[0].icon, MessageIcon::kExclamation);
  }
  EXPECT_FALSE(PathExists(dir_ / "data/output"));
}

// A script saved on the final page runs in batch mode to the very outputs
// that Finish writes.
TEST_F(FinPageTest, ASavedScriptRunsInBatchModeAsFinishDoes) {
  // Makes the save dialog open in dir_, so the bare name "job.qmj" given below ends up where the
  // batch run is started.
  settings().last_script_path = dir_ / "job.qmj";
  OpenOnFinalPage();
  delete_duplicates()->click();
  output_path()->setText(ToQString(dir_ / "out"));
  SaveScriptAs("job.qmj");
  test::SummarySeen summary;
  const auto reading = test::ReadSummary(summary);
  sheet_.Finish();
  // Stops the test here if Finish wrote nothing, since two missing outputs would prove nothing
  // when compared.
  ASSERT_EQ(summary.counts, "2 files written, 0 not written");
  const std::string finished_a = ReadFile(dir_ / "out/a.csv");
  const std::string finished_b = ReadFile(dir_ / "out/b.csv");
  // Three input lines give two: the repeated "2,y" is written once, so the check box had its
  // effect before the script is compared.
  EXPECT_EQ(finished_a, "y;2\nx;1\n");
  // Removes what Finish wrote, so the files read after the batch run can come only from that run.
  std::filesystem::remove_all(dir_ / "out");

  // The script is named relative to the working folder, dir_. The configuration folder is moved
  // below dir_ to keep the user's own settings out of the run, and the display variables are
  // emptied to show that batch mode needs no screen.
  const test::ProgramResult batch =
      test::RunProgram(QM_PROGRAM, {"/Cjob.qmj"}, dir_.path(),
                       {"TMPDIR=" + dir_.path(), "XDG_CONFIG_HOME=" + (dir_ / "config"),
                        "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="});
  EXPECT_EQ(batch.status, 0) << batch.error;
  EXPECT_EQ(ReadFile(dir_ / "out/a.csv"), finished_a);
  EXPECT_EQ(ReadFile(dir_ / "out/b.csv"), finished_b);
}

}  // namespace
}  // namespace qm
