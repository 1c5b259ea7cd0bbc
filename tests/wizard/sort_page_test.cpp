// The sort column page as a user meets it, reached from the start page over
// a small file: the keys read from the Sort format, the buttons that edit
// them, the column check, what leaving the page keeps, and the preview grid.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/profile.h"
#include "tests/support/temp_dir.h"
#include "tests/wizard/sheet_fixture.h"
#include "wizard/framework/grid_ctrl.h"
#include "wizard/out_page.h"
#include "wizard/sort_page.h"
#include "wizard/sort_sheet.h"

namespace qm {
namespace {

using test::WriteFile;

using Entries = std::vector<std::string>;
using Ui = CSortPage::Ui;

constexpr int kSortPage = 2;

class SortPageTest : public test::SheetFixture {
 protected:
  SortPageTest() {
    WriteFile(dir_ / "a.csv", "b,x,3\na,Y,10\nc,y,2\n");
    settings().file_specification = dir_ / "a.csv";
  }

  // From the start page over the column definition page.
  void OpenOnSortPage(const std::string& sort_format) {
    settings().sort_format = sort_format;
    sheet_.Create();
    sheet_.show();
    sheet_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet_));
    sheet_.Next();
    sheet_.Next();
    ASSERT_EQ(sheet_.GetActiveIndex(), kSortPage);
  }

  CSortPage& page() const { return *static_cast<CSortPage*>(sheet_.GetPage(kSortPage)); }
  const Ui& ui() const { return page().ui(); }
  QListWidget* list() const { return ui().key_list; }
  QLineEdit* column() const { return ui().column_number; }
  CGridCtrl* grid() const { return ui().grid; }

  Entries entries() const {
    Entries texts;
    for (int i = 0; i < list()->count(); ++i)
      texts.push_back(list()->item(i)->text().toStdString());
    return texts;
  }
  int selection() const {
    const QListWidgetItem* current = list()->currentItem();
    return current != nullptr && current->isSelected() ? list()->currentRow() : -1;
  }

  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void ClickEntry(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers,
                      list()->visualItemRect(list()->item(row)).center());
  }
  void TypeColumn(const std::string& text) {
    column()->setFocus();
    column()->selectAll();
    QTest::keyClicks(column(), QString::fromStdString(text));
  }
};

TEST_F(SortPageTest, ShowsTheKeysOfTheSortFormatWithTheFirstOneLoaded) {
  settings().output_format = "<<2>>;<<1>>";
  OpenOnSortPage("2ds;;1");
  EXPECT_EQ(sheet_.windowTitle(), "Quillmere - Sort Column Definition");
  EXPECT_EQ(entries(), (Entries{"Column 2(B)", "Column 1(A)"}));
  EXPECT_EQ(selection(), 0);
  EXPECT_EQ(column()->text(), "2");
  EXPECT_FALSE(ui().ascending->isChecked());
  EXPECT_TRUE(ui().case_sensitive->isChecked());
  // The next page finds the output items made from the text.
  EXPECT_EQ(sheet_.page_job().output_items().size(), 3u);

  // Leaving writes the keys back in their own form, even unchanged.
  sheet_.Back();
  EXPECT_EQ(settings().sort_format, "2DS;1AI;");
  EXPECT_TRUE(messages_.texts().empty());
}

// Without a key the lines as the file holds them, each column headed by the
// number the column field wants and the letters the captions show.
TEST_F(SortPageTest, TheGridShowsTheLinesUnderColumnNumbersAndLetters) {
  OpenOnSortPage("");
  ASSERT_EQ(grid()->GetColumnCount(), 4);
  EXPECT_EQ(grid()->GetRowCount(), 6);
  EXPECT_EQ(grid()->GetItemText(0, 1), "1(A)");
  EXPECT_EQ(grid()->GetItemText(0, 3), "3(C)");
  EXPECT_EQ(grid()->GetItemText(5, 0), "05");
  EXPECT_EQ(grid()->GetItemText(1, 1), "b");
  EXPECT_EQ(grid()->GetItemText(2, 3), "10");
  EXPECT_EQ(grid()->GetItemText(4, 1), "");
}

