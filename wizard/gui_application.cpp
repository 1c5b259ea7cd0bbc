/*
 * Runs a callable inside a QApplication with the GUI hooks installed.
 */
#include "wizard/gui_application.h"

#include <QApplication>

#include "app/process_setup.h"
#include "wizard/framework/gui_hooks.h"

namespace qm {

int RunInGuiApplication(int argc, char** argv, const std::function<int()>& run) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillmere"));
  TakeLocaleFromEnvironment();
  // Declared after the application, so the hooks are removed before it is destroyed.
  struct Hooks {
    Hooks() { InstallGuiHooks(); }
    ~Hooks() { RemoveGuiHooks(); }
  } hooks;
  return run();
}

}  // namespace qm
