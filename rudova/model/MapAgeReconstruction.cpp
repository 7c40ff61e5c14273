// Reconstruction at the map age: the main window's side of the workspace
// (rudova/core/Workspace.h). PresentDayElements holds every element at 0 Ma;
// DisplayedElements, at the same index, its twin at the map age on
// RotationTree. The age is read from MapAgeSpinBox here alone, when it
// changes, and enters the workspace there.
#include <QDoubleSpinBox>
#include <QLineEdit>

#include "containers/VectorUpperState.h"
#include "kinematics/RotationTree.h"
#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/core/Reconstruction.h"
#include "rudova/tools/ProjectionParams.h"

bool TRotationModelView::ReconstructAll() { return workspace_.Reconstruct(); }

void TRotationModelView::SyncPresentDayCopy() {
  if (!CurrentElement) return;
  Element* twin = workspace_.presentDay.GetAt(frame_.CurrentIndex);
  if (!twin) return;
  // A hidden element is carried back as well: it was brought to the map age
  // when it was picked (PlaceHiddenAtMapAge).
  if (!CarryBackToTwin(*CurrentElement, workspace_.Age(), &workspace_.rotationTree, twin)) {
    ui::Ui().Message("Memory allocation error - unable to proceed", "", ui::Icon::None);
    return;
  }
  if (CurrentElement->kind == kSpot || HasPoints(CurrentElement->kind)) return;
  // A scalar field's twin gets a picture of its own with the displayed bitmap.
  if (twin->image) {
    twin->image->Release();
    twin->image = nullptr;
  }
  if (CurrentElement->image) {
    twin->image = new forms::Picture(&frame_);
    twin->image->SetBitmap(CurrentElement->image->Bitmap());
    twin->image->hide();
  }
}

bool TRotationModelView::PlaceHiddenAtMapAge(int32_t index) {
  Element* shown = workspace_.displayed.GetAt(index);
  const Element* twin = workspace_.presentDay.GetAt(index);
  if (!shown || !twin || shown->visible) return true;
  PlateRotations rotations(&workspace_.rotationTree, workspace_.Age(), false);
  if (PlaceAtAge(*twin, shown, rotations)) return true;
  ui::Ui().Message("Memory allocation error - unable to proceed", "", ui::Icon::None);
  return false;
}

bool TRotationModelView::AddPresentDayCopy(Element* element) {
  if (!element) return false;
  Element* copy = Element::Duplicate(element, &frame_);
  if (!copy) return false;
  workspace_.presentDay.Append(copy);
  if (workspace_.presentDay.status != ContainerStatus::Ok) {
    DisposeElement(copy);
    return false;
  }
  copy->visible = 0;  // only the displayed twin's flag means anything
  RotateToPresentDay(copy, workspace_.Age(), &workspace_.rotationTree);
  return true;
}

void TRotationModelView::MapAgeSpinBoxChange() {
  // Qt's event handling and painting hand over to the age step here.
  ClearVectorUpperState();
  std::string error;
  // A built tree's view is filled while the elements turn on the other
  // cores; nothing is shown meanwhile, so no event is handled mid-turn.
  bool viewFilled = false;
  bool rootMade = true;
  workspace_.SetAge(frame_.MapAgeSpinBox->value(), &error, [&] {
    if (!workspace_.TreeBuilt()) return;
    rootMade = FillRotationTreeViewQuietly(true);
    viewFilled = true;
  });
  if (!workspace_.TreeBuilt()) LastErrorText = error;
  // A failed build is told here; elements whose plate is not in the tree as
  // it stands are shown at their present-day positions.
  if (!viewFilled)
    ShowRotationTreeView(workspace_.TreeBuilt());
  else if (!rootMade)
    ui::Ui().Message(kRotationTreeError, "", ui::Icon::None);
  if (!workspace_.Reconstructed()) {
    ui::Ui().Message(kReconstructionFailed, "", ui::Icon::None);
    return;
  }
  painter_.RedrawMap();
}

void TRotationModelView::ReconstructionImageMouseMove(float x, float y) {
  if (!frame_.ReconProjection) return;
  GeoPoint p(y, x);
  frame_.ReconProjection->PixelToGeo(p);
  frame_.SBEditLon->setText(QString::fromStdString(io::Format("%.4f", p.lon)));
  frame_.SBEditLat->setText(QString::fromStdString(io::Format("%.4f", p.lat)));
}

void TRotationModelView::PrjParametersClick() {
  if (!ProjectionParams) return;
  ProjectionParams->SetParams(frame_.ProjectionSettings);
  // The form's outcome is not taken over: settings and projection stay.
  ProjectionParams->exec();
}
