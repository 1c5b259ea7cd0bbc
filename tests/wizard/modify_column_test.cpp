// The Modify Column dialog on real widgets: it opens on the item's values,
// checks the fill, and only OK changes the item.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "engine/output_item.h"
#include "platform/messages.h"
#include "res/resource_ids.h"
#include "wizard/modify_column_dialog.h"

namespace qm {
namespace {

namespace ids = res::modify_column;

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
  QLineEdit* edit(int id) const { return dialog_->Item<QLineEdit>(id); }
  QCheckBox* check(int id) const { return dialog_->Item<QCheckBox>(id); }

  RecordingReporter messages_;
  ScopedReporter scope_;
  OutputItem item_{"3W-5F0\tb\tx\tS", false};
  std::unique_ptr<ModifyColumnDialog> dialog_;
};

TEST_F(ModifyColumnTest, OpensOnTheItemsValues) {
  Open();
  EXPECT_EQ(dialog_->windowTitle(), "Modify Column Contents");
  EXPECT_EQ(edit(ids::kIdcSearch)->text(), "b");
  EXPECT_EQ(edit(ids::kIdcReplace)->text(), "x");
  EXPECT_EQ(edit(ids::kIdcFillWidth)->text(), "5");
  EXPECT_EQ(edit(ids::kIdcFillText)->text(), "0");
  EXPECT_TRUE(check(ids::kIdcPreFill)->isChecked());
  EXPECT_TRUE(check(ids::kIdcCaseSensitive)->isChecked());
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
    edit(ids::kIdcFillWidth)->setText(c.width);
    edit(ids::kIdcFillText)->setText(c.fill);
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
  check(ids::kIdcPreFill)->click();
  check(ids::kIdcCaseSensitive)->click();
  edit(ids::kIdcFillWidth)->setText("4");
  edit(ids::kIdcFillText)->setText(".");
  dialog_->accept();
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(item_.Format(), "<<3W4F.\tb\tx\t>>");
  EXPECT_EQ(Modified(item_, "bB"), "xx..");

  // An expression with an error is taken without a word and changes nothing.
  Open();
  edit(ids::kIdcSearch)->setText("ab[cd");
  dialog_->accept();
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_TRUE(messages_.texts().empty());
  EXPECT_EQ(item_.compiled, nullptr);
  EXPECT_EQ(Modified(item_, "ab"), "ab..");
}

TEST_F(ModifyColumnTest, CancelLeavesTheItemAsItWas) {
  Open();
  edit(ids::kIdcSearch)->setText("c");
  edit(ids::kIdcFillWidth)->setText("0");
  check(ids::kIdcCaseSensitive)->click();
  dialog_->reject();
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  EXPECT_EQ(item_.Format(), "<<3W-5F0\tb\tx\tS>>");
  EXPECT_EQ(Modified(item_, "bB"), "000xB");
}

}  // namespace
}  // namespace qm