// Each change of the keys sorts the preview again, as the run will sort the
// file: numbers by value, lines equal on every key in the file's order. The
// output page shows its lines in the same order, and in the file's only
// when there is no key.
TEST_F(SortPageTest, ThePreviewsShowTheOrderOfTheKeysAsTheyStand) {
  OpenOnSortPage("");
  const auto first_column = [](const CGridCtrl* grid) {
    Entries texts;
    for (int row = 1; row <= 3; ++row) texts.push_back(grid->GetItemText(row, 1));
    return texts;
  };
  const auto order = [&] { return first_column(grid()); };
  EXPECT_EQ(order(), (Entries{"b", "a", "c"}));

  TypeColumn("3");
  ui().ascending->setChecked(true);
  Click(ui().add);
  EXPECT_EQ(order(), (Entries{"c", "b", "a"})) << "2, 3, 10";

  TypeColumn("2");
  Click(ui().apply);
  EXPECT_EQ(order(), (Entries{"b", "a", "c"})) << "x, then Y and y in the file's order";

  TypeColumn("1");
  ui().ascending->setChecked(false);
  Click(ui().add);
  EXPECT_EQ(order(), (Entries{"b", "c", "a"})) << "x, then y before Y";

  Click(ui().move_up);
  EXPECT_EQ(entries(), (Entries{"Column 1(A)", "Column 2(B)"}));
  EXPECT_EQ(order(), (Entries{"c", "b", "a"}));

  ClickEntry(1);
  Click(ui().remove);
  EXPECT_EQ(entries(), Entries{"Column 1(A)"});
  EXPECT_EQ(order(), (Entries{"c", "b", "a"}));

  const auto output_order = [&] {
    return first_column(static_cast<const COutPage*>(sheet_.GetActivePage())->ui().grid);
  };
  sheet_.Next();
  EXPECT_EQ(output_order(), (Entries{"c", "b", "a"}));
  sheet_.Back();
  Click(ui().remove);
  EXPECT_EQ(order(), (Entries{"b", "a", "c"}));
  sheet_.Next();
  EXPECT_EQ(output_order(), (Entries{"b", "a", "c"}));
  EXPECT_TRUE(messages_.texts().empty());
}

TEST_F(SortPageTest, ColumnsBeyondTheLettersAreHeadedByTheirNumberAlone) {
  WriteFile(dir_ / "a.csv", std::string(702, ',') + "\n");
  OpenOnSortPage("");
  ASSERT_EQ(grid()->GetColumnCount(), 704);
  EXPECT_EQ(grid()->GetItemText(0, 28), "28(AB)");
  EXPECT_EQ(grid()->GetItemText(0, 702), "702(ZZ)");
  EXPECT_EQ(grid()->GetItemText(0, 703), "703");
}

TEST_F(SortPageTest, AddRefusesAColumnBelowOneAndAppendsAValidKey) {
  OpenOnSortPage("");
  EXPECT_EQ(column()->text(), "0");
  Click(ui().add);
  EXPECT_EQ(messages_.texts(), Entries{"Invalid Column"});
  EXPECT_TRUE(column()->hasFocus());
  TypeColumn("x");
  Click(ui().add);
  EXPECT_EQ(messages_.texts().back(), "Please enter an integer.");
  EXPECT_TRUE(entries().empty());

  TypeColumn("3");
  ui().ascending->setChecked(true);
  Click(ui().add);
  EXPECT_EQ(entries(), Entries{"Column 3(C)"});
  EXPECT_EQ(selection(), 0);
  TypeColumn("28");
  ui().case_sensitive->setChecked(true);
  Click(ui().add);
  EXPECT_EQ(entries(), (Entries{"Column 3(C)", "Column 28(AB)"}));
  EXPECT_EQ(selection(), 1);
  sheet_.Back();
  EXPECT_EQ(settings().sort_format, "3AI;28AS;");
}

