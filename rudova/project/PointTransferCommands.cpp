// File > Import... and File > Export...: point data between the workspace
// and files. On the Editor tab Import shows the import parameters form
// (rudova/tools/ImportItems.h), on the Rotation Model tab it loads a rotation
// model file; Export writes the displayed elements, at the map age, as an
// ASCII point list (rudova/core/PointExport.h).
#include <QComboBox>
#include <QSignalBlocker>
#include <QTabWidget>

#include "platform/forms/Grid.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/core/EditorModes.h"
#include "rudova/core/PointExport.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/project/ProjectCommands.h"
#include "rudova/tools/ImportItems.h"

namespace {

constexpr const char* kRotationFilter = "Rotation Model (*.rot)|*.rot|";
constexpr const char* kExportFilter = "Lat-Lon ASCII file (*.txt)|*.txt|Lon-Lat ASCII file (*.txt)|*.txt";
// The export dialog's second filter writes longitude first.
constexpr int kLonLatFilter = 2;

}  // namespace

void TProjectCommands::ImportDataClick() {
  QWidget* tab = frame_.ControlTab->currentWidget();
  if (tab == frame_.EditorTab) {
    if (editor_.EditorMode != EditorState::Idle || !ImportItems) return;
    const int32_t entries = frame_.ItemComboBox->count();
    const int32_t before = workspace_.displayed.Count();
    ImportItems->exec();
    modified = 1;
    {
      // The display-order list gains its entries without selecting one.
      const QSignalBlocker blocker(frame_.ItemComboBox);
      const int selected = frame_.ItemComboBox->currentIndex();
      for (int32_t k = 1; k <= workspace_.displayed.Count() - before; ++k)
        frame_.ItemComboBox->addItem(QString::fromStdString(io::Format("#%5d", entries + k)));
      frame_.ItemComboBox->setCurrentIndex(selected);
    }
    painter_.RedrawMap();
    return;
  }
  if (tab != frame_.RotationTab) {
    modified = 1;
    return;
  }

  frame_.OpenDialog.filter = kRotationFilter;
  frame_.OpenDialog.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(frame_.OpenDialog);
  if (!choice.accepted) return;
  const std::string name = io::AddMissingExtension(choice.path, ".rot");
  if (!io::FileExists(name)) {
    ui::Ui().Message("Selected file does not exist - Unable to proceed", "", ui::Icon::None);
    return;
  }
  if (frame_.RotationGrid->RowCount() > 2 &&
      ui::Ui().AskYesNo("Current rotation model will be destroyed - Are you sure?", "", ui::Icon::Information) !=
          ui::Answer::Yes)
    return;
  if (!model_.LoadRotationModel(name)) {
    ui::Ui().BeepMessage(LastErrorText);
    return;
  }
  modified = 1;
  // The displayed elements stood where the old model put them at the map
  // age; the new model's tree moves them from their present-day twins.
  if (!model_.ReconstructAll()) {
    ui::Ui().Message("Unable to create reconstruction", "", ui::Icon::None);
    return;
  }
  painter_.RedrawMap();
}

void TProjectCommands::ExportDataClick() {
  if (workspace_.displayed.Count() == 0) return;
  frame_.SaveDialog.filter = kExportFilter;
  frame_.SaveDialog.fileName.clear();
  const ui::FileChoice choice = ui::Ui().SaveFile(frame_.SaveDialog);
  if (!choice.accepted) return;
  const std::string name = io::AddMissingExtension(choice.path, ".txt");
  const bool lonFirst = choice.filterIndex == kLonLatFilter;

  std::string text;
  for (const Node<Element>* n = workspace_.displayed.head; n; n = n->next) {
    const Element* e = n->data;
    AppendExportLines(text, e->kind, GeoPoint(e->anchorLat, e->anchorLon), e->points, lonFirst);
  }
  // Written whole or not at all: a full disk fails the export and leaves an
  // earlier file of that name as it was.
  if (!io::WriteFileAtomically(name, text)) ui::Ui().BeepMessage("Unable to create export file");
}
