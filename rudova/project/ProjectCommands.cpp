// The File menu's project commands: New Project, Open Project, Save Project,
// Save Project As and Close (Exit lives with the window's life cycle in
// MainWin.cpp). A project is named by its key file; its element archive,
// pictures and rotation model lie beside it (ProjectFile.h). Unapplied
// rotation edits are applied through Update Rotation Model before a save
// writes anything.
#include "rudova/project/ProjectCommands.h"

#include <QWidget>

#include "kinematics/NumberFields.h"
#include "kinematics/RotationModel.h"
#include "kinematics/TextLines.h"
#include "platform/forms/TypedEdits.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/io/TextEncoding.h"
#include "platform/ui/Interaction.h"
#include "rudova/core/ColorTable.h"
#include "rudova/core/FileFaults.h"
#include "rudova/editor/MapEditor.h"
#include "rudova/map/MapPainter.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/tools/ImportItems.h"
#include "rudova/tools/ObjectProperties.h"
#include "rudova/tools/OverlayManager.h"

namespace {

constexpr const char* kCaptionPrefix = "Rudova 1.0 - ";
constexpr const char* kOpenFilter = "ASCII text file (*.txt)|*.txt|";
constexpr const char* kSaveFilter = "ASCII text file (*.txt)|*.txt";
constexpr const char* kOpenFailed = "Unable to open selected project";
constexpr const char* kSaveFailed = "Unable to save project";

// A name typed without an extension is a key file: "Atlas" -> "Atlas.txt".
std::string KeyFileName(const std::string& chosen) { return io::AddMissingExtension(chosen, ".txt"); }

// A project that fails to open is not kept half-read: it would show part of
// its elements and save under "New_Project" in a folder of its own. It gives
// way to a new empty project once the message has been seen, with a new
// project's grid: the rows of the project left before are not this one's,
// and a save would write them as its model.
void DiscardHalfOpened(TProjectCommands& project, TRotationModelView& model) {
  project.StartNewProject();
  model.ClearRotationGrid();
}

}  // namespace

TProjectCommands::TProjectCommands(QWidget& window, const Controls& controls, TRotationModelView& model,
                                   TMapPainter& painter, TMapEditor& editor, MapWorkspace& workspace)
    : window_(window), c_(controls), model_(model), painter_(painter), editor_(editor), workspace_(workspace) {}

void TProjectCommands::UseForms(const Forms& forms) {
  properties_ = forms.ObjectProperties;
  importItems_ = forms.ImportItems;
  overlayManager_ = forms.OverlayManager;
}

void TProjectCommands::OpenProjectClick() {
  // Taken before the project gives way to a new one.
  const std::string folder = DialogFolder();
  if (!NewProjectClick()) return;

  OpenDialog.filter = kOpenFilter;
  OpenDialog.initialFolder = folder;
  OpenDialog.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(OpenDialog);
  if (!choice.accepted) return;
  const std::string name = KeyFileName(choice.path);

  // A save of this project that a crash or a power cut cut off is finished,
  // or undone, before anything is read: the files are then one save's.
  std::string interrupted;
  if (io::FinishInterruptedSave(name, &interrupted) != io::InterruptedSave::None)
    ui::Ui().Message(interrupted, "", ui::Icon::Information);

  if (!io::FileExists(name)) {
    ui::Ui().Message(WithDetail("Selected file does not exist - A new empty project has been created",
                                LookedForFault(choice.path, name)),
                     "", ui::Icon::None);
    return;
  }

  bool read = false;
  std::string why;
  try {
    read = ReadProject(name, &why);
  } catch (const io::ConvertError& e) {
    ui::Ui().ErrorBox(WithDetail(kOpenFailed, e.what()));
    DiscardHalfOpened(*this, model_);
    return;
  }
  if (!read) {
    ui::Ui().BeepMessage(WithDetail(kOpenFailed, why));
    DiscardHalfOpened(*this, model_);
    return;
  }
  bool modelRead = false;
  std::string error;
  // The grid always shows this project's own model, an empty one included:
  // the rows of the project left before are not this one's.
  if (!model_.LoadRotationModel(io::ChangeExtension(name, ".rot"), &error, &modelRead,
                                TRotationModelView::RefusedFile::InGrid)) {
    ui::Ui().BeepMessage(error);
    if (!modelRead) {
      DiscardHalfOpened(*this, model_);
      return;
    }
    // A model file read whole but refused (a broken rule, no rotations) is
    // the project's own: the project opens with its elements at their
    // present-day places and the file in the grid, to be put right there.
    // As the grid stands it is the file on disk, nothing to ask about when
    // leaving, and a save writes it back as it was.
    model_.MarkRotationGridApplied();
  }

  // At map age 0: New Project left it there.
  SetCaption(name);
  ProjectName = io::FileNamePart(name);
  ProjectFolder = io::FolderWithoutSeparator(name);
  stamps_.Take(FilesOfSave(name));
}

