// The folder dialog of the final page: which folder of a ";" list it
// browses, where it opens, and what it gives back.
#include "wizard/directory_chooser.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include "platform/paths.h"
#include "tests/support/temp_dir.h"
#include "tests/wizard/when_modal.h"
#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

using test::Choose;
using test::NameField;
using test::WhenModal;

// Only the last folder of a list is browsed; unchosen, the text comes back
// with that folder in its place.
TEST(DirectoryChooserTest, BrowsesTheLastFolderOfAList) {
  const struct {
    const char* text;
    const char* browsed;
    const char* path;
  } cases[] = {
      {"/data/out/", "/data/out/", "/data/out/"},
      {"", "", ""},
      {"/a;/b", "/b", "/a;/b"},
      {"/a;/b;/c", "/c", "/a;/b;/c"},
      // A closing ";" browses the folder before it and adds the chosen one.
      {"/a;", "/a", "/a;/a"},
      {"/a;/b;", "/b", "/a;/b;/b"},
      {";", "", ""},
  };
  for (const auto& c : cases) {
    DirectoryChooser chooser(nullptr);
    chooser.SetPath(c.text);
    EXPECT_EQ(chooser.folder(), c.browsed) << c.text;
    EXPECT_EQ(chooser.GetPath(), c.path) << c.text;
  }
}

// OK as the keyboard gives it, on whatever the dialog proposes.
void PressEnter(QFileDialog* dialog) {
  QTest::keyClick(NameField(dialog), Qt::Key_Return);
}

class DirectoryDialogTest : public ::testing::Test {
 protected:
  DirectoryDialogTest() {
    for (const char* folder : {"a", "b", "c"}) CreateFolder(dir_ / folder);
  }

  // Runs the chooser on `text`, noting where the dialog opened and what it
  // proposed, and answers it with `act`.
  int Run(const std::string& text, std::function<void(QFileDialog*)> act) {
    WhenModal<QFileDialog>([this, act](QFileDialog* dialog) {
      title_ = dialog->windowTitle().toStdString();
      opened_in_ = ToBytes(dialog->directory().absolutePath());
      proposed_ = ToBytes(NameField(dialog)->text());
      act(dialog);
    });
    chooser_.SetPath(text);
    return chooser_.DoModal();
  }

  test::TempDir dir_;
  DirectoryChooser chooser_{nullptr};
  std::string title_;
  std::string opened_in_;
  std::string proposed_;
};

TEST_F(DirectoryDialogTest, OpensOnTheFolderAndReplacesTheLastOfTheList) {
  const int result =
      Run(dir_ / "a;" + dir_ / "b/", [this](QFileDialog* d) { Choose(d, ToQString(dir_ / "c/")); });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(title_, "Select Path");
  EXPECT_EQ(opened_in_, dir_ / "b");
  EXPECT_EQ(proposed_, "");
  EXPECT_EQ(chooser_.folder(), dir_ / "c");
  EXPECT_EQ(chooser_.GetPath(), dir_ / "a;" + dir_ / "c");
}

TEST_F(DirectoryDialogTest, OkAtOnceKeepsTheFolderWithoutItsClosingSlash) {
  EXPECT_EQ(Run(dir_ / "b/", PressEnter), QDialog::Accepted);
  EXPECT_EQ(chooser_.GetPath(), dir_ / "b");
}

TEST_F(DirectoryDialogTest, TheRootKeepsItsSlash) {
  EXPECT_EQ(Run("/", PressEnter), QDialog::Accepted);
  EXPECT_EQ(opened_in_, "/");
  EXPECT_EQ(chooser_.GetPath(), "/");
}

// The default output folder does not exist before the first run: OK at
// once must not choose the folder above it, where the inputs may be.
TEST_F(DirectoryDialogTest, AFolderNotMadeYetOpensTheNearestThatIsAndProposesTheRest) {
  bool refused = false;
  const int result = Run(dir_ / "new/deeper/", [&refused](QFileDialog* dialog) {
    WhenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    PressEnter(dialog);
    refused = dialog->isVisible();
    dialog->reject();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_TRUE(refused);
  EXPECT_EQ(opened_in_, dir_.path());
  EXPECT_EQ(proposed_, "new/deeper");
  EXPECT_EQ(chooser_.folder(), dir_ / "new/deeper/");
}

}  // namespace
}  // namespace qm
