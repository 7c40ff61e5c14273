#pragma once
// The Qt implementation of the modal-interaction seam: real message boxes,
// questions and file dialogs over the program's active window. Programs
// install it at start with ui::SetUi.
#include <string>
#include <vector>

#include "platform/ui/Interaction.h"

class QString;
class QWidget;

namespace ui {

// One "Desc|*.ext;*.b|" pair of a filter string, patterns split at ';'.
struct FilterEntry {
  std::string description;
  std::vector<std::string> patterns;
};
// Splits a filter string as the programs write it; an odd trailing description
// without patterns is dropped, and so is a missing final '|'.
std::vector<FilterEntry> ParseFilter(const std::string& filter);
// The same filter as a Qt name filter list "Desc (*.a *.b);;...". A description
// that already ends with its patterns in parentheses is kept as it is.
std::string ToQtFilter(const std::string& filter);

// The text as a box shows it: a run of more than 40 characters without a
// blank (a path, a long file name) gets zero-width spaces after its
// separators and at least every 40 characters, where the box may wrap it.
QString WrappableText(const QString& text);

class QtInteraction : public Interaction {
 public:
  // `parent` is the owner of the boxes; null takes the application's active window.
  explicit QtInteraction(QWidget* parent = nullptr) : parent_(parent) {}

  void Beep() override;
  void Message(const std::string& text, const std::string& caption, Icon icon) override;
  Answer AskYesNo(const std::string& text, const std::string& caption, Icon icon) override;
  Answer AskYesNoCancel(const std::string& text, const std::string& caption, Icon icon) override;
  Answer AskYesNoEscapeCancels(const std::string& text, const std::string& caption, Icon icon) override;
  FileChoice OpenFile(const FileDialogRequest& request) override;
  FileChoice SaveFile(const FileDialogRequest& request) override;
  void ErrorBox(const std::string& text) override;
  void SetWaitCursor(bool on) override;
  int RunDialog(ModalDialog& dialog) override;

 private:
  QWidget* Owner() const;
  FileChoice RunFileDialog(const FileDialogRequest& request, bool save);
  QWidget* parent_;
};

}  // namespace ui
