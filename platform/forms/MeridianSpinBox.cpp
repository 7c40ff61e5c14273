#include "platform/forms/MeridianSpinBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace forms {

namespace {

// A whole number of degrees (optional sign, digits, blanks around) reduced
// modulo 360 into [0, 360), digit by digit so that no length overflows.
// False for any other text.
bool DegreesModulo360(const QString& text, int* degrees) {
  const QString t = text.trimmed();
  int i = 0;
  const bool negative = !t.isEmpty() && t[0] == u'-';
  if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) i = 1;
  if (i == t.size()) return false;
  int r = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < u'0' || t[i] > u'9') return false;
    r = (r * 10 + (t[i].unicode() - u'0')) % 360;
  }
  *degrees = negative ? (360 - r) % 360 : r;
  return true;
}

// What is still being typed towards a number: nothing, or a sign alone.
bool Unfinished(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() || t == u"-" || t == u"+";
}

}  // namespace

MeridianSpinBox::MeridianSpinBox(QWidget* parent) : QSpinBox(parent) {}

QValidator::State MeridianSpinBox::validate(QString& text, int&) const {
  int degrees = 0;
  if (DegreesModulo360(text, &degrees)) return QValidator::Acceptable;
  // Kept in view, so that what was typed is what is refused.
  return QValidator::Intermediate;
}

int MeridianSpinBox::valueFromText(const QString& text) const {
  int degrees = 0;
  if (!DegreesModulo360(text, &degrees)) return value();
  // Into [minimum, minimum + 360): the same meridian.
  int offset = (degrees - minimum()) % 360;
  if (offset < 0) offset += 360;
  return minimum() + offset;
}

void MeridianSpinBox::stepBy(int steps) {
  const QString typed = lineEdit()->text();
  QSpinBox::stepBy(steps);
  ReportRefused(typed);
}

void MeridianSpinBox::keyPressEvent(QKeyEvent* event) {
  const bool completes = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString typed = lineEdit()->text();
  QSpinBox::keyPressEvent(event);
  if (completes) ReportRefused(typed);
}

void MeridianSpinBox::focusOutEvent(QFocusEvent* event) {
  const QString typed = lineEdit()->text();
  QSpinBox::focusOutEvent(event);
  ReportRefused(typed);
}

void MeridianSpinBox::ReportRefused(const QString& typed) {
  int degrees = 0;
  // Nothing typed, or a sign alone, leaves the value as it was: no number
  // was given to refuse.
  if (DegreesModulo360(typed, &degrees) || Unfinished(typed)) return;
  if (OnRefused) OnRefused(typed);
}

}  // namespace forms
