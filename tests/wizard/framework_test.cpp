// The framework layer on real widgets: templates become controls at their
// places and in their tab order, data exchange validates as a dialog's
// framework does, and the sheet moves between pages as a wizard does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/messages.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "wizard/framework/dialog_units.h"
#include "wizard/framework/property_sheet.h"

namespace qm {
namespace {

namespace ids = res::start_page;

// A page on the start page's template that edits three numbers and a flag.
class NumbersPage : public CPropertyPage {
 public:
  NumbersPage() : CPropertyPage(res::kIddStartPage) {}

  // The starting values lie within the limits in DoDataExchange, so an untouched page lets Next()
  // pass; a test that types nothing relies on this.
  std::uint32_t buffer = 1000000;
  std::int32_t skip = 0;
  std::int32_t preview = 5;
  std::int32_t flag = 0;
  int activations = 0;

  // The template's controls in its order.
  struct Ui {
    // These pointers are null until OnInitDialog looks the controls up by their ids, so they are
    // of use only after the sheet has been created.
    QComboBox* file_name;
    QPushButton* browse;
    QLineEdit* buffer_size;
    QPushButton* load_script;
    QLineEdit* skip_lines;
    QLineEdit* preview_lines;
    QPushButton* about;
    QCheckBox* search_subdirectories;
    QCheckBox* keep_skipped_lines;
  } ui{};

  // Counts how often the page becomes active; the base class must still be called, or the page
  // would miss its usual activation.
  void OnSetActive() override {
    ++activations;
    CPropertyPage::OnSetActive();
  }

