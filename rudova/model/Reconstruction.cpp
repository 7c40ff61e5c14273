// Reconstruction at the map age: the main window's side of the workspace
// (rudova/core/Workspace.h). PresentDayElements holds every element at 0 Ma;
// DisplayedElements, at the same index, its twin at the map age on
// RotationTree. The age is read from MapAgeSpinBox here alone, when it
// changes, and enters the workspace there.
#include <QDoubleSpinBox>
#include <QLineEdit>

#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/core/Reconstruction.h"
#include "rudova/tools/ProjectionParams.h"

bool TRotationModelView::ReconstructAll() { return MapWorkspace.Reconstruct(); }

void TRotationModelView::SyncPresentDayCopy() {
  if (!CurrentElement) return;
  Element* twin = frame_.PresentDayElements.GetAt(frame_.CurrentIndex);
  if (!twin) return;
  // A hidden element is carried back as well: it was brought to the map age
  // when it was picked (PlaceHiddenAtMapAge).
  if (!CarryBackToTwin(*CurrentElement, frame_.MapAge(), &RotationTree, twin)) {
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
  Element* shown = DisplayedElements.GetAt(index);
  const Element* twin = frame_.PresentDayElements.GetAt(index);
  if (!shown || !twin || shown->visible) return true;
  PlateRotations rotations(&RotationTree, frame_.MapAge(), false);
  if (PlaceAtAge(*twin, shown, rotations)) return true;
  ui::Ui().Message("Memory allocation error - unable to proceed", "", ui::Icon::None);
  return false;
}

bool TRotationModelView::AddPresentDayCopy(Element* element) {
  if (!element) return false;
  Element* copy = Element::Duplicate(element, &frame_);
  if (!copy) return false;
  frame_.PresentDayElements.Append(copy);
  if (frame_.PresentDayElements.status != ContainerStatus::Ok) {
    DisposeElement(copy);
    return false;
  }
  copy->visible = 0;  // only the displayed twin's flag means anything
  RotateToPresentDay(copy, frame_.MapAge(), &RotationTree);
  return true;
}

void TRotationModelView::MapAgeSpinBoxChange() {
  std::string error;
  MapWorkspace.SetAge(frame_.MapAgeSpinBox->value(), &error);
  if (!MapWorkspace.TreeBuilt()) LastErrorText = error;
  // A failed build is told here; elements whose plate is not in the tree as
  // it stands are shown at their present-day positions.
  ShowRotationTreeView(MapWorkspace.TreeBuilt());
  if (!MapWorkspace.Reconstructed()) {
    ui::Ui().Message(kReconstructionFailed, "", ui::Icon::None);
    return;
  }
  frame_.RedrawMap();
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
