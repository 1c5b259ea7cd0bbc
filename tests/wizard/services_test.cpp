// The services the wizard's pages use, on the real widgets: message boxes,
// the file and folder dialogs, the file-name field that takes dropped files,
// and the hooks that keep the windows alive during long work.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <functional>

#include "platform/message_pump.h"
#include "platform/paths.h"
#include "platform/wait_cursor.h"
#include "tests/support/temp_dir.h"
#include "tests/wizard/when_modal.h"
#include "wizard/directory_chooser.h"
#include "wizard/drop_combo_box.h"
#include "wizard/framework/file_dialogs.h"
#include "wizard/framework/gui_hooks.h"
#include "wizard/framework/message_box.h"
#include "wizard/framework/qt_text.h"

namespace qm {
namespace {

using test::WhenModal;

// --- message boxes ---

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool yes_is_default = false;
  bool cancel_is_escape = false;
  QWidget* parent = nullptr;
};

// Shows `message` and answers it by pressing `key`, recording what the box
// showed.
MessageAnswer ShowAndPress(const Message& message, Qt::Key key, SeenBox& seen) {
  WhenModal<QMessageBox>([&seen, key](QMessageBox* box) {
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    QAbstractButton* cancel = box->button(QMessageBox::Cancel);
    seen = {box->windowTitle(),
            box->text(),
            box->standardButtons(),
            box->icon(),
            yes != nullptr && box->defaultButton() == yes,
            cancel != nullptr && box->escapeButton() == cancel,
            box->parentWidget()};
    QTest::keyClick(box, key);
  });
  QtMessageReporter reporter;
  return reporter.Show(message);
}

TEST(MessageBoxTest, AQuestionHasYesNoCancelWithYesForEnterAndCancelForEscape) {
  const Message question{"File <a.txt> exists\nWould you like to overwrite it?",
                         MessageButtons::kYesNoCancel, MessageIcon::kQuestion};
  SeenBox seen;
  EXPECT_EQ(ShowAndPress(question, Qt::Key_Return, seen), MessageAnswer::kYes);
  EXPECT_EQ(seen.title, "Quillmere");
  EXPECT_EQ(seen.text, ToQString(question.text));
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(seen.icon, QMessageBox::Question);
  EXPECT_TRUE(seen.yes_is_default);
  EXPECT_TRUE(seen.cancel_is_escape);
  EXPECT_EQ(ShowAndPress(question, Qt::Key_Escape, seen), MessageAnswer::kCancel);

  WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
  QtMessageReporter reporter;
  EXPECT_EQ(reporter.Show(question), MessageAnswer::kNo);
}

// The overwrite question of a run over several files answers for the rest
// of them too.
TEST(MessageBoxTest, AQuestionToAllHasYesAndNoToAllBeside) {
  const Message question{"File a.txt exists\nWould you like to overwrite it?",
                         MessageButtons::kYesNoToAllCancel, MessageIcon::kQuestion};
  SeenBox seen;
  EXPECT_EQ(ShowAndPress(question, Qt::Key_Return, seen), MessageAnswer::kYes);
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No |
                              QMessageBox::NoToAll | QMessageBox::Cancel);
  EXPECT_TRUE(seen.yes_is_default);
  EXPECT_TRUE(seen.cancel_is_escape);
  const struct {
    QMessageBox::StandardButton button;
    MessageAnswer answer;
  } cases[] = {
      {QMessageBox::YesToAll, MessageAnswer::kYesToAll},
      {QMessageBox::NoToAll, MessageAnswer::kNoToAll},
  };
  for (const auto& c : cases) {
    WhenModal<QMessageBox>([&c](QMessageBox* box) { box->button(c.button)->click(); });
    QtMessageReporter reporter;
    EXPECT_EQ(reporter.Show(question), c.answer);
  }
}

TEST(MessageBoxTest, EachIconShowsAsItsKindWithOneOkButton) {
  const struct {
    MessageIcon icon;
    QMessageBox::Icon shown;
  } cases[] = {
      {MessageIcon::kInformation, QMessageBox::Information},
      {MessageIcon::kExclamation, QMessageBox::Warning},
      {MessageIcon::kQuestion, QMessageBox::Question},
      {MessageIcon::kError, QMessageBox::Critical},
      {MessageIcon::kNone, QMessageBox::NoIcon},
  };
  for (const auto& c : cases) {
    SeenBox seen;
    EXPECT_EQ(ShowAndPress({"Invalid Column", MessageButtons::kOk, c.icon}, Qt::Key_Escape, seen),
              MessageAnswer::kOk);
    EXPECT_EQ(seen.icon, c.shown);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
  }
}

