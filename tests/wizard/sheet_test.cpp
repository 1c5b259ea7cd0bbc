// The wizard as a user meets it: the sheet opens on the start page, takes
// the file name and the numbers, loads scripts, remembers what it should,
// and the column definition page previews the first file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/messages.h"
#include "platform/profile.h"
#include "script/persistent_settings.h"
#include "tests/support/temp_dir.h"
#include "tests/wizard/sheet_fixture.h"
#include "wizard/delim_page.h"
#include "wizard/drop_combo_box.h"
#include "wizard/framework/grid_ctrl.h"
#include "wizard/sort_sheet.h"
#include "wizard/start_page.h"

namespace qm {
namespace {

using test::WriteFile;

bool HasFocus(const QWidget* widget) {
  QWidget* focus = QApplication::focusWidget();
  return focus == widget || widget->isAncestorOf(focus);
}

class SheetTest : public test::SheetFixture {
 protected:
  // Opens the wizard on whatever the sheet and the store hold by then.
  void Open() {
    sheet_.Create();
    sheet_.show();
    sheet_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  }

  CStartPage& start_page() const { return *static_cast<CStartPage*>(sheet_.GetPage(0)); }
  CDelimPage& delim_page() const { return *static_cast<CDelimPage*>(sheet_.GetPage(1)); }
  const CStartPage::Ui& start() const { return start_page().ui(); }
  QComboBox* file_name() const { return start().file_name; }
  QLineEdit* delimiter() const { return delim_page().ui().delimiter; }
  QLabel* preview_file() const { return delim_page().ui().preview_file; }
  CGridCtrl* grid() const { return delim_page().ui().grid; }

