// The About box on real widgets: what it says for a given output folder,
// and the keys that close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "platform/system_info.h"
#include "tests/support/temp_dir.h"
#include "wizard/about_dialog.h"

namespace qm {
namespace {

// The lines of the box, top to bottom.
QStringList Texts(const CAboutDialog& about) {
  QStringList texts;
  for (const QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

TEST(AboutDialog, ShowsTheProgramTheMachinesMemoryAndTheOutputsFreeSpace) {
  test::TempDir dir;
  CAboutDialog about(dir / "output/not/made/yet", nullptr);
  about.Create();
  const QStringList texts = Texts(about);
  ASSERT_EQ(texts.size(), 4);
  EXPECT_EQ(texts[0], "Quillmere Version " QM_VERSION);
  EXPECT_EQ(texts[1], "Sorts delimited text files and rebuilds their lines.");
  EXPECT_EQ(texts[2].toStdString(), "Memory: " + FormatByteSize(*TotalPhysicalMemory()));
  // The free space moves as other programs write, so only its form is fixed.
  EXPECT_TRUE(QRegularExpression("^Free disk space: ([0-9]+ B|[0-9]+\\.[0-9] [KMGTPE]B)$")
                  .match(texts[3])
                  .hasMatch())
      << texts[3].toStdString();
  EXPECT_EQ(about.windowTitle(), "About Quillmere");

  CAboutDialog unmeasurable("/" + std::string(5000, 'x'), nullptr);
  unmeasurable.Create();
  EXPECT_EQ(Texts(unmeasurable)[3], "Free disk space: unknown");
}

TEST(AboutDialog, OkEnterAndEscapeCloseIt) {
  const struct {
    const char* way;
    void (*close)(QWidget* modal);
    int result;
  } cases[] = {
      {"OK",
       [](QWidget* modal) { QTest::mouseClick(modal->findChild<QPushButton*>(), Qt::LeftButton); },
       QDialog::Accepted},
      {"Enter", [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); }, QDialog::Accepted},
      {"Escape", [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); }, QDialog::Rejected},
  };
  for (const auto& c : cases) {
    CAboutDialog about("/", nullptr);
    QTimer::singleShot(0, [&c] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      c.close(modal);
    });
    EXPECT_EQ(about.DoModal(), c.result) << c.way;
    EXPECT_FALSE(about.isVisible()) << c.way;
  }
}

}  // namespace
}  // namespace qm
