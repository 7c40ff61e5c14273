#pragma once
// TypedEdits: line edits whose typed value acts once it is complete: on Enter
// or when the edit is left, and only when the user changed it, so that the
// keystrokes of "95" never act as a 9 that "95" would then fail to replace.
// A text set by the program acts never (it clears the edit's modified flag).
// FinishAll acts at once for every edit typed into and not yet completed, as
// Enter would, before what is open is left behind.
#include <functional>
#include <vector>

class QLineEdit;

namespace forms {

class TypedEdits {
 public:
  // `handler` runs for each completed value typed into `edit`, which must
  // outlive this object.
  void Bind(QLineEdit* edit, std::function<void()> handler);
  void FinishAll() const;

 private:
  struct Typed {
    QLineEdit* edit;
    std::function<void()> handler;
  };
  static void Finish(QLineEdit* edit, const std::function<void()>& handler);
  std::vector<Typed> edits_;
};

}  // namespace forms