  void TypeFileName(const std::string& text) {
    file_name()->setFocus();
    file_name()->lineEdit()->selectAll();
    QTest::keyClicks(file_name()->lineEdit(), QString::fromStdString(text));
  }
};

TEST_F(SheetTest, AFreshStartOpensOnTheStartPageWithTheDefaults) {
  Open();
  EXPECT_EQ(sheet_.windowTitle(), "Quillmere - File Parameters");
  EXPECT_FALSE(sheet_.windowIcon().isNull());
  EXPECT_EQ(file_name()->currentText(), "");
  EXPECT_EQ(start().buffer_size->text(), "1000000");
  EXPECT_EQ(start().skip_lines->text(), "0");
  EXPECT_EQ(start().preview_lines->text(), "5");
  EXPECT_FALSE(start().search_subdirectories->isChecked());
  EXPECT_TRUE(HasFocus(file_name()));
}

TEST_F(SheetTest, AnEmptyFileNameKeepsThePageOpen) {
  Open();
  sheet_.Next();
  EXPECT_EQ(sheet_.GetActiveIndex(), 0);
  EXPECT_EQ(messages_.texts(), std::vector<std::string>{"Please enter (or drop) a file name"});
  EXPECT_TRUE(HasFocus(file_name()));
}

// A changed file name, even in letter case only, drops the files found for
// the old one and the output definition made for them.
TEST_F(SheetTest, AChangedFileNameForgetsTheFilesAndTheOutputDefinition) {
  WriteFile(dir_ / "a.csv", "x,y\n");
  settings().file_specification = dir_ / "*.csv";
  settings().output_format = "<<1>>";
  Open();
  std::string folder;
  sheet_.PrepareFileList(folder);
  ASSERT_EQ(sheet_.finder().FileCount(), 1);

  sheet_.Next();  // unchanged
  EXPECT_EQ(settings().output_format, "<<1>>");
  EXPECT_EQ(sheet_.finder().FileCount(), 1);
  sheet_.Back();
  TypeFileName(dir_ / "*.CSV");
  QTest::keyClick(file_name()->lineEdit(), Qt::Key_Return);  // Enter is Next
  EXPECT_EQ(sheet_.GetActiveIndex(), 1);
  EXPECT_EQ(settings().file_specification, dir_ / "*.CSV");
  EXPECT_EQ(settings().output_format, "");
}

TEST_F(SheetTest, TheStoredNamesComeBackButAPresetFileNameIsShown) {
  store_.Write("Settings", "File Processed1", "/b/*.csv");
  store_.Write("Settings", "File Processed2", "/a/*.csv");
  store_.Write("Settings", "File Processed", "/b/*.csv");
  store_.Write("Settings", "Last Script", "/jobs/x.qmj");
  settings().file_specification = "/b/*.csv;*.txt";  // given with /F
  Open();
  EXPECT_EQ(file_name()->currentText(), "/b/*.csv;*.txt");
  ASSERT_EQ(file_name()->count(), 2);
  EXPECT_EQ(file_name()->itemText(0), "/a/*.csv");
  EXPECT_EQ(settings().last_script_path, "/jobs/x.qmj");
}

TEST_F(SheetTest, LoadingAScriptFillsThePageAndKeepsWhatItLacks) {
  WriteFile(dir_ / "job.qmj", "[Action]\nOutput format=<<2>>\nFile Name=" + (dir_ / "*.csv") +
                                  "\nSkip Lines=5000\nDelimiter=\\t\n");
  WriteFile(dir_ / "no-name.qmj", "[Action]\nOutput format=<<1>>\n");
  WriteFile(dir_ / "other.txt", "plain text\n");
  Open();
  start().preview_lines->setText("9");  // typed, not in any script
  start_page().LoadScriptFile(dir_ / "job.qmj");
  EXPECT_EQ(settings().last_script_path, dir_ / "job.qmj");
  EXPECT_EQ(file_name()->currentText().toStdString(), dir_ / "*.csv");
  EXPECT_EQ(file_name()->itemText(0).toStdString(), dir_ / "*.csv");
  EXPECT_EQ(start().skip_lines->text(), "5000");  // refused only on leaving
  EXPECT_EQ(start().preview_lines->text(), "9");
  EXPECT_EQ(settings().decoded_delimiter, "\t");

  TypeFileName(dir_ / "typed.csv");
  start_page().LoadScriptFile(dir_ / "no-name.qmj");
  EXPECT_EQ(file_name()->currentText().toStdString(), dir_ / "typed.csv");
  EXPECT_EQ(settings().output_format, "<<1>>");

  // Not a script: said so, and nothing changes but the last script path.
  messages_.Clear();
  start_page().LoadScriptFile(dir_ / "other.txt");
  EXPECT_EQ(settings().last_script_path, dir_ / "other.txt");
  EXPECT_EQ(settings().output_format, "<<1>>");
  EXPECT_EQ(messages_.texts().size(), 1u);

  sheet_.Next();
  EXPECT_EQ(sheet_.GetActiveIndex(), 0);
  EXPECT_EQ(messages_.texts().back(), "Please enter an integer between 0 and 1000.");
}

// "Keep at top" beside Skip, reached by its own letter, and loaded from a
// script as the other values are.
TEST_F(SheetTest, KeepAtTopKeepsTheSkippedLines) {
  WriteFile(dir_ / "job.qmj", "[Action]\nOutput format=<<1>>\nKeep Skipped Lines=0\n");
  settings().file_specification = dir_ / "*.csv";
  settings().keep_skipped_lines = 1;
  Open();
  EXPECT_TRUE(start().keep_skipped_lines->isChecked());
  start_page().LoadScriptFile(dir_ / "job.qmj");
  EXPECT_FALSE(start().keep_skipped_lines->isChecked());

  // A button's letter clicks it as the mouse does, a moment later.
  QTest::keyClick(&sheet_, Qt::Key_K, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return start().keep_skipped_lines->isChecked(); }));
  EXPECT_TRUE(HasFocus(start().keep_skipped_lines));
  sheet_.Next();
  EXPECT_EQ(sheet_.GetActiveIndex(), 1);
  EXPECT_EQ(settings().keep_skipped_lines, 1);
}

TEST_F(SheetTest, BrowsingPutsTheFileOnTopAndForgetsTheOldFiles) {
  settings().output_format = "<<1>>";
  Open();
  start_page().UseBrowsedFile("/data/b.csv");
  EXPECT_EQ(file_name()->currentText(), "/data/b.csv");
  EXPECT_EQ(file_name()->itemText(0), "/data/b.csv");
  EXPECT_EQ(settings().file_specification, "/data/b.csv");
  EXPECT_EQ(settings().output_format, "");
}

TEST_F(SheetTest, TheColumnPagePreviewsTheFirstFileWithTheGuessedDelimiter) {
  WriteFile(dir_ / "a.csv", "a,b,c\n1,\"2,5\",3\nx;y\n");
  settings().file_specification = dir_ / "*.csv";
  Open();
  sheet_.Next();
  EXPECT_EQ(sheet_.windowTitle(), "Quillmere - Column definition");
  EXPECT_EQ(preview_file()->text(), "a.csv");
  EXPECT_EQ(delimiter()->text(), ",");
  EXPECT_EQ(settings().decoded_delimiter, ",");
  EXPECT_EQ(grid()->GetColumnCount(), 4);
  EXPECT_EQ(grid()->GetRowCount(), 6);
  EXPECT_EQ(grid()->GetItemText(0, 3), "C");
  EXPECT_EQ(grid()->GetItemText(2, 2), "\"2,5\"");
  EXPECT_EQ(grid()->GetItemText(5, 0), "05");

  // Another delimiter splits the same text again.
  delimiter()->setText(";");
  QTest::mouseClick(delim_page().ui().preview, Qt::LeftButton);
  EXPECT_EQ(sheet_.PreviewColumns, 2);
  EXPECT_EQ(grid()->GetColumnCount(), 3);
  EXPECT_EQ(grid()->GetItemText(1, 1), "a,b,c");
  EXPECT_EQ(grid()->GetItemText(3, 2), "y");

  // A typed delimiter stays when the page opens again.
  sheet_.Back();
  sheet_.Next();
  EXPECT_EQ(delimiter()->text(), ";");
}

