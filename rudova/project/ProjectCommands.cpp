// The File menu's project commands: Open Project, Save Project and Save
// Project As (New Project, Close and Exit live with the window's life cycle
// in MainWin.cpp). A project is named by its key file; its element archive,
// pictures and rotation model lie beside it (ProjectFile.h).
//
// The flags: `untitled` is 1 while the project has no key file (Save then
// asks for one); `modified` is 1 while there are unsaved changes, and only a
// save that wrote every file clears it. Unapplied rotation edits are applied
// through Update Rotation Model before a save writes anything.
#include <QDoubleSpinBox>

#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"

namespace {

constexpr const char* kOpenFilter = "ASCII text file (*.txt)|*.txt|";
constexpr const char* kSaveFilter = "ASCII text file (*.txt)|*.txt";
constexpr const char* kOpenFailed = "Unable to open selected project";
constexpr const char* kSaveFailed = "Unable to save project";

// A name typed without an extension is a key file: "Atlas" -> "Atlas.txt".
std::string KeyFileName(const std::string& chosen) { return io::AddMissingExtension(chosen, ".txt"); }

// A project that fails to open is not kept half-read: it would show part of
// its elements and save under "New_Project" in a folder of its own. It gives
// way to a new empty project once the message has been seen.
void DiscardHalfOpened(TMainWin& w) {
  w.modified = 0;
  w.NewProjectClick();
}

}  // namespace

void TMainWin::OpenProjectClick() {
  if (!NewProjectClick()) return;

  OpenDialog.filter = kOpenFilter;
  OpenDialog.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(OpenDialog);
  if (!choice.accepted) return;
  const std::string name = KeyFileName(choice.path);

  if (!io::FileExists(name)) {
    ui::Ui().Message("Selected file does not exist - A new empty project has been created", "", ui::Icon::None);
    return;
  }

  bool read = false;
  try {
    read = ReadProject(name);
  } catch (const io::ConvertError& e) {
    ui::Ui().ErrorBox(e.what());
    DiscardHalfOpened(*this);
    return;
  }
  if (!read) {
    ui::Ui().BeepMessage(kOpenFailed);
    DiscardHalfOpened(*this);
    return;
  }
  if (!LoadRotationModel(io::ChangeExtension(name, ".rot"))) {
    ui::Ui().BeepMessage(LastErrorText);
    DiscardHalfOpened(*this);
    return;
  }

  SetCaption(name);
  ProjectName = io::FileNamePart(name);
  ProjectFolder = io::FolderWithoutSeparator(name);
  MapAgeSpinBox->setValue(0);
}

bool TMainWin::ApplyRotationEditsBeforeSave() {
  // The file is written from the grid: rotations typed there or made with
  // the rotate tool go in only as Update Rotation Model makes them the
  // model. A grid it refuses (its message says why) is not saved: the
  // project would not open again.
  return !HasUnappliedRotationEdits() || UpdateRotationModel();
}

bool TMainWin::SaveProjectAsClick() {
  if (DisplayedElements.Count() == 0) {
    ui::Ui().BeepMessage("Project is empty!");
    return false;
  }

  SaveDialog.filter = kSaveFilter;
  SaveDialog.fileName = ProjectName;
  const ui::FileChoice choice = ui::Ui().SaveFile(SaveDialog);
  if (!choice.accepted) return false;
  const std::string name = KeyFileName(choice.path);

  if (io::FileExists(name) &&
      ui::Ui().AskYesNo("Overwrite selected file?", "", ui::Icon::Information) != ui::Answer::Yes)
    return false;
  if (!ApplyRotationEditsBeforeSave()) return false;

  if (!WriteProject(name) || !SaveRotationModel(name)) {
    ui::Ui().BeepMessage(kSaveFailed);
    return false;
  }

  SetCaption(name);
  ProjectName = io::FileNamePart(name);
  ProjectFolder = io::FolderWithoutSeparator(name);
  modified = 0;
  untitled = 0;
  return true;
}

bool TMainWin::SaveProjectClick() {
  if (untitled) return SaveProjectAsClick();

  if (!ApplyRotationEditsBeforeSave()) return false;
  const std::string path = io::JoinPath(ProjectFolder, ProjectName);
  if (!WriteProject(path) || !SaveRotationModel(path)) {
    ui::Ui().BeepMessage(kSaveFailed);
    return false;
  }
  modified = 0;
  return true;
}
