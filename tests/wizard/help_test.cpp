// The help window on real widgets: F1 on a page of the sheet and the Help
// button of a dialog open it, once, at the topic of whoever asked; its table
// of contents leads to the sections, also while a modal dialog that asked for
// help is open; Escape and Ctrl+W close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <optional>

#include "res/help_topics.h"
#include "res/resource_ids.h"
#include "tests/wizard/sheet_fixture.h"
#include "tests/wizard/when_modal.h"
#include "wizard/drop_combo_box.h"
#include "wizard/fin_page.h"
#include "wizard/framework/dialog.h"
#include "wizard/framework/help.h"
#include "wizard/framework/property_sheet.h"
#include "wizard/out_page.h"
#include "wizard/start_page.h"

namespace qm {
namespace {

std::vector<QTextBrowser*> HelpWindows() {
  std::vector<QTextBrowser*> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* browser = qobject_cast<QTextBrowser*>(window)) windows.push_back(browser);
  }
  return windows;
}

QPushButton* ButtonNamed(const QWidget& window, const QString& text) {
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

QTextBrowser* TheHelpWindow() {
  const std::vector<QTextBrowser*> windows = HelpWindows();
  EXPECT_EQ(windows.size(), 1u);
  return windows.empty() ? nullptr : windows.front();
}

// The links of the page that lead to a place in it, in the order they come,
// with the cursor on the first character of each.
std::vector<std::pair<QString, QTextCursor>> InternalLinks(QTextBrowser* browser) {
  std::vector<std::pair<QString, QTextCursor>> links;
  QTextDocument* document = browser->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (format.isAnchor() && format.anchorHref().startsWith('#')) {
        QTextCursor cursor(document);
        cursor.setPosition(it.fragment().position() + 1);
        links.emplace_back(format.anchorHref().mid(1), cursor);
      }
    }
  }
  return links;
}

// The place of the anchor `name` in the page, if some text carries it.
std::optional<QTextCursor> FindAnchor(QTextBrowser* browser, const QString& name) {
  QTextDocument* document = browser->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(name)) {
        QTextCursor cursor(document);
        cursor.setPosition(it.fragment().position());
        return cursor;
      }
    }
  }
  return std::nullopt;
}

bool HasAnchor(QTextBrowser* browser, const QString& name) {
  return FindAnchor(browser, name).has_value();
}

// The help window is open at `topic`: its anchor stands at the window's top.
void ExpectTopic(const QString& topic, const std::string& where) {
  QTextBrowser* help = TheHelpWindow();
  ASSERT_NE(help, nullptr) << where;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help)) << where;
  EXPECT_EQ(help->source().fragment(), topic) << where;
  const std::optional<QTextCursor> anchor = FindAnchor(help, topic);
  ASSERT_TRUE(anchor.has_value()) << where;
  const int top = help->cursorRect(*anchor).top();
  EXPECT_GE(top, 0) << where;
  EXPECT_LT(top, 3 * help->fontMetrics().lineSpacing()) << where;
}

// Presses `key` as the window system delivers it, to `window`'s focus.
void Press(QWidget* window, QKeyCombination key) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window->windowHandle(), key.key(), key.keyboardModifiers());
}

// Closes the help window with `key`, pressed in it.
void CloseHelpWith(QKeyCombination key, const std::string& where) {
  QTextBrowser* help = TheHelpWindow();
  ASSERT_NE(help, nullptr) << where;
  Press(help, key);
  EXPECT_FALSE(help->isVisible()) << where;
}

// Clicks the first internal link as the window system would, so that a
// window blocked by a modal one ignores it, and returns how far the page
// scrolled.
int FollowFirstLink(QTextBrowser* browser) {
  const auto links = InternalLinks(browser);
  if (links.empty()) return 0;
  browser->verticalScrollBar()->setValue(0);
  const QPoint where = browser->cursorRect(links.front().second).center();
  QTest::mouseClick(browser->windowHandle(), Qt::LeftButton, {},
                    browser->viewport()->mapTo(browser, where));
  return browser->verticalScrollBar()->value();
}

// A sheet with one page, active, as the wizard shows it.
class HelpFromTheSheet : public ::testing::Test {
 protected:
  HelpFromTheSheet() {
    sheet_.AddPage(new CPropertyPage(res::kIddStartPage));
    sheet_.Create();
    Activate();
  }
  void Activate() {
    sheet_.show();
    sheet_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  }

  CPropertySheet sheet_;
};

TEST_F(HelpFromTheSheet, F1OnAPageOpensOneHelpWindow) {
  ASSERT_TRUE(HelpWindows().empty());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  QTextBrowser* help = TheHelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->isWindow());
  EXPECT_FALSE(help->isModal());
  EXPECT_EQ(help->windowTitle(), "Quillmere Help");
  EXPECT_FALSE(help->toPlainText().isEmpty());
  ExpectTopic("files", "start page");

  // Asked again, closed or not, it is the same window.
  help->close();
  Activate();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  EXPECT_EQ(TheHelpWindow(), help);
  EXPECT_TRUE(help->isVisible());
}

