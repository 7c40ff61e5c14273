/*
 * Runs an edit's handler once per typed value, whether Qt's editingFinished or FinishAll gets
 * there first.
 */
#include "platform/forms/TypedEdits.h"

#include <QLineEdit>

namespace forms {

void TypedEdits::Bind(QLineEdit* edit, std::function<void()> handler) {
  edits_.push_back({edit, handler});
  QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, handler] { Finish(edit, handler); });
}

void TypedEdits::FinishAll() const {
  for (const Typed& typed : edits_) Finish(typed.edit, typed.handler);
}

// The edit's `modified` flag is set by typing alone.
void TypedEdits::Finish(QLineEdit* edit, const std::function<void()>& handler) {
  if (!edit->isModified()) return;
  // Cleared before the handler runs, so a second finish raised from within it does nothing.
  edit->setModified(false);
  handler();
}

}  // namespace forms
