// File > Import... and File > Export...: point data between the workspace
// and files. On the Editor tab Import shows the import parameters form
// (rudova/tools/ImportItems.h), on the Rotation Model tab it loads a rotation
// model file; Export writes the displayed elements, at the map age, as an
// ASCII point list (rudova/core/PointExport.h).
#include <QTabWidget>

#include "kinematics/NumberFields.h"
#include "platform/io/File.h"
#include "platform/io/Path.h"
#include "platform/ui/Interaction.h"
#include "rudova/core/EditorModes.h"
#include "rudova/core/FileFaults.h"
#include "rudova/core/PointExport.h"
#include "rudova/editor/MapEditor.h"
#include "rudova/map/MapPainter.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/project/ProjectCommands.h"
#include "rudova/tools/ImportItems.h"

namespace {

constexpr const char* kRotationFilter = "Rotation Model (*.rot)|*.rot|";
constexpr const char* kExportFilter = "Lat-Lon ASCII file (*.txt)|*.txt|Lon-Lat ASCII file (*.txt)|*.txt";
constexpr const char* kExportFailed = "Unable to create export file";
// The export dialog's second filter writes longitude first.
constexpr int kLonLatFilter = 2;

}  // namespace

void TProjectCommands::ImportDataClick() {
  QWidget* tab = c_.ControlTab->currentWidget();
  if (tab == c_.EditorTab) {
    if (editor_.EditorMode != EditorState::Idle || !importItems_) return;
    const int32_t before = workspace_.DisplayedElements.Count();
    importItems_->exec();
    // Only elements added change the project: a cancelled or refused
    // import leaves nothing to save.
    if (workspace_.DisplayedElements.Count() != before) modified = 1;
    editor_.LabelNewElements();
    painter_.RedrawMap();
    return;
  }
  if (tab != c_.RotationTab) return;

  OpenDialog.filter = kRotationFilter;
  // Open left the dialog's folder at the project before this one.
  OpenDialog.initialFolder = DialogFolder();
  OpenDialog.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(OpenDialog);
  if (!choice.accepted) return;
  const std::string name = io::AddMissingExtension(choice.path, ".rot");
  if (!io::FileExists(name)) {
    ui::Ui().Message(WithDetail("Selected file does not exist - Unable to proceed", LookedForFault(choice.path, name)),
                     "", ui::Icon::None);
    return;
  }
  if (model_.RotationGridRowCount() > 2 && ui::Ui().AskYesNo("Current rotation model will be destroyed - Are you sure?",
                                                             "", ui::Icon::Information) != ui::Answer::Yes)
    return;
  // A file refused leaves the grid as it was, with the model in use: its
  // rows are not the project's to save or put right.
  std::string error;
  if (!model_.LoadRotationModel(name, &error, nullptr, TRotationModelView::RefusedFile::GridKept)) {
    ui::Ui().BeepMessage(error);
    return;
  }
  modified = 1;
  // The displayed elements stood where the old model put them at the map
  // age; the new model's tree moves them from their present-day twins.
  if (!model_.ReconstructAll()) {
    ui::Ui().Message(kReconstructionFailed, "", ui::Icon::None);
    return;
  }
  painter_.RedrawMap();
}

void TProjectCommands::ExportDataClick() {
  if (workspace_.DisplayedElements.Count() == 0) return;
  SaveDialog.filter = kExportFilter;
  SaveDialog.fileName.clear();
  const ui::FileChoice choice = ui::Ui().SaveFile(SaveDialog);
  if (!choice.accepted) return;
  const std::string name = io::AddMissingExtension(choice.path, ".txt");
  const bool lonFirst = choice.filterIndex == kLonLatFilter;
  // A file of the open project written over would lose it: the project
  // would no longer open.
  const std::string ownFile = OpenProjectFileAt(name, OpenProjectFiles());
  if (!ownFile.empty()) {
    ui::Ui().BeepMessage(WithDetail(kExportFailed, ownFile));
    return;
  }
  if (io::FileExists(name) &&
      ui::Ui().AskYesNo(OverwriteQuestion({name}), "", ui::Icon::Information) != ui::Answer::Yes)
    return;

  std::string text;
  for (const Node<Element>* n = workspace_.DisplayedElements.head; n; n = n->next) {
    const Element* e = n->data;
    AppendExportLines(text, e->kind, GeoPoint(e->anchorLat, e->anchorLon), e->points, lonFirst);
  }
  // Written whole or not at all: a full disk fails the export and leaves an
  // earlier file of that name as it was.
  std::string why;
  if (!io::WriteFileAtomically(name, text, &why)) ui::Ui().BeepMessage(WithDetail(kExportFailed, why));
}
