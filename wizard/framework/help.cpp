#include "wizard/framework/help.h"

#include <QApplication>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace qm {
namespace {

constexpr char kWindowName[] = "help";
constexpr char kHelpPage[] = "qrc:/help/help.html";

QTextBrowser* FindHelpWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == kWindowName) return qobject_cast<QTextBrowser*>(window);
  }
  return nullptr;
}

QTextBrowser* MakeHelpWindow(QWidget* root) {
  auto* browser = new QTextBrowser(root);
  browser->setWindowFlags(Qt::Window);
  browser->setObjectName(kWindowName);
  browser->setWindowTitle(QStringLiteral("Quillmere Help"));
  for (const QKeySequence& key :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    auto* close = new QShortcut(key, browser);
    QObject::connect(close, &QShortcut::activated, browser, &QWidget::close);
  }
  // Room for the widest example table, and most of a screen down.
  const QFontMetrics metrics(browser->font());
  const QRect screen = root->screen()->availableGeometry();
  browser->resize(std::min(metrics.averageCharWidth() * 130, screen.width()),
                  std::min(metrics.lineSpacing() * 48, screen.height()));
  return browser;
}

// Beside the window that asked, where the screen has room, so that the help
// does not hide what it explains.
void PlaceBeside(QWidget* help, QWidget* owner) {
  const QRect screen = owner->screen()->availableGeometry();
  const QRect asking = owner->frameGeometry();
  const int width = help->frameGeometry().width();
  int x = asking.right() + 1;
  if (x + width > screen.right()) x = asking.left() - width;
  if (x < screen.left()) x = screen.right() + 1 - width;
  help->move(std::max(x, screen.left()), screen.top());
}

QWidget* OutermostWindow(QWidget* widget) {
  QWidget* window = widget->window();
  while (window->parentWidget() != nullptr) window = window->parentWidget()->window();
  return window;
}

}  // namespace

void ShowHelp(QWidget* owner, std::string_view topic) {
  QWidget* root = OutermostWindow(owner);
  QTextBrowser* help = FindHelpWindow();
  if (help == nullptr) {
    help = MakeHelpWindow(root);
    PlaceBeside(help, owner->window());
  } else if (help->parentWidget() != root) {
    help->setParent(root, Qt::Window);
  }
  help->show();
  // A window whose transient parent is the modal dialog is not blocked by it.
  if (QWindow* above = owner->window()->windowHandle()) {
    help->windowHandle()->setTransientParent(above);
  }
  // Once shown, so that the page is laid out at the window's width and the
  // topic comes to the top.
  QUrl page(QString::fromLatin1(kHelpPage));
  if (!topic.empty()) page.setFragment(QString::fromLatin1(topic.data(), topic.size()));
  help->setSource(page);
  help->raise();
  help->activateWindow();
}

void AddHelpKey(QWidget* window, std::function<std::string_view()> topic) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  QObject::connect(key, &QShortcut::activated, window,
                   [window, topic = std::move(topic)] { ShowHelp(window, topic()); });
}

}  // namespace qm
