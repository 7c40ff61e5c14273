#pragma once
// The seam for every modal interaction of both programs: message boxes,
// questions, file dialogs, the framework's error box, beeps and the wait
// cursor. Programs install the Qt implementation (platform/ui/qt) at start;
// tests install a ScriptedInteraction that answers from a queue and records
// every text shown. This header and the scripted implementation use no Qt, so
// the Qt-free layers may call through the seam.
#include <deque>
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
};

class Interaction {
 public:
  virtual ~Interaction() = default;
  virtual void Beep() = 0;
  // A modal box with one OK button.
  virtual void Message(const std::string& text, const std::string& caption, Icon icon) = 0;
  virtual Answer AskYesNo(const std::string& text, const std::string& caption, Icon icon) = 0;
  virtual Answer AskYesNoCancel(const std::string& text, const std::string& caption, Icon icon) = 0;
  // Both return the name as the user typed it, whether or not such a file
  // exists, and ask no overwrite question: the commands check and ask.
  virtual FileChoice OpenFile(const FileDialogRequest& request) = 0;
  virtual FileChoice SaveFile(const FileDialogRequest& request) = 0;
  // The framework's standard box for an error that reached the event loop.
  virtual void ErrorBox(const std::string& text) = 0;
  virtual void SetWaitCursor(bool on) = 0;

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
    std::string kind;  // "message", "yesno", "yesnocancel", "open", "save", "error"
    std::string text;  // message text, or the dialog's title
    std::string caption;
    Icon icon = Icon::None;
    std::string filter;  // file dialogs only
  };

  std::deque<Answer> answers;      // for AskYesNo / AskYesNoCancel; empty: Cancel (or No)
  std::deque<FileChoice> files;    // for OpenFile / SaveFile; empty: cancelled
  std::vector<Shown> shown;
  int beeps = 0;
  int waitDepth = 0;

  void Beep() override { ++beeps; }
  void Message(const std::string& text, const std::string& caption, Icon icon) override;
  Answer AskYesNo(const std::string& text, const std::string& caption, Icon icon) override;
  Answer AskYesNoCancel(const std::string& text, const std::string& caption, Icon icon) override;
  FileChoice OpenFile(const FileDialogRequest& request) override;
  FileChoice SaveFile(const FileDialogRequest& request) override;
  void ErrorBox(const std::string& text) override;
  void SetWaitCursor(bool on) override { waitDepth += on ? 1 : -1; }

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
