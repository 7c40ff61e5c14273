#pragma once
// The seam for every modal interaction of both programs: message boxes,
// questions, file dialogs, the framework's error box, beeps and the wait
// cursor. Programs install the Qt implementation (platform/ui/qt) at start;
// tests install a ScriptedInteraction that answers from a queue and records
// every text shown. This header and the scripted implementation use no Qt, so
// the Qt-free layers may call through the seam.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ui {

enum class Icon { None, Stop, Information, Warning, Question };
enum class Answer { Ok, Yes, No, Cancel };

// Filters come as the programs write them: "Desc|*.ext|Desc2|*.a;*.b|".
// The filter index is 1-based, as the programs store it.
struct FileChoice {
  bool accepted = false;
  std::string path;
  int filterIndex = 1;
};

struct FileDialogRequest {
  std::string title;
  std::string filter;
  int filterIndex = 1;
  std::string initialFolder;
  std::string fileName;
  std::string defaultExtension;  // without the dot; appended when the typed name has none
  bool mustExist = false;        // open only: the dialog accepts only a file that exists
};

// Result ids of a dialog, as its buttons report them.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// A dialog that the seam runs modally: implemented by the window layer's
// dialogs and by adapters of the toolkit's own (print, page set-up). The seam
// either runs it in a modal loop (the Qt implementation) or opens it, hands it
// to a test's script and takes the result the script left (the scripted one).
class ModalDialog {
 public:
  virtual ~ModalDialog() = default;
  // The caption, as the scripted seam records it.
  virtual std::string Title() const = 0;
  // Runs the dialog until it ends and returns its result id.
  virtual int RunModal() = 0;
  // Shows the dialog without a modal loop, for a script to work it.
  virtual void Open() = 0;
  // True from Open until the dialog ended.
  virtual bool IsOpen() const = 0;
  // Presses the button with this id (kIdOk, kIdCancel, ...) as the user
  // would: a dialog that validates may refuse and stay open.
  virtual void Press(int id) = 0;
  // The id the dialog ended with.
  virtual int Result() const = 0;
};

class Interaction {
 public:
  virtual ~Interaction() = default;
  virtual void Beep() = 0;
  // A modal box with one OK button.
  virtual void Message(const std::string& text, const std::string& caption, Icon icon) = 0;
  virtual Answer AskYesNo(const std::string& text, const std::string& caption, Icon icon) = 0;
  virtual Answer AskYesNoCancel(const std::string& text, const std::string& caption, Icon icon) = 0;
  // A Yes/No question whose No drops the user's work (save the changes?
  // update the project?): Escape and the box's close button answer Cancel,
  // and the caller cancels the command that asked, keeping everything as it
  // was. AskYesNo's Escape answers No.
  virtual Answer AskYesNoEscapeCancels(const std::string& text, const std::string& caption, Icon icon) = 0;
  // Both return the name as the user typed it, whether or not such a file
  // exists, and ask no overwrite question: the commands check and ask.
  virtual FileChoice OpenFile(const FileDialogRequest& request) = 0;
  virtual FileChoice SaveFile(const FileDialogRequest& request) = 0;
  // The framework's standard box for an error that reached the event loop.
  virtual void ErrorBox(const std::string& text) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // Runs a modal dialog and returns the id it ended with.
  virtual int RunDialog(ModalDialog& dialog) = 0;

  // Conveniences: the system beep first, then the box.
  void BeepMessage(const std::string& text, const std::string& caption = "", Icon icon = Icon::None) {
    Beep();
    Message(text, caption, icon);
  }
};

// The implementation in force; a ScriptedInteraction until a program installs its own.
Interaction& Ui();
// Installs `impl` (not owned); null restores the built-in scripted one.
void SetUi(Interaction* impl);

// Shows the wait cursor for its lifetime.
class WaitCursor {
 public:
  WaitCursor() { Ui().SetWaitCursor(true); }
  ~WaitCursor() { Ui().SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Answers from queues and records what the user would have seen.
class ScriptedInteraction : public Interaction {
 public:
  struct Shown {
    std::string kind;  // "message", "yesno", "yesnocancel", "open", "save", "error", "dialog"
    std::string text;  // message text, or the dialog's title
    std::string caption;
    Icon icon = Icon::None;
    std::string filter;      // file dialogs only
    bool mustExist = false;  // open dialogs only: it takes only a file that exists
    std::string folder{};    // file dialogs only: the folder it starts in (empty: the working folder)
  };

  // For the three questions; a test answers Escape with Cancel. Empty: No
  // for the Yes/No questions, Cancel for AskYesNoCancel.
  std::deque<Answer> answers;
  std::deque<FileChoice> files;    // for OpenFile / SaveFile; empty: cancelled
  // For RunDialog, one script per dialog: it gets the open dialog, sets its
  // controls and presses its buttons. A dialog still open after its script
  // (or without one) is cancelled.
  std::deque<std::function<void(ModalDialog&)>> dialogs;
  std::vector<Shown> shown;
  int beeps = 0;
  int waitDepth = 0;

  void Beep() override { ++beeps; }
  void Message(const std::string& text, const std::string& caption, Icon icon) override;
  Answer AskYesNo(const std::string& text, const std::string& caption, Icon icon) override;
  Answer AskYesNoCancel(const std::string& text, const std::string& caption, Icon icon) override;
  // Shown as "yesno", as the user sees the same two buttons.
  Answer AskYesNoEscapeCancels(const std::string& text, const std::string& caption, Icon icon) override;
  FileChoice OpenFile(const FileDialogRequest& request) override;
  FileChoice SaveFile(const FileDialogRequest& request) override;
  void ErrorBox(const std::string& text) override;
  void SetWaitCursor(bool on) override { waitDepth += on ? 1 : -1; }
  int RunDialog(ModalDialog& dialog) override;

  // Texts of every message box shown, in order.
  std::vector<std::string> Messages() const;
  std::string LastText() const { return shown.empty() ? std::string() : shown.back().text; }
  void Reset() { *this = ScriptedInteraction(); }
};

// Installs a fresh ScriptedInteraction for a test's scope.
class ScopedScript {
 public:
  ScopedScript() { SetUi(&script); }
  ~ScopedScript() { SetUi(nullptr); }
  ScopedScript(const ScopedScript&) = delete;
  ScopedScript& operator=(const ScopedScript&) = delete;
  ScriptedInteraction script;
};

}  // namespace ui
