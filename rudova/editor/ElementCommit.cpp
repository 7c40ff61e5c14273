// The element commit: what closing the element properties form does to the
// current element. It ends the selection, drops an element that was never
// placed or is a line of one point, and otherwise carries the element's
// attributes and geometry into its present-day twin, gives a spot its symbol
// and closes a block along the great circle back to its first point.
#include <QLineEdit>
#include <new>
#include <vector>

#include "platform/forms/MapCanvas.h"
#include "platform/forms/Picture.h"
#include "platform/ui/Interaction.h"
#include "rudova/core/ArcFill.h"
#include "rudova/core/EditorModes.h"
#include "rudova/editor/MapEditor.h"
#include "rudova/map/MapPainter.h"
#include "rudova/map/SpotSymbol.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/project/ProjectCommands.h"

namespace {

constexpr const char* kNoMemory = "Memory allocation error - unable to proceed";

// Closes a block along the great circle from its last point towards its
// first, Max_Gap degrees a step; the first point is not repeated. Nothing is
// added for a gap of 0 or less, or for ends that span no single great circle
// (ArcFillPoints). False when memory ran out (the points added stay).
bool CloseBlock(Element* block, double maxGap) {
  if (!block->points.head) return true;
  return AppendPoints(block, ArcFillPoints(*block->points.tail->data, *block->points.head->data, maxGap));
}

// The twin takes every field of the edited element as one value, so that a
// field added later is carried too; it keeps what is its own: its present-day
// anchor (SyncPresentDayCopy carries the geometry back), the offsets of its own
// picture, and its hidden state (twins are never shown).
void CopyAttributes(const Element& from, Element* to) {
  const double anchorLat = to->anchorLat, anchorLon = to->anchorLon;
  const int32_t offsetX = to->offsetX, offsetY = to->offsetY;
  static_cast<ElementFields&>(*to) = from;
  to->anchorLat = anchorLat;
  to->anchorLon = anchorLon;
  to->offsetX = offsetX;
  to->offsetY = offsetY;
  to->visible = 0;
}

}  // namespace

bool TMapEditor::GiveSpotSymbol(Element* spot) {
  if (!spot->image) {
    spot->image = new (std::nothrow) forms::Picture(painter_.MapCanvas);
    if (!spot->image) return false;
  }
  const int size = spot->symbolSize > 0 ? spot->symbolSize : 0;
  spot->image->SetBitmap(SpotSymbol(spot->symbolShape, size, spot->fillColor));
  const CanvasPosition at = painter_.GeoToCanvas({spot->anchorLat, spot->anchorLon});
  const int half = size / 2;
  painter_.MapCanvas->PlaceItem(spot->image, at.x - half, at.y - half, size, size);
  return true;
}

void TMapEditor::CommitElementProperties() {
  Element* e = workspace_.CurrentElement();
  if (!e) return;
  model_.ClearFRPEdits();
  for (QLineEdit* edit : {c_.EulerPoleLat, c_.EulerPoleLon, c_.EulerPoleAng}) edit->clear();
  model_.EnableRotationEdits(false);
  SelectedNodes.Clear();
  c_.EulerLocation->hide();
  EditorMode = EditorState::Idle;

  const bool line = e->kind == kLineament || e->kind == kBlock;
  // A line or block read from a file may carry points under an anchor left
  // at 999: it was placed, and is kept.
  const bool placed = e->anchorLat != 999 || (line && e->points.Count() > 1);
  if (!placed || (line && e->points.Count() == 1)) {
    // Nothing of it was made that a save would keep.
    RemoveCurrentElement();
    return;
  }

  Element* twin = workspace_.PresentDayElements.GetAt(workspace_.CurrentIndex());
  if (twin) CopyAttributes(*e, twin);
  bool failed = false;
  if (e->kind == kSpot) failed = !GiveSpotSymbol(e);
  if (e->kind == kBlock && AutoFill == 1 && !CloseBlock(e, Max_Gap)) ui::Ui().BeepMessage(kNoMemory);
  model_.SyncPresentDayCopy();
  if (e->kind == kSpot && twin && !failed) {
    // The twin keeps a picture of its own, which the project's save writes.
    if (!twin->image) twin->image = new (std::nothrow) forms::Picture(painter_.MapCanvas);
    if (twin->image) {
      twin->image->SetBitmap(e->image->Bitmap());
      twin->image->hide();
    }
    failed = !twin->image;
  }
  if (failed) {
    RemoveCurrentElement();
    ui::Ui().BeepMessage(kNoMemory);
    return;
  }

  project_.MarkModified();
  workspace_.ClearCurrent();
  ShowDisplayOrder(-1);
  UpdateCommands();
  if (!painter_.RedrawMap()) ui::Ui().BeepMessage(kNoMemory);
}
