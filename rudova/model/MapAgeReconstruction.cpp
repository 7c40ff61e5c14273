// Reconstruction at the map age: the main window's side of the workspace
// (rudova/core/Workspace.h). PresentDayElements holds every element at 0 Ma;
// DisplayedElements, at the same index, its twin at the map age on
// RotationTree. The age is read from MapAgeSpinBox here alone, when it
// changes, and enters the workspace there. And the reconstruction image of
// the "Reconstructions" tab with its projection.
#include <QDoubleSpinBox>
#include <QLineEdit>

#include "containers/VectorUpperState.h"
#include "kinematics/RotationTree.h"
#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/core/Reconstruction.h"
#include "rudova/editor/MapEditor.h"
#include "rudova/map/MapPainter.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/tools/ProjectionParams.h"

bool TRotationModelView::ReconstructAll() { return workspace_.Reconstruct(); }

void TRotationModelView::SyncPresentDayCopy() {
  const Element* current = workspace_.CurrentElement();
  if (!current) return;
  Element* twin = workspace_.PresentDayElements.GetAt(workspace_.CurrentIndex());
  if (!twin) return;
  // A hidden element is carried back as well: it was brought to the map age
  // when it was picked (PlaceHiddenAtMapAge).
  if (!CarryBackToTwin(*current, workspace_.Age(), &workspace_.RotationTree, twin)) {
    ui::Ui().Message("Memory allocation error - unable to proceed", "", ui::Icon::None);
    return;
  }
  if (current->kind == kSpot || HasPoints(current->kind)) return;
  // A scalar field's twin gets a picture of its own with the displayed bitmap.
  if (twin->image) {
    twin->image->Release();
    twin->image = nullptr;
  }
  if (current->image) {
    twin->image = new forms::Picture(c_.PictureOwner);
    twin->image->SetBitmap(current->image->Bitmap());
    twin->image->hide();
  }
}

bool TRotationModelView::PlaceHiddenAtMapAge(int32_t index) {
  Element* shown = workspace_.DisplayedElements.GetAt(index);
  const Element* twin = workspace_.PresentDayElements.GetAt(index);
  if (!shown || !twin || shown->visible) return true;
  PlateRotations rotations(&workspace_.RotationTree, workspace_.Age(), false);
  if (PlaceAtAge(*twin, shown, rotations)) return true;
  ui::Ui().Message("Memory allocation error - unable to proceed", "", ui::Icon::None);
  return false;
}

bool TRotationModelView::AddPresentDayCopy(Element* element) {
  if (!element) return false;
  Element* copy = Element::Duplicate(element, c_.PictureOwner);
  if (!copy) return false;
  workspace_.PresentDayElements.Append(copy);
  if (workspace_.PresentDayElements.status != ContainerStatus::Ok) {
    DisposeElement(copy);
    return false;
  }
  copy->visible = 0;  // only the displayed twin's flag means anything
  RotateToPresentDay(copy, workspace_.Age(), &workspace_.RotationTree);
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
  workspace_.SetAge(c_.MapAgeSpinBox->value(), &error, [&] {
    if (!workspace_.TreeBuilt()) return;
    rootMade = FillRotationTreeViewQuietly(true);
    viewFilled = true;
  });
  // The rotation edits show the current plate at the new age before any
  // message, and so before anything can be typed into them: a value typed
  // there is stored with the other two boxes' values, which must be this
  // age's and not the previous one's.
  if (workspace_.CurrentElement()) {
    ShowElementFRP();
    editor_.ShowToolAtMapAge();
  }
  // A failed build is told here; elements whose plate is not in the tree as
  // it stands are shown at their present-day positions.
  if (!viewFilled)
    ShowRotationTreeView(workspace_.TreeBuilt(), error);
  else if (!rootMade)
    ui::Ui().Message(kRotationTreeError, "", ui::Icon::None);
  if (!workspace_.Reconstructed()) {
    ui::Ui().Message(kReconstructionFailed, "", ui::Icon::None);
    return;
  }
  painter_.RedrawMap();
}

// ---- the reconstruction image ------------------------------------------------------------

bool TRotationModelView::CreateReconstructionImage() {
  const FitRect fit = FitTwoToOne(c_.ReconstructionPanel->width(), c_.ReconstructionPanel->height());
  c_.ReconstructionImage->setGeometry(int(fit.x), int(fit.y), int(fit.width), int(fit.height));
  if (!c_.ReconstructionImage->NewBitmap(fit.width, fit.height, 0xFFFFFFFF)) return false;
  c_.ReconstructionImage->show();
  ReconProjection = std::make_unique<Projection>(&reconBitmap_, 0, 90, -180, -90, 180);
  return true;
}

void TRotationModelView::FitReconstructionImage() {
  const FitRect fit = FitTwoToOne(c_.ReconstructionPanel->width(), c_.ReconstructionPanel->height());
  c_.ReconstructionImage->setGeometry(int(fit.x), int(fit.y), int(fit.width), int(fit.height));
  // Before start-up has made the bitmap and its projection there is nothing
  // to refit. A panel squeezed to nothing leaves an empty bitmap, which the
  // next resize must replace all the same.
  if (!ReconProjection) return;
  c_.ReconstructionImage->NewBitmap(fit.width, fit.height, 0xFFFFFFFF);
  ReconProjection->UpdateScale();
}

void TRotationModelView::ReconstructionImageMouseMove(float x, float y) {
  if (!ReconProjection) return;
  GeoPoint p(y, x);
  ReconProjection->PixelToGeo(p);
  editor_.ShowPointerPosition(p);
}

void TRotationModelView::UseForms(TProjectionParams* projectionParams) { projectionParams_ = projectionParams; }

void TRotationModelView::PrjParametersClick() {
  if (!projectionParams_) return;
  projectionParams_->SetParams(ProjectionSettings);
  // The form's outcome is not taken over: settings and projection stay.
  projectionParams_->exec();
}
