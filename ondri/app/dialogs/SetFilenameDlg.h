#pragma once
// SetFilenameDlg: the prompt for the name of one existing input file of a
// kind the command names ("XYZ ASCII File", extension "xyz"). The user types
// a path or picks one with Browse; OK is accepted only when the name is found
// (else "Error: File not found", stop icon, and the dialog stays open). The
// dialog only returns the name: the command opens and reads the file itself
// and reports a file it cannot open. Created anew for every command, so the
// field always starts empty.
#include <string>

#include "platform/windows/Dialog.h"

class QLineEdit;
class QPushButton;

// True when a directory search finds `name`: an existing file or folder, or
// a wildcard pattern that matches some entry (the command's own open of such
// a name then fails with its message).
bool InputNameFound(const std::string& name);

class SetFilenameDlg : public Dialog {
 public:
  // kind: the kind of file in words (its first 255 characters are kept);
  // extension: without the dot (its first 11 characters are kept). The
  // caption is the kind followed by " Selection" (the kind alone when it is
  // 200 characters or longer).
  SetFilenameDlg(QWidget* parent, const std::string& kind, const std::string& extension);
  ~SetFilenameDlg() override;

  // Takes the typed name into FileName and accepts it only when it is found.
  bool CanClose() override;
  // Browse...: an open dialog for the kind; its choice replaces the typed text.
  void CmBrowse();

  // Runs the dialog for a command: true and `fileName` set when OK was accepted.
  static bool Ask(QWidget* parent, const std::string& kind, const std::string& extension,
                  std::string& fileName);

  QLineEdit* FileEdit = nullptr;
  QPushButton* browseButton = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;
  std::string FileKind;
  std::string Extension;
  std::string FileName;  // after Execute returned kIdOk: the accepted name, of any length
};
