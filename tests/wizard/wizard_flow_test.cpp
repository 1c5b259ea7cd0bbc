// The whole wizard as a user goes through it: the typical job from the first
// page to Finish, with every file written and the settings remembered.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "script/persistent_settings.h"
#include "tests/support/temp_dir.h"
#include "tests/wizard/sheet_fixture.h"
#include "tests/wizard/when_modal.h"
#include "wizard/delim_page.h"
#include "wizard/drop_combo_box.h"
#include "wizard/fin_page.h"
#include "wizard/framework/grid_ctrl.h"
#include "wizard/out_page.h"
#include "wizard/preview.h"
#include "wizard/sort_page.h"
#include "wizard/sort_sheet.h"
#include "wizard/start_page.h"

namespace qm {
namespace {

using test::ReadFile;
using test::WriteFile;

class WizardFlowTest : public test::SheetFixture {
 protected:
  WizardFlowTest() {
    CreateFolder(dir_ / "data");
    sheet_.Create();
    sheet_.show();
    sheet_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  }

  // The widgets of the page the wizard shows, which must be a `Page`.
  template <class Page>
  const typename Page::Ui& Ui() const {
    auto* page = dynamic_cast<Page*>(sheet_.GetActivePage());
    EXPECT_NE(page, nullptr) << Caption();
    return page->ui();
  }
  void Click(QAbstractButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
  void Type(QLineEdit* edit, const std::string& text) const {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(text));
  }
  void Pick(QListWidget* box, int row) const {
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->visualItemRect(box->item(row)).center());
  }
  std::vector<std::string> Entries(QListWidget* box) const {
    std::vector<std::string> entries;
    for (int row = 0; row < box->count(); ++row)
      entries.push_back(box->item(row)->text().toStdString());
    return entries;
  }
  void PressNext() const { QTest::mouseClick(sheet_.NextButton(), Qt::LeftButton); }
  std::string Caption() const { return sheet_.windowTitle().toStdString(); }
};

// The files of a folder, their second column sorted descending, the first two
// columns swapped and joined by a semicolon, duplicates dropped, into the
// default output folder.
TEST_F(WizardFlowTest, TheTypicalJobFromTheFirstPageToFinish) {
  WriteFile(dir_ / "data/a.csv", "1,pear\n2,apple\n3,fig\n2,apple\n");
  WriteFile(dir_ / "data/b.csv", "x,b\ny,a\ny,a\n");

  QComboBox* file_name = Ui<CStartPage>().file_name;
  Type(file_name->lineEdit(), dir_ / "data/*.csv");
  QTest::keyClick(file_name->lineEdit(), Qt::Key_Return);

  ASSERT_EQ(Caption(), "Quillmere - Column definition");
  EXPECT_EQ(Ui<CDelimPage>().delimiter->text(), ",");
  QTest::keyClick(Ui<CDelimPage>().delimiter, Qt::Key_Return);

  ASSERT_EQ(Caption(), "Quillmere - Sort Column Definition");
  const CSortPage::Ui& sort = Ui<CSortPage>();
  Type(sort.column_number, "2");
  EXPECT_FALSE(sort.ascending->isChecked());
  Click(sort.add);
  EXPECT_EQ(Entries(sort.key_list), std::vector<std::string>{"Column 2(B)"});
  PressNext();

  ASSERT_EQ(Caption(), "Quillmere - Output Definition");
  const COutPage::Ui& out = Ui<COutPage>();
  EXPECT_EQ(Entries(out.item_list), (std::vector<std::string>{"Column 1(A)", ",", "Column 2(B)"}));
  Pick(out.item_list, 0);
  Type(out.value, "2");
  Click(out.apply);
  Pick(out.item_list, 1);
  Type(out.value, ";");
  Click(out.apply);
  Pick(out.item_list, 2);
  Type(out.value, "1");
  Click(out.apply);
  EXPECT_EQ(Entries(out.item_list), (std::vector<std::string>{"Column 2(A)", ";", "Column 1(B)"}));
  PressNext();

  ASSERT_EQ(Caption(), "Quillmere - Sort Parameters");
  EXPECT_EQ(Ui<CFinPage>().output_path->text().toStdString(), dir_ / "output/");
  Ui<CFinPage>().delete_duplicates->click();
  test::SummarySeen summary;
  const auto reading = test::ReadSummary(summary);
  QTest::mouseClick(sheet_.FinishButton(), Qt::LeftButton);

  EXPECT_EQ(sheet_.result(), QDialog::Accepted);
  EXPECT_FALSE(sheet_.isVisible());
  EXPECT_EQ(ReadFile(dir_ / "output/a.csv"), "pear;1\nfig;3\napple;2\n");
  EXPECT_EQ(ReadFile(dir_ / "output/b.csv"), "b;x\na;y\n");
  EXPECT_EQ(summary.counts, "2 files written, 0 not written");
  EXPECT_EQ(summary.rows,
            (std::vector<std::string>{
                (dir_ / "data/a.csv") + "\n    written to " + (dir_ / "output/a.csv"),
                (dir_ / "data/b.csv") + "\n    written to " + (dir_ / "output/b.csv")}));
  EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
  EXPECT_EQ(sheet_.settings().sort_format, "2DI;");
  EXPECT_EQ(sheet_.settings().output_format, "<<2>>;<<1>>");
  // The next start shows the file name again, in the field and the list.
  EXPECT_EQ(store_.Read("Settings", "File Processed"), dir_ / "data/*.csv");
  EXPECT_EQ(store_.Read("Settings", "Num Files Saved"), "5");
  JobSettings next;
  FileNameList names;
  LoadSettings(next, names);
  EXPECT_EQ(names.field_text(), dir_ / "data/*.csv");
  EXPECT_EQ(names.entries(), std::vector<std::string>{dir_ / "data/*.csv"});
}

// An empty file and a FIFO listed first would leave the output definition
// without a column, and every file would be written as bare line ends. The
// preview takes the first file that holds a line and names it; the files
// passed over are reported, by the preview and again by the run.
TEST_F(WizardFlowTest, ThePreviewPassesOverFilesWithoutALine) {
  WriteFile(dir_ / "data/a.csv", "");
  ASSERT_EQ(::mkfifo((dir_ / "data/b.csv").c_str(), 0600), 0);
  WriteFile(dir_ / "data/c.csv", "b,2\na,1\n");
  sheet_.settings().sort_format = "1AS;";
  const std::string fifo_error = "\"" + (dir_ / "data/b.csv") + "\" is not a regular file.";
  Type(Ui<CStartPage>().file_name->lineEdit(), dir_ / "data/*.csv");
  PressNext();

  ASSERT_EQ(Caption(), "Quillmere - Column definition");
  EXPECT_EQ(Ui<CDelimPage>().preview_file->text(), "c.csv");
  EXPECT_EQ(Ui<CDelimPage>().delimiter->text(), ",");
  EXPECT_EQ(messages_.texts(), std::vector<std::string>{fifo_error});
  PressNext();
  PressNext();

  ASSERT_EQ(Caption(), "Quillmere - Output Definition");
  EXPECT_EQ(Entries(Ui<COutPage>().item_list),
            (std::vector<std::string>{"Column 1(A)", ",", "Column 2(B)"}));
  PressNext();
  messages_.Clear();
  test::SummarySeen summary;
  const auto reading = test::ReadSummary(summary);
  QTest::mouseClick(sheet_.FinishButton(), Qt::LeftButton);

  EXPECT_EQ(ReadFile(dir_ / "output/c.csv"), "a,1\nb,2\n");
  EXPECT_EQ(summary.counts, "1 file written, 2 not written");
  EXPECT_EQ(summary.rows,
            (std::vector<std::string>{
                (dir_ / "data/a.csv") + "\n    not written:\n    \"" + (dir_ / "data/a.csv") +
                    "\" is empty; there is nothing to sort.",
                (dir_ / "data/b.csv") + "\n    not written:\n    " + fifo_error,
                (dir_ / "data/c.csv") + "\n    written to " + (dir_ / "output/c.csv")}));
  EXPECT_EQ(messages_.texts(), std::vector<std::string>{});
}

// The column page's box, reached by its letter: the previews show a record
// on one row, each line break inside its quotes as a sign, and the script
// and the run take the setting.
TEST_F(WizardFlowTest, RecordsAcrossLineBreaksFromTheColumnPageToTheScriptAndTheRun) {
  WriteFile(dir_ / "data/oui.csv", "b,\"Tasman\r\nSuite\"\r\na,\"x\ny\"\r\n");
  const std::string sign = kLineBreakSign;
  Type(Ui<CStartPage>().file_name->lineEdit(), dir_ / "data/oui.csv");
  PressNext();

  ASSERT_EQ(Caption(), "Quillmere - Column definition");
  const CDelimPage::Ui& columns = Ui<CDelimPage>();
  EXPECT_EQ(columns.grid->GetItemText(2, 1), "Suite\"");  // a line at a time, so far
  QTest::keyClick(&sheet_, Qt::Key_Q, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return columns.quoted_line_breaks->isChecked(); }));
  EXPECT_EQ(columns.grid->GetItemText(1, 2), "\"Tasman" + sign + "Suite\"");
  EXPECT_EQ(columns.grid->GetItemText(2, 1), "a");
  EXPECT_EQ(sheet_.settings().quoted_line_breaks, 1);
  PressNext();

  ASSERT_EQ(Caption(), "Quillmere - Sort Column Definition");
  const CSortPage::Ui& sort = Ui<CSortPage>();
  Type(sort.column_number, "1");
  Click(sort.ascending);
  Click(sort.add);
  EXPECT_EQ(sort.grid->GetItemText(1, 2), "\"x" + sign + "y\"");
  PressNext();

  ASSERT_EQ(Caption(), "Quillmere - Output Definition");
  EXPECT_EQ(Entries(Ui<COutPage>().item_list),
            (std::vector<std::string>{"Column 1(A)", ",", "Column 2(B)"}));
  EXPECT_EQ(Ui<COutPage>().grid->GetItemText(2, 2), "\"Tasman" + sign + "Suite\"");
  PressNext();

  ASSERT_EQ(Caption(), "Quillmere - Sort Parameters");
  test::WhenModal<QFileDialog>(
      [&](QFileDialog* dialog) { test::Choose(dialog, QString::fromStdString(dir_ / "job.qmj")); });
  Click(Ui<CFinPage>().save_script);
  EXPECT_NE(ReadFile(dir_ / "job.qmj").find("\r\nQuoted Line Breaks=1\r\n"), std::string::npos);
  QTest::mouseClick(sheet_.FinishButton(), Qt::LeftButton);
  EXPECT_EQ(ReadFile(dir_ / "output/oui.csv"), "a,\"x\ny\"\r\nb,\"Tasman\r\nSuite\"\r\n");
  EXPECT_EQ(messages_.texts(),
            std::vector<std::string>{"Sorted file was written to :\n" + (dir_ / "output/oui.csv")});
}

