// The File menu's project commands: New Project, Open Project, Save Project,
// Save Project As and Close (Exit lives with the window's life cycle in
// MainWin.cpp). A project is named by its key file; its element archive,
// pictures and rotation model lie beside it (ProjectFile.h). Unapplied
// rotation edits are applied through Update Rotation Model before a save
// writes anything.
#include "rudova/project/ProjectCommands.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

#include "kinematics/NumberFields.h"
#include "kinematics/RotationModel.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Picture.h"
#include "platform/forms/TrackBar.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/core/EditorModes.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/tools/ObjectProperties.h"

namespace {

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

TProjectCommands::TProjectCommands(TMainWin& frame, TRotationModelView& model, TMapPainter& painter, TMapEditor& editor,
                                   Workspace<Element>& workspace)
    : frame_(frame), model_(model), painter_(painter), editor_(editor), workspace_(workspace) {}

void TProjectCommands::OpenProjectClick() {
  if (!NewProjectClick()) return;

  frame_.OpenDialog.filter = kOpenFilter;
  frame_.OpenDialog.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(frame_.OpenDialog);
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
    ui::Ui().ErrorBox(WithDetail(kOpenFailed, e.what()));
    DiscardHalfOpened(*this, model_);
    return;
  }
  if (!read) {
    ui::Ui().BeepMessage(kOpenFailed);
    DiscardHalfOpened(*this, model_);
    return;
  }
  bool modelRead = false;
  if (!model_.LoadRotationModel(io::ChangeExtension(name, ".rot"), &modelRead)) {
    ui::Ui().BeepMessage(LastErrorText);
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

  frame_.SetCaption(name);
  ProjectName = io::FileNamePart(name);
  ProjectFolder = io::FolderWithoutSeparator(name);
  frame_.MapAgeSpinBox->setValue(0);
}

bool TProjectCommands::ApplyRotationEditsBeforeSave() {
  // The file is written from the grid: rotations typed there or made with
  // the rotate tool go in only as Update Rotation Model makes them the
  // model. A grid it refuses (its message says why) is not saved: the
  // project would not open again.
  return !model_.HasUnappliedRotationEdits() || model_.UpdateRotationModel();
}

bool TProjectCommands::SaveProjectAsClick() {
  if (workspace_.displayed.Count() == 0) {
    ui::Ui().BeepMessage("Project is empty!");
    return false;
  }

  frame_.SaveDialog.filter = kSaveFilter;
  frame_.SaveDialog.fileName = ProjectName;
  const ui::FileChoice choice = ui::Ui().SaveFile(frame_.SaveDialog);
  if (!choice.accepted) return false;
  const std::string name = KeyFileName(choice.path);

  if (io::FileExists(name) &&
      ui::Ui().AskYesNo("Overwrite selected file?", "", ui::Icon::Information) != ui::Answer::Yes)
    return false;
  if (!ApplyRotationEditsBeforeSave()) return false;

  if (!WriteProject(name) || !model_.SaveRotationModel(name)) {
    ui::Ui().BeepMessage(kSaveFailed);
    return false;
  }

  frame_.SetCaption(name);
  ProjectName = io::FileNamePart(name);
  ProjectFolder = io::FolderWithoutSeparator(name);
  modified = 0;
  untitled = 0;
  return true;
}

bool TProjectCommands::SaveProjectClick() {
  if (untitled) return SaveProjectAsClick();

  if (!ApplyRotationEditsBeforeSave()) return false;
  const std::string path = io::JoinPath(ProjectFolder, ProjectName);
  if (!WriteProject(path) || !model_.SaveRotationModel(path)) {
    ui::Ui().BeepMessage(kSaveFailed);
    return false;
  }
  modified = 0;
  return true;
}

bool TProjectCommands::QuerySaveChanges() {
  // Rotations typed into the grid or made with the rotate tool are the
  // user's work as much as a moved element.
  if (!modified && !model_.HasUnappliedRotationEdits()) return true;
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
  frame_.RotationGrid->CommitEdit();
  // Before the form closes: its commit clears the FRP edits.
  frame_.FinishTypedEdits();
  // The form refuses to close while one of its edits holds no number: the
  // user puts it right first.
  return !ObjectProperties || !ObjectProperties->isVisible() || ObjectProperties->close();
}

bool TProjectCommands::LeaveProject() { return FinishOpenWork() && QuerySaveChanges(); }

bool TProjectCommands::NewProjectClick() {
  if (!LeaveProject()) return false;
  StartNewProject();
  return true;
}

void TProjectCommands::StartNewProject() {
  TearDownProject();  // CurrentElement goes before the age change below redraws the map
  painter_.LastScrollOffset = {0, 0};
  frame_.EnableRotationEdits(false);
  frame_.MapAgeSpinBox->setValue(0);
  frame_.ResetSettings();
  untitled = 1;
  editor_.EditorMode = EditorState::Idle;
  frame_.UpdateCommands();
  ColorTableFile = kDefaultColorTableFile;
  ProjectName = kNewProjectName;
  frame_.SetCaption(ProjectName);
  modified = 0;
  frame_.LoadDefaultColorTable();
  frame_.ItemComboBox->clear();
  frame_.ScaleBar->SetValue(10);
  frame_.EditorScrollBox->horizontalScrollBar()->setValue(0);
  frame_.EditorScrollBox->verticalScrollBar()->setValue(0);
}

void TProjectCommands::CloseClick() { NewProjectClick(); }

void TProjectCommands::TearDownProject() {
  editor_.SelectedNodes.Clear();
  editor_.NodeClipboard.Clear();
  model_.PendingEdits.Clear();
  // The grid keeps its rows; asked about on leaving, they are no unapplied
  // edit of what follows.
  model_.MarkRotationGridApplied();
  for (forms::Picture* layer : {painter_.DrawLayer, painter_.PreviewLayer})
    if (layer) layer->ClearBitmap(0);
  if (editor_.PreviewElement.image) {
    editor_.PreviewElement.image->Release();
    editor_.PreviewElement.image = nullptr;
  }
  editor_.PreviewElement.points.Clear();
  ClearRotationModel(&workspace_.rotationModel);
  workspace_.rotationTree.Clear();
  frame_.RotationTreeView->clear();
  model_.TreeRoot = nullptr;
  DisposeElements(&workspace_.displayed);
  frame_.ClearOverlays();
  DisposeElements(&workspace_.presentDay);
  CurrentElement = nullptr;
  frame_.FreeDefaultColorTable();
}