// A guess is only a guess: the guess for another file name replaces it, and
// a delimiter typed over it stays.
TEST_F(SheetTest, AGuessGivesWayToTheGuessForANewFileNameButATypedOneStays) {
  WriteFile(dir_ / "a.csv", "a,b\n");
  WriteFile(dir_ / "b.csv", "a;b\n");
  settings().file_specification = dir_ / "a.csv";
  Open();
  sheet_.Next();
  EXPECT_EQ(delimiter()->text(), ",");
  sheet_.Back();
  TypeFileName(dir_ / "b.csv");
  sheet_.Next();
  EXPECT_EQ(delimiter()->text(), ";");
  delimiter()->setText("|");
  sheet_.Back();
  TypeFileName(dir_ / "a.csv");
  sheet_.Next();
  EXPECT_EQ(delimiter()->text(), "|");
  EXPECT_EQ(sheet_.PreviewColumns, 1);
}

// Only the first byte would split the lines: the rest of a longer
// delimiter would be lost.
TEST_F(SheetTest, TheDelimiterIsOneCharacterOrOneEscape) {
  WriteFile(dir_ / "a.csv", "a,b\n");
  settings().file_specification = dir_ / "a.csv";
  Open();
  sheet_.Next();
  const struct {
    const char* typed;
    const char* decoded;  // null: refused
  } cases[] = {
      {";", ";"}, {"\\t", "\t"}, {"\\065", "5"}, {"", ""}, {";;", nullptr}, {"\\t;", nullptr},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    const std::string before = settings().decoded_delimiter;
    delimiter()->setText(c.typed);
    sheet_.Next();
    if (c.decoded == nullptr) {
      EXPECT_EQ(sheet_.GetActiveIndex(), 1) << c.typed;
      EXPECT_EQ(
          messages_.texts(),
          std::vector<std::string>{"The delimiter is one character, or one escape such as \\t."})
          << c.typed;
      EXPECT_EQ(settings().decoded_delimiter, before) << c.typed;
      continue;
    }
    EXPECT_EQ(sheet_.GetActiveIndex(), 2) << c.typed;
    EXPECT_EQ(settings().decoded_delimiter, c.decoded) << c.typed;
    sheet_.Back();
  }
}

TEST_F(SheetTest, ATabSeparatedFileShowsTheTabAsAnEscape) {
  WriteFile(dir_ / "a.tsv", "a\tb\n");
  settings().file_specification = dir_ / "a.tsv";
  Open();
  sheet_.Next();
  EXPECT_EQ(delimiter()->text(), "\\t");
  EXPECT_EQ(settings().decoded_delimiter, "\t");
}

TEST_F(SheetTest, WithoutAMatchingFileTheColumnPageSaysSo) {
  settings().file_specification = dir_ / "*.none";
  settings().SetDelimiter(";");
  Open();
  sheet_.Next();
  EXPECT_EQ(sheet_.GetActiveIndex(), 1);
  EXPECT_EQ(messages_.texts(),
            std::vector<std::string>{"No file matches \"" + (dir_ / "*.none") + "\"."});
  EXPECT_EQ(delimiter()->text(), ";");
  // The grid shows no line, under its line numbers and letters all the same.
  EXPECT_EQ(grid()->GetItemText(0, 1), "A");
  EXPECT_EQ(grid()->GetItemText(1, 0), "01");
  EXPECT_EQ(grid()->GetItemText(1, 1), "");
  sheet_.Back();
  EXPECT_EQ(settings().decoded_delimiter, ";");
}

