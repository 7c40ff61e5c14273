#pragma once
// The user at Qt's own message boxes: while the program's loop runs, each box
// that comes up is recorded and answered with the next answer of a list: one
// of its buttons, or Escape, or the close button of its frame. A
// box runs a loop of its own, so what opens one is started from the
// program's loop (a zero timer), and the loop is ended by the program (Exit)
// or after ten seconds with the code 1 (a box left unanswered).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/BoxText.h"

class RealBoxes {
 public:
  // A button of the box, or the user leaving it without one.
  struct BoxAnswer {
    BoxAnswer(QMessageBox::StandardButton button) : button(button) {}  // NOLINT: a button is the usual answer
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    bool escape = false;
    bool closeBox = false;
  };
  static BoxAnswer Escape() {
    BoxAnswer a(QMessageBox::NoButton);
    a.escape = true;
    return a;
  }
  static BoxAnswer CloseBox() {
    BoxAnswer a(QMessageBox::NoButton);
    a.closeBox = true;
    return a;
  }

  explicit RealBoxes(std::vector<BoxAnswer> answers) : answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start(10);
  }

  // Runs the program's loop with `user` as its first event; its exit code.
  // The guard against a box left unanswered goes with this object, so that
  // it cannot end a loop of a later test.
  int Run(const std::function<void()>& user) {
    QTimer::singleShot(0, &timer_, user);
    QTimer::singleShot(10000, &timer_, [] { QApplication::exit(1); });
    return QApplication::exec();
  }

  std::vector<std::string> asked;  // the boxes' texts, in order

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || answers_.empty()) return;
    asked.push_back(BoxText(box));
    const BoxAnswer answer = answers_.front();
    answers_.erase(answers_.begin());
    if (answer.escape) {
      QMetaObject::invokeMethod(
          box, [box] { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape); },
          Qt::QueuedConnection);
      return;
    }
    if (answer.closeBox) {
      QMetaObject::invokeMethod(box, [box] { box->close(); }, Qt::QueuedConnection);
      return;
    }
    QAbstractButton* button = box->button(answer.button);
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
  }

  std::vector<BoxAnswer> answers_;
  QTimer timer_;
};
