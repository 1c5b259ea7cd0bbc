// Answering the modal windows that the code under test opens: the answer
// is queued before the call that opens the window and runs once the
// window's own event loop has started.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

namespace qm::test {

// Runs `act` on the modal window that opens next; `act` must close it.
template <class Window>
void WhenModal(std::function<void(Window*)> act) {
  QTimer::singleShot(0, [act] {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    act(window);
  });
}

// The file dialog's name field, which holds the name it proposes.
inline QLineEdit* NameField(QFileDialog* dialog) {
  return dialog->findChild<QLineEdit*>("fileNameEdit");
}

// Types `name` into the file dialog's name field and presses Enter there.
inline void Choose(QFileDialog* dialog, const QString& name) {
  QLineEdit* field = NameField(dialog);
  ASSERT_NE(field, nullptr);
  field->setText(name);
  QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace qm::test