TEST_F(SheetTest, TheRunAsksBeforeReplacingAndSumsUpEveryFile) {
  test::TempDir out;
  WriteFile(dir_ / "a.csv", "b\na\n");
  WriteFile(dir_ / "b.csv", "d\nc\n");
  WriteFile(dir_ / "c.csv", "");
  WriteFile(out / "a.csv", "old\n");
  settings().file_specification = dir_ / "*.csv";
  settings().output_path = out.path();
  settings().output_format = "<<1>>";
  settings().sort_format = "1AS;";
  Open();
  RecordingReporter answers_no(MessageAnswer::kNo);
  ScopedReporter scope(answers_no);
  test::SummarySeen summary;
  const auto reading = test::ReadSummary(summary);
  sheet_.RunJob();
  EXPECT_EQ(answers_no.texts(),
            std::vector<std::string>{"File " + (out / "a.csv") +
                                     " exists\nWould you like to overwrite it?"});
  EXPECT_EQ(answers_no.messages()[0].buttons, MessageButtons::kYesNoToAllCancel);
  EXPECT_EQ(summary.title, "Quillmere");
  EXPECT_EQ(summary.counts, "1 file written, 2 not written");
  // What refused a file is the message the run would have shown.
  EXPECT_EQ(summary.rows,
            (std::vector<std::string>{
                (dir_ / "c.csv") + "\n    not written:\n    \"" + (dir_ / "c.csv") +
                    "\" is empty; there is nothing to sort.",
                (dir_ / "a.csv") + "\n    not written: " + (out / "a.csv") + " exists and was kept",
                (dir_ / "b.csv") + "\n    written to " + (out / "b.csv")}));
  std::string listed = summary.counts + "\n";
  for (const std::string& row : summary.rows) listed += "\n" + row + "\n";
  EXPECT_EQ(summary.copied, listed);
  EXPECT_EQ(test::ReadFile(out / "a.csv"), "old\n");
  EXPECT_EQ(test::ReadFile(out / "b.csv"), "c\nd\n");
  // The progress window has gone and handed the wizard back.
  EXPECT_TRUE(sheet_.isEnabled());
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(window->isVisible() && window != &sheet_) << window->windowTitle().toStdString();
  }
}

// Yes to All and No to All answer the question of every file after the
// first too.
TEST_F(SheetTest, AnAnswerToAllIsTheAnswerForTheRestOfTheRun) {
  test::TempDir out;
  for (const char* name : {"a.csv", "b.csv", "c.csv"}) {
    WriteFile(dir_ / name, "2\n1\n");
    WriteFile(out / name, "old\n");
  }
  settings().file_specification = dir_ / "*.csv";
  settings().output_path = out.path();
  settings().output_format = "<<1>>";
  settings().sort_format = "1AS;";
  Open();
  const struct {
    MessageAnswer answer;
    const char* output;
    const char* counts;
  } cases[] = {
      {MessageAnswer::kNoToAll, "old\n", "0 files written, 3 not written"},
      {MessageAnswer::kYesToAll, "1\n2\n", "3 files written, 0 not written"},
  };
  for (const auto& c : cases) {
    RecordingReporter answers(c.answer);
    ScopedReporter scope(answers);
    test::SummarySeen summary;
    const auto reading = test::ReadSummary(summary);
    sheet_.RunJob();
    EXPECT_EQ(answers.texts(), std::vector<std::string>{"File " + (out / "a.csv") +
                                                        " exists\nWould you like to overwrite it?"})
        << c.counts;
    EXPECT_EQ(summary.counts, c.counts);
    for (const char* name : {"a.csv", "b.csv", "c.csv"}) {
      EXPECT_EQ(test::ReadFile(out / name), c.output) << name;
    }
  }
}

// A run over one file says that it was written in the words of old, with
// the information icon, and with the notes of what the output cannot show.
TEST_F(SheetTest, TheMessageThatAFileWasWrittenCarriesItsNotes) {
  test::TempDir out;
  WriteFile(dir_ / "wide.csv", "a,1\nb,2,x,y\nc,\"3\n4\"\n");
  settings().file_specification = dir_ / "wide.csv";
  settings().output_path = out.path();
  settings().SetDelimiter(",");
  settings().output_format = "<<1>>,<<2>>";
  Open();
  RecordingReporter reporter;
  ScopedReporter scope(reporter);
  sheet_.RunJob();
  const std::string input = "\"" + (dir_ / "wide.csv") + "\": ";
  EXPECT_EQ(reporter.texts(),
            std::vector<std::string>{
                "Sorted file was written to :\n" + (out / "wide.csv") + "\n\n" + input +
                "1 line has more than the 2 columns that the output definition writes (up to "
                "4).\n\n" +
                input +
                "1 line ends inside quotes; a line break inside a quoted field is not "
                "supported, and that record was sorted as separate lines."});
  EXPECT_EQ(reporter.messages()[0].icon, MessageIcon::kInformation);
  EXPECT_EQ(test::ReadFile(out / "wide.csv"), "a,1\nb,2\nc,\"3\n4\",\n");
}

}  // namespace
}  // namespace qm