// The choice shows the shown key's kind and goes into the key like the
// other controls; its label's mnemonic reaches it from the keyboard.
TEST_F(SortPageTest, TheCompareAsChoiceGoesWithEachKey) {
  OpenOnSortPage("2N;1");
  QComboBox* choice = ui().compare_as;
  ASSERT_EQ(choice->count(), 3);
  EXPECT_EQ(choice->itemText(2), "Text");
  EXPECT_EQ(entries(), (Entries{"Column 2(B), number", "Column 1(A)"}));
  EXPECT_EQ(choice->currentText(), "Number");
  ClickEntry(1);
  EXPECT_EQ(choice->currentText(), "Auto");

  QTest::keyClick(&sheet_, Qt::Key_O, Qt::AltModifier);
  ASSERT_TRUE(choice->hasFocus());
  QTest::keyClick(choice, Qt::Key_Down);
  QTest::keyClick(choice, Qt::Key_Down);
  Click(ui().apply);
  EXPECT_EQ(entries(), (Entries{"Column 2(B), number", "Column 1(A), text"}));
  choice->setCurrentIndex(0);
  TypeColumn("3");
  Click(ui().add);
  EXPECT_EQ(entries().back(), "Column 3(C)");
  sheet_.Back();
  EXPECT_EQ(settings().sort_format, "2AIN;1AIT;3AI;");
}

TEST_F(SortPageTest, ApplyOverwritesTheSelectedKey) {
  OpenOnSortPage("1;2");
  TypeColumn("4");
  ui().ascending->setChecked(false);
  Click(ui().apply);
  EXPECT_EQ(entries(), (Entries{"Column 4(D)", "Column 2(B)"}));
  EXPECT_EQ(settings().sort_format, "4DI;2AI;");
  TypeColumn("-1");
  Click(ui().apply);
  EXPECT_EQ(messages_.texts(), Entries{"Invalid Column"});
  EXPECT_EQ(settings().sort_format, "4DI;2AI;");
}

// The edit goes into the key it was made to before the clicked one shows;
// a refused one is dropped and the clicked key shows all the same.
TEST_F(SortPageTest, ClickingAnotherEntryAppliesTheEditFirst) {
  OpenOnSortPage("1;2");
  TypeColumn("5");
  ClickEntry(1);
  EXPECT_EQ(entries(), (Entries{"Column 5(E)", "Column 2(B)"}));
  EXPECT_EQ(selection(), 1);
  EXPECT_EQ(column()->text(), "2");

  TypeColumn("0");
  ClickEntry(0);
  EXPECT_EQ(messages_.texts(), Entries{"Invalid Column"});
  EXPECT_EQ(entries(), (Entries{"Column 5(E)", "Column 2(B)"}));
  EXPECT_EQ(selection(), 0);
  EXPECT_EQ(column()->text(), "5");
}

TEST_F(SortPageTest, RemoveSelectsTheNeighbourUntilTheListIsEmpty) {
  OpenOnSortPage("1;2;3");
  ClickEntry(2);
  Click(ui().remove);
  EXPECT_EQ(entries(), (Entries{"Column 1(A)", "Column 2(B)"}));
  EXPECT_EQ(selection(), 1);
  ClickEntry(0);
  Click(ui().remove);
  EXPECT_EQ(entries(), Entries{"Column 2(B)"});
  EXPECT_EQ(selection(), 0);
  Click(ui().remove);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(selection(), -1);
  Click(ui().remove);
  // Nothing is shown any more, so the values left in the controls are no
  // key's, and leaving does not check them.
  TypeColumn("0");
  sheet_.Back();
  EXPECT_EQ(sheet_.GetActiveIndex(), kSortPage - 1);
  EXPECT_EQ(settings().sort_format, "");
  EXPECT_TRUE(messages_.texts().empty());
}

struct MoveCase {
  const char* name;
  int selected;  // -1: none
  QPushButton* Ui::*button;
  const char* typed;  // into the column number, when not null
  Entries entries;
  int selection;
  const char* format;
};

const Entries kUnmoved{"Column 1(A)", "Column 2(B)", "Column 3(C)"};
constexpr const char* kUnmovedFormat = "1AI;2AI;3AI;";

void PrintTo(const MoveCase& move, std::ostream* out) {
  *out << move.name;
}

class SortPageMoveTest : public SortPageTest, public ::testing::WithParamInterface<MoveCase> {};

