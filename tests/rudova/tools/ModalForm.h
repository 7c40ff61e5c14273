#pragma once
// Driving a modal form in a test: the steps run once the form's own event
// loop has started; a form still open after them is cancelled, so that the
// call that showed it returns.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

inline void WhileModal(QDialog* form, const std::function<void()>& steps, const std::function<void()>& show) {
  bool ran = false;
  QTimer::singleShot(0, form, [&] {
    ran = true;
    steps();
    if (form->isVisible()) form->reject();
  });
  show();
  EXPECT_TRUE(ran) << "the form was not shown";
}

// Replaces an edit's text by typing, as the user does.
inline void Type(QLineEdit* edit, const std::string& text) {
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, QString::fromStdString(text));
}