TEST_F(HelpFromTheSheet, TheContentsLeadToTheSections) {
  QTest::keyClick(&sheet_, Qt::Key_F1);
  QTextBrowser* help = TheHelpWindow();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  const auto links = InternalLinks(help);
  ASSERT_FALSE(links.empty());
  for (const auto& [name, cursor] : links) EXPECT_TRUE(HasAnchor(help, name)) << name.toStdString();
  EXPECT_GT(FollowFirstLink(help), 0);
}

// The Help button of a modal dialog over the main window: the help window
// opens and takes clicks while the dialog stays open; F1 in the dialog does
// the same.
TEST(Help, TheHelpButtonOfAModalDialogOpensAWindowThatStaysUsable) {
  for (const bool by_key : {false, true}) {
    QWidget main_window;
    main_window.show();
    CDialog dialog(res::kIddModifyColumn, &main_window);
    int scrolled = 0;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_EQ(modal, &dialog);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
      if (by_key) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
      } else {
        QTest::mouseClick(ButtonNamed(dialog, "&Help"), Qt::LeftButton);
      }
      QTextBrowser* help = TheHelpWindow();
      if (help != nullptr && QTest::qWaitForWindowExposed(help)) scrolled = FollowFirstLink(help);
      EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
      dialog.reject();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_GT(scrolled, 0) << (by_key ? "F1" : "Help button");
  }
}

TEST(Help, EveryTopicIsAnAnchorOfThePage) {
  QWidget window;
  ShowHelp(&window, {});
  QTextBrowser* help = TheHelpWindow();
  ASSERT_NE(help, nullptr);
  for (const res::HelpTopic& topic : res::kHelpTopics) {
    EXPECT_TRUE(HasAnchor(help, QString::fromLatin1(topic.anchor))) << topic.dialog_id;
  }
  EXPECT_TRUE(HasAnchor(help, QString::fromLatin1(res::kHelpOutputFolder)));
}

// The About box has no topic: the help it opens starts at the page's top,
// wherever the window was before.
TEST(Help, WithoutATopicTheHelpOpensAtItsTop) {
  QWidget window;
  ShowHelp(&window, "escapes");
  QTextBrowser* help = TheHelpWindow();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  EXPECT_GT(help->verticalScrollBar()->value(), 0);
  ShowHelp(&window, {});
  EXPECT_EQ(help->verticalScrollBar()->value(), 0);
}

// The real wizard from the first page to the last and back to the output
// page: F1 on each page, in the folder dialog and in the Modify Column
// dialog opens the help at what they explain, and a key closes it again.
class HelpInTheWizard : public test::SheetFixture {
 protected:
  HelpInTheWizard() {
    sheet_.Create();
    sheet_.show();
    Activate();
  }
  void Activate() {
    sheet_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet_));
  }
  template <class Page>
  const typename Page::Ui& Ui() const {
    auto* page = dynamic_cast<Page*>(sheet_.GetActivePage());
    EXPECT_NE(page, nullptr);
    return page->ui();
  }
  std::string Caption() const { return sheet_.windowTitle().toStdString(); }
};

TEST_F(HelpInTheWizard, F1OpensTheTopicOfEachPageAndDialog) {
  test::WriteFile(dir_ / "a.csv", "b,2\na,1\n");
  Ui<CStartPage>().file_name->lineEdit()->setText(QString::fromStdString(dir_ / "a.csv"));
  const struct {
    const char* caption;
    const char* topic;
  } pages[] = {
      {"Quillmere - File Parameters", "files"},       {"Quillmere - Column definition", "columns"},
      {"Quillmere - Sort Column Definition", "sort"}, {"Quillmere - Output Definition", "output"},
      {"Quillmere - Sort Parameters", "folder"},
  };
  for (const auto& page : pages) {
    ASSERT_EQ(Caption(), page.caption);
    Activate();
    Press(&sheet_, Qt::Key_F1);
    ExpectTopic(page.topic, page.caption);
    CloseHelpWith(Qt::Key_Escape, page.caption);
    if (sheet_.NextButton()->isVisible()) QTest::mouseClick(sheet_.NextButton(), Qt::LeftButton);
  }
  test::WhenModal<QFileDialog>([](QFileDialog* dialog) {
    Press(dialog, Qt::Key_F1);
    ExpectTopic("folder", "folder dialog");
    CloseHelpWith(Qt::CTRL | Qt::Key_W, "folder dialog");
    dialog->reject();
  });
  QTest::mouseClick(Ui<CFinPage>().browse, Qt::LeftButton);

  QTest::mouseClick(sheet_.BackButton(), Qt::LeftButton);
  test::WhenModal<CDialog>([](CDialog* dialog) {
    Press(dialog, Qt::Key_F1);
    ExpectTopic("patterns", "Modify Column");
    CloseHelpWith(Qt::CTRL | Qt::Key_W, "Modify Column");
    dialog->reject();
  });
  const COutPage::Ui& out = Ui<COutPage>();
  out.item_list->setCurrentRow(0);
  QTest::mouseClick(out.modify_column, Qt::LeftButton);
  EXPECT_TRUE(messages_.texts().empty());
}

}  // namespace
}  // namespace qm
