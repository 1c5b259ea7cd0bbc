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

// Runs `act` on the modal window of type `Window` as soon as one is open,
// looking every few milliseconds for as long as this object lives: for a
// window that opens only after work that lets events through first (a run
// and its summary). `act` must close it.
template <class Window>
class WhenShown {
 public:
  explicit WhenShown(std::function<void(Window*)> act) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, act] {
      auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
      if (window == nullptr || !window->isVisible()) return;
      timer_.stop();
      ++shown_;
      act(window);
    });
    timer_.start();
  }
  // How many times `act` ran: 1 once the window was there.
  int shown() const { return shown_; }

 private:
  QTimer timer_;
  int shown_ = 0;
};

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
