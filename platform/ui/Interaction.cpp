/*
 * Hands out the interaction object in force and plays the user's part in tests. A scripted
 * question or dialog is first recorded in `shown`, then takes the front of its queue, or a default
 * when that is empty, so it never waits for input. The queues have to be filled, in call order,
 * before the code that asks runs.
 */
#include "platform/ui/Interaction.h"

namespace ui {

namespace {
ScriptedInteraction& BuiltIn() {
  // Built at the first call and kept to the end of the program, so its records outlast a SetUi to
  // another object and back.
  static ScriptedInteraction builtIn;
  return builtIn;
}
Interaction* installed = nullptr;
}  // namespace

Interaction& Ui() { return installed ? *installed : BuiltIn(); }
void SetUi(Interaction* impl) { installed = impl; }

void ScriptedInteraction::Message(const std::string& text, const std::string& caption, Icon icon) {
  shown.push_back({"message", text, caption, icon, {}});
}

Answer ScriptedInteraction::AskYesNo(const std::string& text, const std::string& caption, Icon icon) {
  shown.push_back({"yesno", text, caption, icon, {}});
  if (answers.empty()) return Answer::No;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

Answer ScriptedInteraction::AskYesNoEscapeCancels(const std::string& text, const std::string& caption,
                                                  Icon icon) {
  // A queued Cancel passes through unchanged, as AskYesNo does not check the answer against its
  // buttons.
  return AskYesNo(text, caption, icon);
}

Answer ScriptedInteraction::AskYesNoCancel(const std::string& text, const std::string& caption,
                                           Icon icon) {
  shown.push_back({"yesnocancel", text, caption, icon, {}});
  if (answers.empty()) return Answer::Cancel;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

// Shares `files` with SaveFile, so choices are queued in the order the dialogs open, whichever
// kind they are.
FileChoice ScriptedInteraction::OpenFile(const FileDialogRequest& request) {
  shown.push_back({"open", request.title, {}, Icon::None, request.filter, request.mustExist, request.initialFolder});
  if (files.empty()) return {};
  FileChoice f = files.front();
  files.pop_front();
  return f;
}

FileChoice ScriptedInteraction::SaveFile(const FileDialogRequest& request) {
  shown.push_back({"save", request.title, {}, Icon::None, request.filter, false, request.initialFolder});
  if (files.empty()) return {};
  FileChoice f = files.front();
  files.pop_front();
  return f;
}

void ScriptedInteraction::ErrorBox(const std::string& text) {
  shown.push_back({"error", text, {}, Icon::Stop, {}});
}

int ScriptedInteraction::RunDialog(ModalDialog& dialog) {
  // The caption as the user sees it: some dialogs set it up on opening.
  dialog.Open();
  shown.push_back({"dialog", dialog.Title(), {}, Icon::None, {}});
  if (!dialogs.empty()) {
    // Taken off the queue before it runs, so a script that opens a nested dialog gets the next
    // entry, not itself.
    std::function<void(ModalDialog&)> script = std::move(dialogs.front());
    dialogs.pop_front();
    script(dialog);
  }
  if (dialog.IsOpen()) dialog.Press(kIdCancel);
  // A dialog that refuses even Cancel is closed as its close box would.
  return dialog.IsOpen() ? kIdCancel : dialog.Result();
}

// Questions and dialogs are left out; `shown` has those.
std::vector<std::string> ScriptedInteraction::Messages() const {
  std::vector<std::string> out;
  for (const Shown& s : shown)
    if (s.kind == "message" || s.kind == "error") out.push_back(s.text);
  return out;
}

}  // namespace ui
