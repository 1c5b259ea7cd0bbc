// The output definition page as a user drives it: the default definition it
// makes for the first file, the item list and its buttons, the checks on a
// column number, the live preview, and the Output format text it leaves.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "engine/line_table.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "tests/support/temp_dir.h"
#include "wizard/delim_page.h"
#include "wizard/framework/grid_ctrl.h"
#include "wizard/modify_column_dialog.h"
#include "wizard/out_page.h"
#include "wizard/sort_sheet.h"

namespace qm {
namespace {

using test::WriteFile;

using Texts = std::vector<std::string>;
using Rows = std::vector<Texts>;

class OutPageTest : public ::testing::Test {
 protected:
  OutPageTest() : settings_scope_(store_), messages_scope_(messages_) {}

  // Opens a fresh wizard over a file holding `text` and moves on to the
  // output definition page, typing `delimiter` on the column page if given,
  // with its first `kept` lines skipped and kept at the top.
  void OpenOn(const std::string& text, const char* delimiter = nullptr, std::int32_t kept = 0) {
    WriteFile(dir_ / "in.csv", text);
    page_ = nullptr;
    sheet_ = std::make_unique<CSortSheet>();
    sheet_->settings().file_specification = dir_ / "in.csv";
    sheet_->settings().lines_to_skip = kept;
    sheet_->settings().keep_skipped_lines = kept > 0 ? 1 : 0;
    sheet_->Create();
    sheet_->show();
    sheet_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet_.get()));
    sheet_->Next();
    if (delimiter != nullptr) {
      static_cast<CDelimPage*>(sheet_->GetActivePage())->ui().delimiter->setText(delimiter);
    }
    for (int i = 0; i < sheet_->GetPageCount() && page_ == nullptr; ++i) {
      sheet_->Next();
      page_ = dynamic_cast<COutPage*>(sheet_->GetActivePage());
    }
    ASSERT_NE(page_, nullptr);
  }
  // Leaves the page with Back and comes back to it.
  void Reopen() {
    sheet_->Back();
    for (int i = 0; i < sheet_->GetPageCount() && sheet_->GetActivePage() != page_; ++i) {
      sheet_->Next();
    }
    ASSERT_EQ(sheet_->GetActivePage(), page_);
  }
  // Gives the page job the items of `format`, as a loaded script does.
  void UseFormat(const std::string& format) {
    output_format() = format;
    sheet_->page_job().ParseOutputFormat(format);
    Reopen();
  }

  const COutPage::Ui& ui() const { return page_->ui(); }
  QListWidget* list() const { return ui().item_list; }
  QLineEdit* value() const { return ui().value; }
  CGridCtrl* grid() const { return ui().grid; }
  void Click(QAbstractButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }
  // A click on entry `row`, as the user selects it.
  void ClickEntry(int row) const {
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      list()->visualItemRect(list()->item(row)).center());
  }
  // Chooses the data type and types the value, as the user does.
  void Type(QRadioButton* type, const std::string& text) const {
    type->click();
    value()->selectAll();
    value()->del();
    QTest::keyClicks(value(), QString::fromStdString(text));
  }

  Texts Captions() const {
    Texts captions;
    for (int row = 0; row < list()->count(); ++row) {
      captions.push_back(list()->item(row)->text().toStdString());
    }
    return captions;
  }
  // The preview's cells, row by row, without the headers.
  Rows Cells() const {
    Rows cells;
    for (int row = 1; row < grid()->GetRowCount(); ++row) {
      cells.emplace_back();
      for (int column = 1; column < grid()->GetColumnCount(); ++column) {
        cells.back().push_back(grid()->GetItemText(row, column));
      }
    }
    return cells;
  }
  std::string& output_format() const { return sheet_->settings().output_format; }
  OutputItemList& items() const { return sheet_->page_job().output_items(); }
  // What leaving the page writes.
  std::string FormatOnNext() const {
    page_->OnWizardNext();
    return output_format();
  }

  test::TempDir dir_;
  MemoryProfileStore store_;
  ScopedProfileStore settings_scope_;
  RecordingReporter messages_;
  ScopedReporter messages_scope_;
  std::unique_ptr<CSortSheet> sheet_;
  COutPage* page_ = nullptr;
};