// The window manager draws the title between the frame's icon and buttons:
// a box with a short text is still as wide as its title with about seven
// lines beside it for those (openbox cut the title of a box of six), and
// being of a fixed size it asks for neither a minimize nor a maximize
// button.
TEST(MessageBoxTest, AShortBoxIsWideEnoughForItsTitleWithoutMinimizeOrMaximize) {
  int width = 0;
  int needed = 0;
  Qt::WindowFlags flags;
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    QFont font = box->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    needed = metrics.horizontalAdvance(box->windowTitle()) + 7 * metrics.height();
    width = box->width();
    flags = box->windowFlags();
    box->accept();
  });
  QtMessageReporter reporter;
  reporter.Show({"Invalid Column", MessageButtons::kOk, MessageIcon::kExclamation});
  EXPECT_GE(width, needed);
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST(MessageBoxTest, TheBoxBelongsToTheActiveWindowOnlyWhileThatTakesInput) {
  QWidget window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  SeenBox seen;
  ShowAndPress({"Processing"}, Qt::Key_Return, seen);
  EXPECT_EQ(seen.parent, &window);
  window.setEnabled(false);
  ShowAndPress({"Processing"}, Qt::Key_Return, seen);
  EXPECT_EQ(seen.parent, nullptr);
}

// --- file dialogs ---

TEST(FileDialogTest, ResourceFiltersBecomeQtNameFilters) {
  const struct {
    const char* filter;
    QStringList expected;
  } cases[] = {
      {"", {}},
      {"Script Files|*.qmj|All Files|*.*||", {"Script Files (*.qmj)", "All Files (*)"}},
      {"Texts|*.txt; *.csv||", {"Texts (*.txt *.csv)"}},
      {"Texts|*.txt", {"Texts (*.txt)"}},
      {"Texts|*.txt|Dangling||", {"Texts (*.txt)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ToQtNameFilters(c.filter), c.expected) << c.filter;
}

// Types `name` into the file dialog's name field and presses Enter there.
void Choose(QFileDialog* dialog, const QString& name) {
  auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(field, nullptr);
  field->setText(name);
  QTest::keyClick(field, Qt::Key_Return);
}

class FileDialogRunTest : public ::testing::Test {
 protected:
  FileDialogRunTest() { test::WriteFile(dir_ / "job.qmj", "[Action]\r\n"); }
  test::TempDir dir_;
};

// Qt keeps a dialog's last folder, history and sidebar in QtProject.conf in
// the user's settings folder: a file dialog and a folder dialog opened and
// cancelled leave that folder as it was. First of the dialogs, so that Qt
// finds the settings folder here when it first looks for it.
TEST_F(FileDialogRunTest, CancelledDialogsWriteNothingIntoTheSettingsFolder) {
  const std::string config = dir_ / "config";
  CreateFolder(config);
  const QByteArray outer = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config));
  WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(GetOpenFileName(nullptr, "", dir_.path(), ""), std::nullopt);
  WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  DirectoryChooser chooser(nullptr);
  chooser.SetPath(dir_.path());
  EXPECT_EQ(chooser.DoModal(), QDialog::Rejected);
  EXPECT_EQ(test::ListFolder(config), "");
  qputenv("XDG_CONFIG_HOME", outer);
}

TEST_F(FileDialogRunTest, OpenStartsInTheFolderAndReturnsTheFileChosen) {
  QString folder_shown;
  WhenModal<QFileDialog>([&folder_shown](QFileDialog* dialog) {
    folder_shown = dialog->directory().absolutePath();
    Choose(dialog, "job.qmj");
  });
  EXPECT_EQ(GetOpenFileName(nullptr, "Script Files|*.qmj||", dir_.path(), "*.qmj"),
            dir_ / "job.qmj");
  EXPECT_EQ(folder_shown, ToQString(dir_.path()));
}

TEST_F(FileDialogRunTest, OpenRefusesAFileThatDoesNotExist) {
  bool refused = false;
  WhenModal<QFileDialog>([&refused](QFileDialog* dialog) {
    // The refusal is a box of its own over the dialog, which stays open.
    WhenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    Choose(dialog, "missing.qmj");
    refused = dialog->isVisible();
    dialog->reject();
  });
  EXPECT_EQ(GetOpenFileName(nullptr, "", dir_.path(), ""), std::nullopt);
  EXPECT_TRUE(refused);
}

TEST_F(FileDialogRunTest, SaveAddsNoExtensionAndAsksBeforeReplacing) {
  WhenModal<QFileDialog>([](QFileDialog* dialog) { Choose(dialog, "new"); });
  EXPECT_EQ(GetSaveFileName(nullptr, "Script Files|*.qmj||", dir_.path(), ""), dir_ / "new");

  bool asked = false;
  WhenModal<QFileDialog>([&asked](QFileDialog* dialog) {
    WhenModal<QMessageBox>([&asked](QMessageBox* box) {
      asked = true;
      box->button(QMessageBox::Yes)->click();
    });
    Choose(dialog, "job.qmj");
  });
  EXPECT_EQ(GetSaveFileName(nullptr, "", dir_.path(), "job.qmj"), dir_ / "job.qmj");
  EXPECT_TRUE(asked);
}

// --- the file-name field ---

class DropComboBoxTest : public ::testing::Test {
 protected:
  DropComboBoxTest() {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) test::WriteFile(dir_ / name, "x\n");
    list_.Add("/data/one.csv");
    list_.Add("/data/two.csv");
    list_.set_field_text("typed");
    box_->SetList(&list_);
  }

  QStringList Shown() const {
    QStringList entries;
    for (int i = 0; i < box_->count(); ++i) entries << box_->itemText(i);
    return entries;
  }

  // Drops local files with these names onto `target`, as a file manager
  // does: their URLs and, as plain text, their names (which a line edit
  // would take). True when the drop was taken.
  bool Drop(QWidget* target, const std::vector<std::string>& names) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& name : names) urls << QUrl::fromLocalFile(ToQString(name));
    data.setUrls(urls);
    data.setText(ToQString(names.front()));
    const QPointF point(target->width() / 2, target->height() / 2);
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);  // never a move: the files stay
    return drop.isAccepted();
  }

  test::TempDir dir_;
  FileNameList list_;
  QDialog dialog_;
  CDropComboBox* box_ = new CDropComboBox(&dialog_);
};