bool TProjectCommands::ApplyRotationEditsBeforeSave() {
  // The file is written from the grid: rotations typed there or made with
  // the rotate tool go in only as Update Rotation Model makes them the
  // model. A grid it refuses (its message says why) is not saved: the
  // project would not open again.
  return !model_.HasUnappliedRotationEdits() || model_.UpdateRotationModel();
}

bool TProjectCommands::MayWriteProjectAs(const std::string& name) {
  const std::vector<ProjectFilePart> files = SavedFiles(name);
  const std::string conflict = ProjectSaveConflict(files, OpenProjectFiles());
  if (!conflict.empty()) {
    ui::Ui().BeepMessage(WithDetail(kSaveFailed, conflict));
    return false;
  }
  std::vector<std::string> replaced;
  for (const ProjectFilePart& file : files)
    if (io::FileExists(file.path)) replaced.push_back(file.path);
  for (const std::string& leftover : LeftoverPictures(name)) replaced.push_back(leftover);
  return replaced.empty() ||
         ui::Ui().AskYesNo(OverwriteQuestion(replaced), "", ui::Icon::Information) == ui::Answer::Yes;
}

bool TProjectCommands::SaveProjectAsClick() {
  if (workspace_.DisplayedElements.Count() == 0) {
    ui::Ui().BeepMessage("Project is empty!");
    return false;
  }
  // What the screen shows is what is saved: an open cell, a typed value,
  // the properties form's edits.
  if (!FinishOpenWork()) return false;

  SaveDialog.filter = kSaveFilter;
  SaveDialog.initialFolder = DialogFolder();
  SaveDialog.fileName = ProjectName;
  const ui::FileChoice choice = ui::Ui().SaveFile(SaveDialog);
  if (!choice.accepted) return false;
  const std::string name = KeyFileName(choice.path);
  // The key file keeps the folder on one line: a break in a name would
  // split it.
  if (const std::string broken = io::NameWithLineBreak(name); !broken.empty()) {
    ui::Ui().BeepMessage(WithDetail(kSaveFailed, "'" + io::ShownText(broken) +
                                                     "' holds a line break, which the project's key file cannot "
                                                     "keep: choose a name without one"));
    return false;
  }

  if (!MayWriteProjectAs(name)) return false;
  if (!ApplyRotationEditsBeforeSave()) return false;

  std::string why;
  if (!WriteProject(name, &why)) {
    ui::Ui().BeepMessage(WithDetail(kSaveFailed, why));
    return false;
  }

  SetCaption(name);
  ProjectName = io::FileNamePart(name);
  ProjectFolder = io::FolderWithoutSeparator(name);
  modified = 0;
  untitled = 0;
  stamps_.Take(FilesOfSave(name));
  return true;
}

std::vector<std::string> TProjectCommands::FilesOfSave(const std::string& path) const {
  std::vector<std::string> files;
  for (const ProjectFilePart& file : SavedFiles(path)) files.push_back(file.path);
  for (const std::string& leftover : LeftoverPictures(path)) files.push_back(leftover);
  return files;
}

bool TProjectCommands::MayWriteOverChangedFiles(const std::string& path) {
  const std::vector<std::string> changed = stamps_.Changed(FilesOfSave(path));
  return changed.empty() ||
         ui::Ui().AskYesNo(ChangedOnDiskQuestion(changed), "", ui::Icon::Warning) == ui::Answer::Yes;
}

