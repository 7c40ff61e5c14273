#pragma once
// ImportDoIoDlg: the two file names of Geomagnetic field parameters: the field
// calculator's output to read (it must be found, else "Error: File not found"
// with the stop icon and the dialog stays open) and the file the reference
// field will be saved to with the project (it must be named, and the command
// may refuse it or ask before it replaces a file: AcceptOutput).
#include <functional>
#include <string>

#include "platform/windows/Dialog.h"

class QLineEdit;
class QPushButton;

class ImportDoIoDlg : public Dialog {
 public:
  explicit ImportDoIoDlg(QWidget* parent);
  ~ImportDoIoDlg() override;

  bool CanClose() override;
  // Browse buttons: the input must be an existing file, the output may be a new name.
  void CmBrowseInput();
  void CmBrowseOutput();

  QLineEdit* InputEdit = nullptr;
  QLineEdit* OutputEdit = nullptr;
  QPushButton* inputBrowseButton = nullptr;
  QPushButton* outputBrowseButton = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

  // Asked on OK with the output name once one is typed: false keeps the
  // dialog open. Unset: any name is taken.
  std::function<bool(const std::string&)> AcceptOutput;

  // After Execute returned kIdOk: the names as typed.
  std::string InputPath;
  std::string OutputPath;
};
