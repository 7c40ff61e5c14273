#pragma once
// The pieces of the frame's bars: text fields (status bar and control bars)
// and dockable control bars of glyph buttons, separators and text fields.
#include <QLabel>
#include <QToolBar>
#include <string>

class QAction;

// A text field of a bar: a recessed or flat box of a width in characters,
// its text aligned left, centred or right. The width is a floor: a longer
// text widens the field rather than being cut.
class TextField : public QLabel {
 public:
  enum class Border { None, Recessed };
  enum class Align { Left, Center, Right };

  TextField(Border border, Align align, int chars, QWidget* parent = nullptr);
  ~TextField() override;

  // UTF-8.
  void SetText(const std::string& text);
  std::string Text() const;
  int Chars() const { return chars_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void UpdateMinimumWidth();
  int chars_;
};

// A dockable bar of buttons, each the button of a command (its glyph is the
// bitmap with the command's id), separators and text fields. A button starts
// disabled; the frame's command enabling enables it. Its hint goes to the
// status bar while the pointer rests on it.
class ControlBar : public QToolBar {
 public:
  // glyph: the size of the button pictures.
  ControlBar(const std::string& caption, const QSize& glyph, QWidget* parent = nullptr);
  ~ControlBar() override;

  // The button of `action`, the frame's action of a command (its data holds
  // the command id).
  void AddButton(QAction* action);
  void AddSeparator();
  void AddField(TextField* field);
};