TEST_F(OutPageTest, AFirstVisitListsEveryColumnOnceAndPreviewsTheInputAsItIs) {
  OpenOn("a,b,c\n1,\"2,5\",3\n");
  EXPECT_EQ(sheet_->windowTitle(), "Quillmere - Output Definition");
  EXPECT_TRUE(sheet_->BackButton()->isEnabled());
  EXPECT_TRUE(sheet_->NextButton()->isVisible());
  EXPECT_EQ(output_format(), "<<1>>,<<2>>,<<3>>");
  EXPECT_EQ(Captions(), (Texts{"Column 1(A)", ",", "Column 2(B)", ",", "Column 3(C)"}));
  EXPECT_EQ(list()->currentRow(), 0);
  EXPECT_TRUE(ui().column_type->isChecked());
  EXPECT_EQ(value()->text(), "1");
  EXPECT_EQ(grid()->GetRowCount(), 6);
  EXPECT_EQ(grid()->GetItemText(0, 3), "C");
  EXPECT_EQ(grid()->GetItemText(1, 0), "01");
  // The preview ends where the file does.
  const Texts none(3, "");
  EXPECT_EQ(Cells(), (Rows{{"a", "b", "c"}, {"1", "\"2,5\"", "3"}, none, none, none}));
  EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(OutPageTest, TheDefaultSeparatesTheColumnsByTheDelimiter) {
  const struct {
    const char* text;
    const char* delimiter;
    const char* format;
    Texts captions;
  } cases[] = {
      {"a;b\nc\n", ";", "<<1>>;<<2>>", {"Column 1(A)", ";", "Column 2(B)"}},
      {"a\tb\n", "\\t", "<<1>>\t<<2>>", {"Column 1(A)", "\\t", "Column 2(B)"}},
      {"a,b\n", "", "<<1>>", {"Column 1(A)"}},
      {"", ",", "", {}},
  };
  for (const auto& c : cases) {
    OpenOn(c.text, c.delimiter);
    EXPECT_EQ(output_format(), c.format) << c.text;
    EXPECT_EQ(Captions(), c.captions) << c.text;
  }
}

TEST_F(OutPageTest, ApplyRewritesTheSelectedItemAndThePreview) {
  OpenOn("a,b,c\n");
  ClickEntry(1);
  EXPECT_TRUE(ui().text_type->isChecked());
  EXPECT_EQ(value()->text(), ",");
  Type(ui().text_type, "\\t");
  Click(ui().apply);
  EXPECT_EQ(items()[1]->text, "\t");
  EXPECT_EQ(list()->item(1)->text(), "\\t");
  EXPECT_EQ(value()->text(), "\\t");
  EXPECT_EQ(Cells()[0], (Texts{"a\tb", "c"}));

  // Any column from 1 up is taken, beyond the preview's columns too; the
  // number is read up to its first non-digit.
  ClickEntry(0);
  Type(ui().column_type, " +9x");
  Click(ui().apply);
  EXPECT_EQ(list()->item(0)->text(), "Column 9(A)");
  EXPECT_EQ(value()->text(), "9");
  EXPECT_EQ(Cells()[0], (Texts{"\tb", "c"}));
  EXPECT_EQ(FormatOnNext(), "<<9>>\t<<2>>,<<3>>");
  EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(OutPageTest, AColumnBelowOneIsRefusedAndKeepsTheUserOnThePage) {
  OpenOn("a,b\n");
  for (const char* typed : {"0", "-2", "abc", ""}) {
    messages_.Clear();
    Type(ui().column_type, typed);
    Click(ui().apply);
    Click(ui().add);
    sheet_->Back();
    EXPECT_EQ(messages_.texts(), std::vector<std::string>(3, "Invalid Column")) << typed;
    EXPECT_EQ(sheet_->GetActivePage(), page_) << typed;
    EXPECT_EQ(value()->text().toStdString(), typed);
    EXPECT_EQ(sheet_->page_job().FormatOutputFormat(), "<<1>>,<<2>>") << typed;
  }
  // As Text the same value is fine.
  messages_.Clear();
  ui().text_type->click();
  Click(ui().apply);
  EXPECT_TRUE(messages_.texts().empty());
  EXPECT_EQ(FormatOnNext(), ",<<2>>");
}

TEST_F(OutPageTest, AddAppendsTheFieldsAsANewItemAndSelectsIt) {
  OpenOn("a,b\n");
  Type(ui().text_type, "-");
  Click(ui().add);
  Type(ui().column_type, "1");
  Click(ui().add);
  EXPECT_EQ(Captions(), (Texts{"Column 1(A)", ",", "Column 2(B)", "-", "Column 1(C)"}));
  EXPECT_EQ(list()->currentRow(), 4);
  EXPECT_EQ(Cells()[0], (Texts{"a", "b-a"}));
  EXPECT_EQ(FormatOnNext(), "<<1>>,<<2>>-<<1>>");
}

// Lines ended by a carriage return alone are lines of their own: the
// default takes the widest of them, not the whole text as one line.
TEST_F(OutPageTest, TheDefaultTakesTheWidestOfLinesEndedByCarriageReturns) {
  OpenOn("e,5\rd,4\rz,0,EXTRA\r");
  EXPECT_EQ(output_format(), "<<1>>,<<2>>,<<3>>");
  const Texts none(3, "");
  EXPECT_EQ(Cells(), (Rows{{"e", "5", ""}, {"d", "4", ""}, {"z", "0", "EXTRA"}, none, none}));
}

// A file without columns has an empty default, which must not come back
// over what the user adds. Next waits for an item, since the run would
// write every line as a bare line end; Back stays open, to another file.
TEST_F(OutPageTest, AnEmptyFileStartsWithoutItemsAndNextWaitsForOne) {
  OpenOn("");
  EXPECT_EQ(Captions(), Texts{});
  sheet_->Next();
  EXPECT_EQ(sheet_->GetActivePage(), page_);
  EXPECT_EQ(messages_.texts(), Texts{"The output definition is empty: add a column or a text."});
  sheet_->Back();
  EXPECT_NE(sheet_->GetActivePage(), page_);
  sheet_->Next();
  ASSERT_EQ(sheet_->GetActivePage(), page_);
  Type(ui().text_type, "x");
  Click(ui().add);
  Click(ui().apply);
  EXPECT_EQ(Captions(), Texts{"x"});
  EXPECT_EQ(FormatOnNext(), "x");
}

TEST_F(OutPageTest, RemoveTakesTheSelectedItemAndSelectsItsNeighbour) {
  OpenOn("a,b\n");
  ClickEntry(2);
  Click(ui().remove);
  EXPECT_EQ(Captions(), (Texts{"Column 1(A)", ","}));
  EXPECT_EQ(list()->currentRow(), 1);  // the new last
  list()->clearSelection();
  Click(ui().remove);
  EXPECT_EQ(Captions().size(), 2u);
  list()->setCurrentRow(0);
  Click(ui().remove);
  Click(ui().remove);
  EXPECT_EQ(Captions(), Texts{});
  EXPECT_EQ(Cells()[0], Texts{""});
  EXPECT_TRUE(messages_.texts().empty());
  EXPECT_EQ(FormatOnNext(), "");
}

TEST_F(OutPageTest, MovesCarryTheItemWithItsEditsAndStopAtTheEnds) {
  OpenOn("a,b,c\n");
  ClickEntry(4);
  Type(ui().column_type, "1");
  Click(ui().move_up);
  EXPECT_EQ(Captions(), (Texts{"Column 1(A)", ",", "Column 2(B)", "Column 1(C)", ","}));
  EXPECT_EQ(list()->currentRow(), 3);
  EXPECT_EQ(value()->text(), "1");
  Click(ui().move_down);
  Click(ui().move_down);  // already the last
  EXPECT_EQ(FormatOnNext(), "<<1>>,<<2>>,<<1>>");
  ClickEntry(0);
  Click(ui().move_up);  // already the first
  list()->clearSelection();
  Click(ui().move_down);  // nothing selected
  EXPECT_EQ(FormatOnNext(), "<<1>>,<<2>>,<<1>>");
}

TEST_F(OutPageTest, ChoosingAnotherEntryKeepsTheEditsOfTheOneBefore) {
  OpenOn("a,b\n");
  Type(ui().column_type, "2");
  ClickEntry(2);
  EXPECT_EQ(list()->item(0)->text(), "Column 2(A)");
  EXPECT_EQ(list()->currentRow(), 2);
  EXPECT_EQ(value()->text(), "2");
  QTest::keyClick(list(), Qt::Key_Up);
  EXPECT_EQ(list()->currentRow(), 1);
  EXPECT_TRUE(ui().text_type->isChecked());
  EXPECT_EQ(value()->text(), ",");

  // A value that does not store keeps its entry, to be corrected.
  Type(ui().column_type, "0");
  ClickEntry(0);
  EXPECT_EQ(messages_.texts(), Texts{"Invalid Column"});
  EXPECT_EQ(list()->currentRow(), 1);
  EXPECT_EQ(value()->text(), "0");
  EXPECT_EQ(sheet_->page_job().FormatOutputFormat(), "<<2>>,<<2>>");
}

// Turning a column into a text drops what modified it, and back into a
// column it starts plain.
TEST_F(OutPageTest, AnItemChangingTypeLeavesItsOldSettingsBehind) {
  OpenOn("a,b\n");
  UseFormat("<<2W-5F0\tb\tc\tS>>");
  EXPECT_EQ(Cells()[0], Texts{"0000c"});
  Type(ui().text_type, "x");
  Click(ui().apply);
  EXPECT_EQ(FormatOnNext(), "x");
  Type(ui().column_type, "1");
  Click(ui().apply);
  EXPECT_EQ(FormatOnNext(), "<<1>>");
  EXPECT_EQ(items()[0]->case_sensitive(), 0);
}

TEST_F(OutPageTest, EveryPreviewStartsTheReplacementCountersAgain) {
  OpenOn("7\n3\n");
  UseFormat("<<1\t+[0-9]\t%1>\t>>");
  Click(ui().apply);
  EXPECT_EQ(Cells(), (Rows{{"8"}, {"9"}, {""}, {""}, {""}}));
}

// The lines kept at the top head the preview, as the run writes them: their
// columns in the output's order, but not rewritten.
TEST_F(OutPageTest, KeptLinesHeadThePreviewWithoutRewrites) {
  OpenOn("name,id\nb,2\na,1\n", nullptr, 1);
  EXPECT_EQ(output_format(), "<<1>>,<<2>>");
  UseFormat("<<2>>,<<1\t+[a-z]\t%1>\t>>");
  EXPECT_EQ(Cells(), (Rows{{"id", "name"}, {"2", "B"}, {"1", "A"}, {"", ""}, {"", ""}}));
}

// A table whose lines end with lone carriage returns, loaded by a run in the
// same process, must not change how the preview's lines end.
TEST_F(OutPageTest, ThePreviewEndsItsLinesAsItsTextDoesWhateverWasLoadedBefore) {
  std::string other = "x\ry\r";
  LineTable table;
  ASSERT_TRUE(table.LoadLines(other.data(), static_cast<std::uint32_t>(other.size()), ','));
  OpenOn("a,b\nc,d\n");
  EXPECT_EQ(Cells(), (Rows{{"a", "b"}, {"c", "d"}, {"", ""}, {"", ""}, {"", ""}}));
}

// The case flag travels in the Output format text, after the replacement.
TEST_F(OutPageTest, ModifyColumnEditsAColumnItemAndBackWritesItsFormat) {
  OpenOn("x,bB\n");
  ClickEntry(2);
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<ModifyColumnDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->ui().search->setText("b");
    dialog->ui().replace->setText("x");
    dialog->ui().fill_width->setText("4");
    dialog->ui().fill_text->setText("-");
    dialog->ui().case_sensitive->click();
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  Click(ui().modify_column);
  EXPECT_EQ(Cells()[0], (Texts{"x", "xB--"}));
  sheet_->Back();
  EXPECT_EQ(output_format(), "<<1>>,<<2W4F-\tb\tx\tS>>");

  // Cancel changes nothing.
  Reopen();
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<ModifyColumnDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->ui().search->setText("B");
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Click(ui().modify_column);
  EXPECT_EQ(Cells()[0], (Texts{"x", "xB--"}));
  EXPECT_EQ(FormatOnNext(), "<<1>>,<<2W4F-\tb\tx\tS>>");
}

TEST_F(OutPageTest, ModifyColumnOpensNothingForATextItem) {
  OpenOn("a,b\n");
  ClickEntry(1);
  bool opened = false;
  QTimer::singleShot(0, [&opened] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = true;
      modal->close();
    }
  });
  Click(ui().modify_column);
  QTest::qWait(0);
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace qm
