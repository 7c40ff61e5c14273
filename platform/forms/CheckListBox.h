#pragma once
// CheckListBox: a list box with a check box on every line and alternating row
// backgrounds. OnChangeCheck runs when the user changes a line's check mark
// (by mouse or by the space key), never for changes made by code. Lines moved
// with MoveLine keep their own check marks.
#include <QListWidget>
#include <functional>
#include <string>

namespace forms {

class CheckListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CheckListBox(QWidget* parent = nullptr);

  // Appends a line (UTF-8 text) with its check mark.
  void AddLine(const std::string& text, bool checked);
  void RemoveLine(int line);
  // The line goes to `to`, text and check mark together.
  void MoveLine(int from, int to);
  std::string LineText(int line) const;
  void SetLineText(int line, const std::string& text);
  bool Checked(int line) const;
  void SetChecked(int line, bool checked);
  // The selected line, -1 when none.
  int Selected() const;
  // Selects the line; -1 clears the selection.
  void Select(int line);

  std::function<void(int line)> OnChangeCheck;

 private:
  bool quiet_ = false;  // set while code changes the lines
};

}  // namespace forms
