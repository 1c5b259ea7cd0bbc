#include "wizard/framework/help.h"

#include <QApplication>
#include <QShortcut>
#include <QTextBrowser>
#include <QWindow>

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
  browser->setSource(QUrl(QString::fromLatin1(kHelpPage)));
  // About 80 characters across, and most of a screen down.
  const QFontMetrics metrics(browser->font());
  browser->resize(metrics.averageCharWidth() * 90, metrics.lineSpacing() * 40);
  return browser;
}

QWidget* OutermostWindow(QWidget* widget) {
  QWidget* window = widget->window();
  while (window->parentWidget() != nullptr) window = window->parentWidget()->window();
  return window;
}

}  // namespace

void ShowHelp(QWidget* owner) {
  QWidget* root = OutermostWindow(owner);
  QTextBrowser* help = FindHelpWindow();
  if (help == nullptr) {
    help = MakeHelpWindow(root);
  } else if (help->parentWidget() != root) {
    help->setParent(root, Qt::Window);
  }
  help->show();
  // A window whose transient parent is the modal dialog is not blocked by it.
  if (QWindow* above = owner->window()->windowHandle()) {
    help->windowHandle()->setTransientParent(above);
  }
  help->raise();
  help->activateWindow();
}

void AddHelpKey(QWidget* window) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  QObject::connect(key, &QShortcut::activated, window, [window] { ShowHelp(window); });
}

}  // namespace qm
