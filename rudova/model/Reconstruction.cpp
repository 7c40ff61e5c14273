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
#include "rudova/core/Reconstruction.h"
#include "rudova/tools/ProjectionParams.h"

bool TMainWin::ReconstructAll() { return MapWorkspace.Reconstruct(); }

void TMainWin::SyncPresentDayCopy() {
  if (!CurrentElement) return;
  Element* twin = PresentDayElements.GetAt(CurrentIndex);
  if (!twin) return;
  // A hidden element is carried back as well: it was brought to the map age
  // when it was picked (PlaceHiddenAtMapAge).
  if (!CarryBackToTwin(*CurrentElement, MapAge(), &RotationTree, twin)) {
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
    twin->image = new forms::Picture(this);
    twin->image->SetBitmap(CurrentElement->image->Bitmap());
    twin->image->hide();
  }
}

bool TMainWin::PlaceHiddenAtMapAge(int32_t index) {
  Element* shown = DisplayedElements.GetAt(index);
  const Element* twin = PresentDayElements.GetAt(index);
  if (!shown || !twin || shown->visible) return true;
  PlateRotations rotations(&RotationTree, MapAge(), false);
  if (PlaceAtAge(*twin, shown, rotations)) return true;
  ui::Ui().Message("Memory allocation error - unable to proceed", "", ui::Icon::None);
  return false;
}

bool TMainWin::AddPresentDayCopy(Element* element) {
  if (!element) return false;
  Element* copy = Element::Duplicate(element, this);
  if (!copy) return false;
  PresentDayElements.Append(copy);
  if (PresentDayElements.status != ContainerStatus::Ok) {
    DisposeElement(copy);
    return false;
  }
  copy->visible = 0;  // only the displayed twin's flag means anything
  RotateToPresentDay(copy, MapAge(), &RotationTree);
  return true;
}

void TMainWin::MapAgeSpinBoxChange() {
  std::string error;
  MapWorkspace.SetAge(MapAgeSpinBox->value(), &error);
  if (!MapWorkspace.TreeBuilt()) LastErrorText = error;
  // A failed build is told here; elements whose plate is not in the tree as
  // it stands are shown at their present-day positions.
  ShowRotationTreeView(MapWorkspace.TreeBuilt());
  if (!MapWorkspace.Reconstructed()) {
    ui::Ui().Message(kReconstructionFailed, "", ui::Icon::None);
    return;
  }
  RedrawMap();
}

void TMainWin::ReconstructionImageMouseMove(float x, float y) {
  if (!ReconProjection) return;
  GeoPoint p(y, x);
  ReconProjection->PixelToGeo(p);
  SBEditLon->setText(QString::fromStdString(io::Format("%.4f", p.lon)));
  SBEditLat->setText(QString::fromStdString(io::Format("%.4f", p.lat)));
}

void TMainWin::PrjParametersClick() {
  if (!ProjectionParams) return;
  ProjectionParams->SetParams(ProjectionSettings);
  // The form's outcome is not taken over: settings and projection stay.
  ProjectionParams->exec();
}
