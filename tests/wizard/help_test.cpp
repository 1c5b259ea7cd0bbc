// The help window on real widgets: F1 on a page of the sheet and the Help
// button of a dialog open it, once, and its table of contents leads to the
// sections, also while a modal dialog that asked for help is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include "res/resource_ids.h"
#include "wizard/framework/dialog.h"
#include "wizard/framework/property_sheet.h"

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

// True when some text of the page carries the anchor `name`.
bool HasAnchor(QTextBrowser* browser, const QString& name) {
  QTextDocument* document = browser->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(name)) return true;
    }
  }
  return false;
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

}  // namespace
}  // namespace qm