 protected:
  void OnInitDialog() override {
    // The controls are looked up before the base class runs, so that a data exchange started from
    // there would find them set.
    ui = {.file_name = Control<QComboBox>(ids::kIdcFileName),
          .browse = Control<QPushButton>(ids::kIdcBrowse),
          .buffer_size = Control<QLineEdit>(ids::kIdcBufferSize),
          .load_script = Control<QPushButton>(ids::kIdcLoadScript),
          .skip_lines = Control<QLineEdit>(ids::kIdcSkipLines),
          .preview_lines = Control<QLineEdit>(ids::kIdcPreviewLines),
          .about = Control<QPushButton>(ids::kIdcAbout),
          .search_subdirectories = Control<QCheckBox>(ids::kIdcSearchSubdirectories),
          .keep_skipped_lines = Control<QCheckBox>(ids::kIdcKeepSkippedLines)};
    CPropertyPage::OnInitDialog();
  }
  // Serves both directions, filling the controls and storing from them. The && stops at the first
  // number that fails, so one attempt gives one message and the fields are judged in the order
  // buffer, skip, preview.
  bool DoDataExchange(const DataExchange& dx) override {
    dx.Check(ui.search_subdirectories, flag);
    return dx.Number(ui.buffer_size, buffer, 32000, 32000000) &&
           dx.Number(ui.skip_lines, skip, 0, 1000) && dx.Number(ui.preview_lines, preview, 5, 50);
  }
};

using Edit = QLineEdit* NumbersPage::Ui::*;

// Has no values to exchange; it gives the sheet a second page to move to and a base for pages with
// special behavior.
class PlainPage : public CPropertyPage {
 public:
  PlainPage() : CPropertyPage(res::kIddDelimPage) {}
};

class FrameworkTest : public ::testing::Test {
 protected:
  // The reporter is in place before the sheet exists, so messages from creating the pages are
  // recorded too.
  FrameworkTest() : scope_(messages_) {
    sheet_.AddPage(first_);
    sheet_.AddPage(second_);
    sheet_.Create();
    sheet_.show();
    sheet_.activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // tests that check the focus depend on this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  }

  // Takes a pointer to a member of Ui, so a table of cases can name a field without holding the
  // widget: &Ui::skip_lines gives first_->ui.skip_lines.
  QLineEdit* Field(Edit edit) const { return first_->ui.*edit; }
  // Replaces the whole text at once and sends no key events.
  void Type(Edit edit, const QString& text) const { Field(edit)->setText(text); }

  // Declared before scope_, which refers to it: members are built in this order and destroyed in
  // reverse, so the reporter outlives both the scope and the sheet.
  RecordingReporter messages_;
  ScopedReporter scope_;
  CPropertySheet sheet_;
  NumbersPage* first_ = new NumbersPage;
  PlainPage* second_ = new PlainPage;
};

TEST_F(FrameworkTest, ControlsSitWhereTheTemplateSaysInItsTabOrder) {
  // The expected pixels are worked out from the page's font and both templates instead of being
  // fixed numbers, so the test holds whatever font the machine uses.
  const DialogUnits units =
      FittingUnits(first_->font(), {&first_->dialog_template(), &second_->dialog_template()});
  const NumbersPage::Ui& ui = first_->ui;
  EXPECT_EQ(ui.skip_lines->geometry(), units.ToPixels(res::DialogRect{77, 48, 40, 14}));
  EXPECT_EQ(first_->size(), units.ToPixels(243, 106));
  // Tab runs in the template's order, then through the wizard's buttons.
  QWidget* order[] = {ui.file_name,
                      ui.browse,
                      ui.buffer_size,
                      ui.load_script,
                      ui.skip_lines,
                      ui.preview_lines,
                      ui.about,
                      ui.search_subdirectories,
                      ui.keep_skipped_lines,
                      sheet_.NextButton(),
                      sheet_.CancelButton(),
                      ui.file_name};
  // The first turn checks where the focus is on opening, as nothing has set it. The last one
  // checks that Tab wraps from Cancel to the first control. Back is not in the order because it is
  // disabled on the first page.
  for (QWidget* expected : order) {
    QWidget* focus = QApplication::focusWidget();
    // The focus may be on the control itself or on a widget inside it; both count as having
    // reached it.
    EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus))
        << (focus ? focus->metaObject()->className() : "none");
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  // A label's mnemonic hands the focus to the control after it.
  const QList<QLabel*> labels = first_->findChildren<QLabel*>();
  const auto file_label = std::find_if(
      labels.begin(), labels.end(), [](QLabel* label) { return label->text() == "&File Name:"; });
  ASSERT_NE(file_label, labels.end());
  EXPECT_EQ((*file_label)->buddy(), ui.file_name);
}

TEST_F(FrameworkTest, TheTitleIsTheActivePagesCaptionAndTheButtonsAreAWizards) {
  EXPECT_EQ(sheet_.windowTitle(), "Quillmere - File Parameters");
  EXPECT_EQ(sheet_.BackButton()->text(), "< &Back");
  EXPECT_EQ(sheet_.NextButton()->text(), "&Next >");
  EXPECT_EQ(sheet_.FinishButton()->text(), "&Finish");
  EXPECT_EQ(sheet_.CancelButton()->text(), "Cancel");
  EXPECT_FALSE(sheet_.BackButton()->isEnabled());  // nothing before the first page
  EXPECT_TRUE(sheet_.NextButton()->isDefault());
  sheet_.Next();
  EXPECT_EQ(sheet_.windowTitle(), "Quillmere - Column definition");
  EXPECT_TRUE(sheet_.BackButton()->isEnabled());
  // Called from the test, since neither page here asks for Finish. Finish must take the place of
  // Next and also become the default button, the one that Enter presses.
  sheet_.SetWizardButtons(kWizardBack | kWizardFinish);
  EXPECT_TRUE(sheet_.FinishButton()->isVisible());
  EXPECT_FALSE(sheet_.NextButton()->isVisible());
  EXPECT_TRUE(sheet_.FinishButton()->isDefault());
}

TEST_F(FrameworkTest, ValuesThatDoNotStoreKeepThePageOpenWithTheFocusOnThem) {
  using Ui = NumbersPage::Ui;
  // Most values are either no number or one step outside a limit, such as 31999 for a minimum of
  // 32000. The unsigned buffer size has its own wording for text that is no number, "-5" included.
  // 99999999999 does not fit in 32 bits, so it is refused as no integer before the limits are
  // looked at.
  const struct {
    Edit edit;
    const char* typed;
    const char* message;
  } cases[] = {
      {&Ui::buffer_size, "12ab", "Please enter a positive integer."},
      {&Ui::buffer_size, "-5", "Please enter a positive integer."},
      {&Ui::buffer_size, "31999", "Please enter an integer between 32000 and 32000000."},
      {&Ui::buffer_size, "32000001", "Please enter an integer between 32000 and 32000000."},
      {&Ui::skip_lines, "", "Please enter an integer."},
      {&Ui::skip_lines, "1001", "Please enter an integer between 0 and 1000."},
      {&Ui::skip_lines, "99999999999", "Please enter an integer."},
      {&Ui::preview_lines, "4", "Please enter an integer between 5 and 50."},
      {&Ui::preview_lines, "51", "Please enter an integer between 5 and 50."},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    // All three fields get valid values first, so the one message can come only from the field
    // under test. The preview cases also show that the lower limits 32000 and 0 are accepted,
    // because those fields are checked before it.
    Type(&Ui::buffer_size, "32000");
    Type(&Ui::skip_lines, "0");
    Type(&Ui::preview_lines, "50");
    Type(c.edit, c.typed);
    sheet_.Next();
    EXPECT_EQ(sheet_.GetActiveIndex(), 0) << c.typed;
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{c.message}) << c.typed;
    EXPECT_EQ(QApplication::focusWidget(), Field(c.edit)) << c.typed;
    // The refused text is selected as a whole, so that typing replaces it; for the empty field
    // both sides are empty.
    EXPECT_EQ(Field(c.edit)->selectedText(), Field(c.edit)->text()) << c.typed;
  }
  messages_.Clear();
  // Blanks around a number and a leading plus sign are accepted: "+7" is stored as 7. The upper
  // limit 32000000 and the lower limit 5 are themselves valid.
  Type(&Ui::buffer_size, " 32000000 ");
  Type(&Ui::skip_lines, "+7");
  Type(&Ui::preview_lines, "5");
  first_->ui.search_subdirectories->setChecked(true);
  sheet_.Next();
  EXPECT_EQ(sheet_.GetActiveIndex(), 1);
  EXPECT_TRUE(messages_.texts().empty());
  EXPECT_EQ(first_->buffer, 32000000u);
  EXPECT_EQ(first_->skip, 7);
  EXPECT_EQ(first_->preview, 5);
  EXPECT_EQ(first_->flag, 1);
}

TEST_F(FrameworkTest, EachActivationFillsThePageAgain) {
  sheet_.Next();
  // Changed only after Next(), because leaving the page stores its fields and would overwrite the
  // 12 with the old number.
  first_->skip = 12;
  first_->flag = 7;  // no state of a check box: shown, and kept, as clear
  sheet_.Back();
  EXPECT_EQ(sheet_.GetActiveIndex(), 0);
  // One activation from opening the sheet and one from Back().
  EXPECT_EQ(first_->activations, 2);
  EXPECT_EQ(first_->ui.skip_lines->text(), "12");
  EXPECT_FALSE(first_->ui.search_subdirectories->isChecked());
  // The page has not been left again, so it is the filling itself that turned the 7 into 0.
  EXPECT_EQ(first_->flag, 0);
}

// A page that lets events through while it opens (as a file search does)
// may see the user press a button again; that press is ignored.
TEST(PropertySheet, IgnoresButtonsPressedWhileAPageOpens) {
  // Stands in for a user's press that arrives during opening: it calls Back() while the sheet is
  // still inside Next().
  class EagerPage : public PlainPage {
   public:
    void OnSetActive() override {
      PlainPage::OnSetActive();
      GetParentSheet()->Back();
    }
  };
  CPropertySheet sheet;
  sheet.AddPage(new NumbersPage);
  sheet.AddPage(new EagerPage);
  sheet.Create();
  sheet.Next();
  // Had the press been obeyed, the sheet would be on page 0 again. The title checked next shows
  // that the opening was carried through.
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(sheet.windowTitle(), "Quillmere - Column definition");
}

TEST_F(FrameworkTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
  first_->ui.skip_lines->setFocus();
  // The key goes to a text field, not to a button; it must still reach Next, which stores the
  // page's valid values and moves on.
  QTest::keyClick(first_->ui.skip_lines, Qt::Key_Return);
  EXPECT_EQ(sheet_.GetActiveIndex(), 1);
  // The page has changed, so the key is sent to whichever widget now has the focus.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(sheet_.result(), QDialog::Rejected);
  EXPECT_FALSE(sheet_.isVisible());
}

}  // namespace
}  // namespace qm
