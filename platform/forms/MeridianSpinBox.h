#pragma once
// MeridianSpinBox: a spin box of whole degrees of longitude whose range spans
// one turn (-180 to 179, say). A whole number typed outside the range names a
// meridian all the same and is taken as that meridian within the range: 180
// is -180, 360 is 0, -181 is 179. A plain spin box refuses the keystroke that
// leaves its range, so that typing 180 left 18. Text that is no whole number
// ("10.5", "abc") stays visible while it is typed; once the value is complete
// (Enter, an arrow step or the box left) it is refused: the box shows its
// value again and OnRefused gets the text. No prefix or suffix.
#include <QSpinBox>
#include <functional>

namespace forms {

class MeridianSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  explicit MeridianSpinBox(QWidget* parent = nullptr);

  // Runs with the text that was refused.
  std::function<void(const QString& typed)> OnRefused;

  QValidator::State validate(QString& text, int& pos) const override;
  void stepBy(int steps) override;

 protected:
  int valueFromText(const QString& text) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // After the box took its text as complete: `typed` refused, if it was.
  void ReportRefused(const QString& typed);
};

}  // namespace forms
