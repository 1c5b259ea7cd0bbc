// quillmere-icons FOLDER: writes the program's icon as PNG files in an icon
// theme's layout, FOLDER/<size>x<size>/apps/quillmere.png, one for every size
// the painted icon comes in. The build runs it, so the icons a desktop
// installs are the very ones the wizard's window shows, and the icon is
// drawn in one place only.
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <cstdio>

#include "wizard/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // Painting needs no display; the build may have none.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QIcon icon = qm::AppIcon();
  for (const QSize& size : icon.availableSizes()) {
    const QString folder = QStringLiteral("%1/%2x%3/apps")
                               .arg(QFile::decodeName(argv[1]))
                               .arg(size.width())
                               .arg(size.height());
    const QString file = folder + QStringLiteral("/quillmere.png");
    if (!QDir().mkpath(folder) || !icon.pixmap(size).save(file, "PNG")) {
      std::fprintf(stderr, "quillmere-icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
