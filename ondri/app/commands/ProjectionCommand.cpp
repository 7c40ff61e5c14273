// LayerWin: Project ship-track data. The new profile is built beside the
// project's own and takes its place only when it holds two data or more; a
// projection that reaches too few data leaves the earlier profile, and the
// settings it was made with, as they were.
#include "kinematics/Constants.h"
#include "ondri/app/dialogs/ProjectDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/model/TrackProjection.h"
#include "platform/ui/Interaction.h"

void LayerWin::CmProjectShipTrack() {
  ProjectDlg dialog(this);
  if (dialog.Execute() != ui::kIdOk) return;
  const double maxAngle = dialog.MaxDistance / geo::kKmPerDegree;  // degrees of arc

  List<ShipTrackDatum> data;
  List<LonLatPoint> points;
  const ProjectionResult result =
      ProjectShipTrackData(*this, TrackDataList, FlowLineList, maxAngle, dialog.Sorting, data, points);
  if (result != ProjectionResult::Projected) {
    ShowStringMessage(result == ProjectionResult::TooFewData ? 407 : 32592, "");
    return;
  }
  ProjectionDistance = maxAngle;
  Data_Sorting = dialog.Sorting;
  ProjDataList.Swap(data);
  ProjPointList.Swap(points);
  data.Clear();
  points.Clear();
  DecimateProjectedData(dialog.DecimationDistance);
  GeoToScreenList(ProjPointList);
  ShowProjectedPoints = 1;
  Modified = 1;
  Invalidate(true);
}