bool TProjectCommands::SaveProjectClick() {
  if (untitled) return SaveProjectAsClick();

  if (!FinishOpenWork()) return false;
  if (!ApplyRotationEditsBeforeSave()) return false;
  const std::string path = io::JoinPath(ProjectFolder, ProjectName);
  // Another copy of the program may have saved this project meanwhile: its
  // work is not written over without a word.
  if (!MayWriteOverChangedFiles(path)) return false;
  std::string why;
  if (!WriteProject(path, &why)) {
    ui::Ui().BeepMessage(WithDetail(kSaveFailed, why));
    return false;
  }
  modified = 0;
  stamps_.Take(FilesOfSave(path));
  return true;
}

bool TProjectCommands::QuerySaveChanges() {
  // Rotations typed into the grid or made with the rotate tool are the
  // user's work as much as a moved element.
  if (!modified && !model_.HasRotationEditsToSave()) return true;
  switch (ui::Ui().AskYesNoCancel("Save changes to current project?", "", ui::Icon::Information)) {
    case ui::Answer::Yes:
      // Going on after a failed or cancelled save would lose the changes.
      return SaveProjectClick();
    case ui::Answer::No:
      return true;
    default:
      return false;
  }
}

bool TProjectCommands::FinishOpenWork() {
  model_.FinishGridEdit();
  // Before the form closes: its commit clears the FRP edits.
  c_.LateralEdits->FinishAll();
  // The form refuses to close while one of its edits holds no number: the
  // user puts it right first.
  return !properties_ || !properties_->isVisible() || properties_->close();
}

bool TProjectCommands::LeaveProject() { return FinishOpenWork() && QuerySaveChanges(); }

bool TProjectCommands::NewProjectClick() {
  if (!LeaveProject()) return false;
  StartNewProject();
  return true;
}

void TProjectCommands::StartNewProject() {
  TearDownProject();
  LoadDefaultColorTable();
  painter_.RedrawMap();
}

void TProjectCommands::CloseClick() { NewProjectClick(); }

void TProjectCommands::TearDownProject() {
  editor_.Reset();  // nothing current before the elements go
  // The overlay manager's lines and records go with the overlays' elements,
  // or its lines would name overlays that draw nothing.
  if (overlayManager_) overlayManager_->RemoveAllOverlays();
  DisposeElements(&workspace_.OverlayElements);
  DisposeElements(&workspace_.DisplayedElements);
  DisposeElements(&workspace_.PresentDayElements);
  ClearRotationModel(&workspace_.RotationModel);
  workspace_.RotationTree.Clear();
  model_.Reset();
  painter_.Reset();
  Reset();
}

void TProjectCommands::Reset() {
  Version = 1;
  Time_Step = 1.0;
  untitled = 1;
  modified = 0;
  ColorTableFile = kDefaultColorTableFile;
  ProjectName = kNewProjectName;
  SetCaption(ProjectName);
  FreeDefaultColorTable();
}

std::string TProjectCommands::DialogFolder() const { return untitled ? std::string() : ProjectFolder; }

void TProjectCommands::SetCaption(const std::string& name) {
  window_.setWindowTitle(QString::fromStdString(kCaptionPrefix + name));
}

void TProjectCommands::LoadDefaultColorTable() {
  std::string bad;
  UnreadLines unread;
  switch (LoadColorFile(ColorTableFile, &workspace_.DefaultColorTable, &bad, &unread)) {
    case ColorFileResult::Ok:
      // The file is looked up, not chosen: the message names it.
      if (unread.count > 0)
        ui::Ui().BeepMessage(WithDetail("Default color table " + ColorTableFile, UnreadLinesText(unread, "read")));
      return;
    case ColorFileResult::CannotOpen:
      ui::Ui().BeepMessage(WithDetail("Unable to load default color table - You cannot create scalar field objects",
                                      OpenFault(ColorTableFile)));
      return;
    case ColorFileResult::NoMemory:
      ui::Ui().BeepMessage("Unable to load default color table - You cannot create scalar field objects");
      return;
    case ColorFileResult::Corrupt:
      // Looked up, not chosen: the message names it, with the line at fault.
      ui::Ui().BeepMessage(WithDetail("Corrupted default color table - You cannot create scalar field objects",
                                      bad.empty() ? FileFault(ColorTableFile) : ColorTableFile + ", " + bad));
      return;
  }
}

void TProjectCommands::FreeDefaultColorTable() { FreeColorTable(&workspace_.DefaultColorTable); }
