#include "rudova/model/RotationModelView.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>

#include "platform/forms/Picture.h"

TRotationModelView::TRotationModelView(const Controls& controls, MapWorkspace& workspace, TMapPainter& painter,
                                       TMapEditor& editor, TProjectCommands& project)
    : c_(controls),
      workspace_(workspace),
      painter_(painter),
      editor_(editor),
      project_(project),
      grid_(controls.RotationGrid),
      treeView_(controls.RotationTreeView) {
  reconBitmap_.picture = c_.ReconstructionImage;
}

TRotationModelView::~TRotationModelView() = default;

void TRotationModelView::Reset() {
  PendingEdits.Clear();
  // The grid keeps its rows; asked about on leaving, they are no unapplied
  // edit of what follows.
  MarkRotationGridApplied();
  EnableRotationEdits(false);
  {
    const QSignalBlocker quiet(c_.MapAgeSpinBox);
    c_.MapAgeSpinBox->setValue(0);
  }
  std::string error;
  workspace_.SetAge(0, &error);
  // The root item alone, as for any model without rotations: a model that
  // builds no tree does not take it away.
  ShowRotationTreeView(workspace_.TreeBuilt(), error);
}