TEST_F(DropComboBoxTest, ShowsTheListAndTypingGoesIntoItsField) {
  EXPECT_EQ(Shown(), QStringList({"/data/one.csv", "/data/two.csv"}));
  EXPECT_EQ(box_->currentText(), "typed");
  box_->lineEdit()->clear();
  QTest::keyClicks(box_->lineEdit(), "/tmp/*.txt");
  EXPECT_EQ(list_.field_text(), "/tmp/*.txt");
}

TEST_F(DropComboBoxTest, AddToTopPutsTheTextFirstOnceAndSelectsIt) {
  box_->AddToTop("");
  EXPECT_EQ(Shown(), QStringList({"/data/one.csv", "/data/two.csv"}));
  EXPECT_EQ(list_.field_text(), "typed");

  box_->AddToTop("/DATA/Two.csv");
  EXPECT_EQ(Shown(), QStringList({"/DATA/Two.csv", "/data/one.csv"}));
  EXPECT_EQ(list_.entries(), (std::vector<std::string>{"/DATA/Two.csv", "/data/one.csv"}));
  EXPECT_EQ(box_->currentText(), "/DATA/Two.csv");
  EXPECT_EQ(list_.field_text(), "/DATA/Two.csv");

  dialog_.show();
  box_->showPopup();
  ASSERT_TRUE(box_->view()->isVisible());
  box_->AddToTop("/data/new.csv");
  EXPECT_FALSE(box_->view()->isVisible());
  EXPECT_EQ(Shown(), QStringList({"/data/new.csv", "/DATA/Two.csv", "/data/one.csv"}));
}

TEST_F(DropComboBoxTest, ADropTakesTheFirstFileOnTheBoxOrOnItsField) {
  EXPECT_TRUE(Drop(box_, {dir_ / "a.txt", dir_ / "b.txt", dir_ / "c.txt"}));
  EXPECT_EQ(list_.entries().front(), dir_ / "a.txt");
  EXPECT_EQ(list_.entries().size(), 3u);
  EXPECT_EQ(list_.field_text(), dir_ / "a.txt");

  EXPECT_TRUE(Drop(box_->lineEdit(), {dir_ / "b.txt"}));
  EXPECT_EQ(list_.entries().front(), dir_ / "b.txt");
  EXPECT_EQ(box_->currentText(), ToQString(dir_ / "b.txt"));
}

TEST_F(DropComboBoxTest, AFolderOrAMissingNameChangesNothing) {
  for (const std::string& name : {dir_.path(), dir_ / "missing.txt"}) {
    EXPECT_TRUE(Drop(box_->lineEdit(), {name, dir_ / "a.txt"})) << name;
    EXPECT_EQ(list_.entries(), (std::vector<std::string>{"/data/one.csv", "/data/two.csv"}));
    EXPECT_EQ(box_->currentText(), "typed") << name;
  }
  // What carries no files is not a drop of files at all.
  QMimeData text;
  text.setText("plain");
  QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box_, &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(DropComboBoxTest, EnterInTheFieldPressesTheDialogsDefaultButton) {
  auto* layout = new QVBoxLayout(&dialog_);
  layout->addWidget(box_);
  auto* button = new QPushButton("&Next >", &dialog_);
  button->setDefault(true);
  layout->addWidget(button);
  int presses = 0;
  QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
  dialog_.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  box_->lineEdit()->setFocus();
  QTest::keyClick(box_->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(Shown(), QStringList({"/data/one.csv", "/data/two.csv"}));  // nothing inserted
}

// --- hooks ---

class Receiver : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    received = true;
    return true;
  }
  bool received = false;
};

TEST(GuiHooksTest, ThePumpProcessesPostedEventsAndTheWaitCursorShows) {
  InstallGuiHooks();
  Receiver receiver;
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
  // The pump runs only every so often; the bound only guards against a hang.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!receiver.received && std::chrono::steady_clock::now() < give_up) PumpPendingMessages();
  EXPECT_TRUE(receiver.received);
  {
    WaitCursor wait;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  RemoveGuiHooks();
  EXPECT_EQ(SetPumpHandler(nullptr), nullptr);
}

}  // namespace
}  // namespace qm