// A moved key takes the values the controls show.
TEST_P(SortPageMoveTest, MovesTheSelectedKey) {
  const MoveCase& move = GetParam();
  OpenOnSortPage(kUnmovedFormat);
  if (move.selected < 0) {
    ClickEntry(0, Qt::ControlModifier);
  } else {
    ClickEntry(move.selected);
  }
  ASSERT_EQ(selection(), move.selected);
  if (move.typed != nullptr) TypeColumn(move.typed);
  Click(ui().*move.button);
  EXPECT_EQ(entries(), move.entries);
  EXPECT_EQ(selection(), move.selection);
  EXPECT_EQ(settings().sort_format, move.format);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortPageMoveTest,
    ::testing::Values(
        MoveCase{"DownWithNothingSelected", -1, &Ui::move_down, nullptr, kUnmoved, -1,
                 kUnmovedFormat},
        MoveCase{"UpFromTheFirst", 0, &Ui::move_up, nullptr, kUnmoved, 0, kUnmovedFormat},
        MoveCase{"DownFromTheLast", 2, &Ui::move_down, nullptr, kUnmoved, 2, kUnmovedFormat},
        MoveCase{"Down",
                 0,
                 &Ui::move_down,
                 nullptr,
                 {"Column 2(B)", "Column 1(A)", "Column 3(C)"},
                 1,
                 "2AI;1AI;3AI;"},
        MoveCase{"UpWithAnEdit",
                 2,
                 &Ui::move_up,
                 "7",
                 {"Column 1(A)", "Column 7(G)", "Column 2(B)"},
                 1,
                 "1AI;7AI;2AI;"},
        MoveCase{"DownWithARefusedColumn", 0, &Ui::move_down, "0", kUnmoved, 0, kUnmovedFormat}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Leaving, Back as Next, keeps what the controls show for the shown key, as a click
// on another key would; a column number the key cannot take keeps the page
// open.
TEST_F(SortPageTest, LeavingKeepsTheEditOfTheShownKey) {
  OpenOnSortPage("2");
  TypeColumn("4");
  ui().case_sensitive->setChecked(true);
  sheet_.Back();
  EXPECT_EQ(settings().sort_format, "4AS;");
  sheet_.Next();
  EXPECT_EQ(entries(), Entries{"Column 4(D)"});

  TypeColumn("0");
  sheet_.Back();
  EXPECT_EQ(messages_.texts(), Entries{"Invalid Column"});
  TypeColumn("five");
  sheet_.Back();
  EXPECT_EQ(messages_.texts().back(), "Please enter an integer.");
  EXPECT_EQ(sheet_.GetActiveIndex(), kSortPage);
  EXPECT_EQ(settings().sort_format, "4AS;");
}

// An invalid key read from the text (it switches sorting off) is named
// when the page is left with it shown, rather than passed on unseen.
TEST_F(SortPageTest, AnInvalidKeyReadFromTheTextIsRefusedWhenLeft) {
  OpenOnSortPage("0A;2");
  EXPECT_EQ(entries().size(), 2u);
  EXPECT_EQ(column()->text(), "0");
  sheet_.Back();
  EXPECT_EQ(messages_.texts(), Entries{"Invalid Column"});
  EXPECT_EQ(sheet_.GetActiveIndex(), kSortPage);
  Click(ui().remove);
  sheet_.Back();
  EXPECT_EQ(settings().sort_format, "2AI;");
}

// The keys are read from the text each time the page opens: over the
// column definition page and back they stay, and a text changed meanwhile
// (a script loaded on the start page) replaces them, the selection moving
// to its last key when it has fewer.
TEST_F(SortPageTest, ReopeningReadsTheKeysFromTheSortFormat) {
  OpenOnSortPage("1;2;3");
  ClickEntry(2);
  sheet_.Back();
  sheet_.Next();
  EXPECT_EQ(entries(), (Entries{"Column 1(A)", "Column 2(B)", "Column 3(C)"}));
  EXPECT_EQ(selection(), 2);

  sheet_.Back();
  settings().sort_format = "4d";
  sheet_.Next();
  EXPECT_EQ(entries(), Entries{"Column 4(D)"});
  EXPECT_EQ(selection(), 0);
  EXPECT_EQ(column()->text(), "4");
  TypeColumn("6");
  Click(ui().apply);
  EXPECT_EQ(settings().sort_format, "6DI;");
}

}  // namespace
}  // namespace qm
