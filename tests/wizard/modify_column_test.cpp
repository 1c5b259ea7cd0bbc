// The Modify Column dialog on real widgets: it opens on the item's values,
// checks the fill, and only OK changes the item.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "engine/output_item.h"
#include "platform/messages.h"
#include "wizard/modify_column_dialog.h"

namespace qm {
namespace {

std::string Modified(OutputItem& item, const std::string& value) {
  std::string out;
  item.AppendValue(out, value.data(), value.size());
  return out;
}

class ModifyColumnTest : public ::testing::Test {
 protected:
  ModifyColumnTest() : scope_(messages_) {}

  // The dialog over `item_`, its controls made and filled, shown.
  ModifyColumnDialog& Open() {
    dialog_ = std::make_unique<ModifyColumnDialog>(item_, nullptr);
    dialog_->Create();
    dialog_->show();
    return *dialog_;
  }
  const ModifyColumnDialog::Ui& ui() const { return dialog_->ui(); }

  RecordingReporter messages_;
  ScopedReporter scope_;
  OutputItem item_{"3W-5F0\tb\tx\tS", false};
  std::unique_ptr<ModifyColumnDialog> dialog_;
};

TEST_F(ModifyColumnTest, OpensOnTheItemsValues) {
  Open();
  EXPECT_EQ(dialog_->windowTitle(), "Modify Column Contents");
  EXPECT_EQ(ui().search->text(), "b");
  EXPECT_EQ(ui().replace->text(), "x");
  EXPECT_EQ(ui().fill_width->text(), "5");
  EXPECT_EQ(ui().fill_text->text(), "0");
  EXPECT_TRUE(ui().pre_fill->isChecked());
  EXPECT_TRUE(ui().case_sensitive->isChecked());
}

TEST_F(ModifyColumnTest, AWidthNeedsAFillTextAndMustBeAWholeNumberInRange) {
  const struct {
    const char* width;
    const char* fill;
    const char* message;  // null: OK closes the dialog
  } cases[] = {
      // the refusals first: OK changes the item
      {"10", "", "Please enter a fill character or string"},
      {"1x", "-", "Please enter an integer."},
      {"-3", "-", "Please enter an integer between 0 and 32767."},
      {"40000", "-", "Please enter an integer between 0 and 32767."},
      {"0", "", nullptr},
      {" 7 ", "ab", nullptr},
  };
  for (const auto& c : cases) {
    messages_.Clear();
    Open();
    ui().fill_width->setText(c.width);
    ui().fill_text->setText(c.fill);
    dialog_->accept();
    if (c.message == nullptr) {
      EXPECT_EQ(dialog_->result(), QDialog::Accepted) << c.width;
      EXPECT_FALSE(dialog_->isVisible()) << c.width;
      EXPECT_TRUE(messages_.texts().empty()) << c.width;
    } else {
      EXPECT_TRUE(dialog_->isVisible()) << c.width;
      EXPECT_EQ(messages_.texts(), std::vector<std::string>{c.message}) << c.width;
      EXPECT_EQ(item_.Format(), "<<3W-5F0\tb\tx\tS>>") << c.width;
    }
  }
}

// The case flag reaches the search: unticked, "b" also finds "B".
TEST_F(ModifyColumnTest, OkStoresTheValuesAndCompilesTheSearch) {
  Open();
  ui().pre_fill->click();
  ui().case_sensitive->click();
  ui().fill_width->setText("4");
  ui().fill_text->setText(".");
  dialog_->accept();
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(item_.Format(), "<<3W4F.\tb\tx\t>>");
  EXPECT_EQ(Modified(item_, "bB"), "xx..");

  // An expression with an error is taken without a word and changes nothing.
  Open();
  ui().search->setText("ab[cd");
  dialog_->accept();
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_TRUE(messages_.texts().empty());
  EXPECT_EQ(item_.compiled(), nullptr);
  EXPECT_EQ(Modified(item_, "ab"), "ab..");
}

TEST_F(ModifyColumnTest, CancelLeavesTheItemAsItWas) {
  Open();
  ui().search->setText("c");
  ui().fill_width->setText("0");
  ui().case_sensitive->click();
  dialog_->reject();
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  EXPECT_EQ(item_.Format(), "<<3W-5F0\tb\tx\tS>>");
  EXPECT_EQ(Modified(item_, "bB"), "000xB");
}

}  // namespace
}  // namespace qm