// The delimiter of a loaded script is the job's, whatever the first file
// suggests: here the guess would be the comma.
TEST_F(WizardFlowTest, TheDelimiterOfALoadedScriptStays) {
  const struct {
    std::string name;
    const char* delimiter;
    const char* line;
  } cases[] = {
      {"semicolon.csv", ";", "a;b,c,d\n"},
      {"tab.csv", "\\t", "a\tb,c,d\n"},
  };
  for (const auto& c : cases) {
    WriteFile(dir_ / ("data/" + c.name), c.line);
    WriteFile(dir_ / "job.qmj",
              "[Action]\nOutput format=<<1>>|<<2>>\nFile Name=" + (dir_ / ("data/" + c.name)) +
                  "\nDelimiter=" + c.delimiter + "\n");
    ASSERT_EQ(Caption(), "Quillmere - File Parameters");
    static_cast<CStartPage*>(sheet_.GetActivePage())->LoadScriptFile(dir_ / "job.qmj");
    PressNext();

    ASSERT_EQ(Caption(), "Quillmere - Column definition") << c.delimiter;
    EXPECT_EQ(Ui<CDelimPage>().delimiter->text(), c.delimiter);
    PressNext();
    PressNext();
    ASSERT_EQ(Caption(), "Quillmere - Output Definition") << c.delimiter;
    EXPECT_EQ(Entries(Ui<COutPage>().item_list),
              (std::vector<std::string>{"Column 1(A)", "|", "Column 2(B)"}));
    PressNext();
    QTest::mouseClick(sheet_.FinishButton(), Qt::LeftButton);
    EXPECT_EQ(ReadFile(dir_ / ("output/" + c.name)), "a|b,c,d\n") << c.delimiter;
    sheet_.show();
    while (sheet_.GetActiveIndex() > 0) sheet_.Back();
  }
}

}  // namespace
}  // namespace qm
