#pragma once
// The user at Qt's own message boxes: while the program's loop runs, each box
// that comes up is recorded and answered with the next button of a list. A
// box runs a loop of its own, so what opens one is started from the
// program's loop (a zero timer), and the loop is ended by the program (Exit)
// or after ten seconds with the code 1 (a box left unanswered).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/BoxText.h"

class RealBoxes {
 public:
  explicit RealBoxes(std::vector<QMessageBox::StandardButton> answers) : answers_(std::move(answers)) {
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
    QAbstractButton* answer = box->button(answers_.front());
    answers_.erase(answers_.begin());
    ASSERT_NE(answer, nullptr);
    QMetaObject::invokeMethod(answer, &QAbstractButton::click, Qt::QueuedConnection);
  }

  std::vector<QMessageBox::StandardButton> answers_;
  QTimer timer_;
};
