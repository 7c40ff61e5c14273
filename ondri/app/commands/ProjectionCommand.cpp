// LayerWin: Project ship-track data. The new profile is built beside the
// project's own and takes its place only when it holds two data or more; a
// projection that reaches too few data leaves the earlier profile, and the
// settings it was made with, as they were.
#include <cmath>
#include <string>

#include "kinematics/Constants.h"
#include "ondri/app/dialogs/ProjectDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/TrackProjection.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"

void LayerWin::CmProjectShipTrack() {
  ProjectDlg dialog(this);
  if (dialog.Execute() != ui::kIdOk) return;
  const double maxAngle = dialog.MaxDistance / geo::kKmPerDegree;  // degrees of arc

  List<ShipTrackDatum> data;
  List<LonLatPoint> points;
  ProjectionMisses misses;
  const ProjectionResult result =
      ProjectShipTrackData(*this, TrackDataList, FlowLineList, maxAngle, dialog.Sorting, data, points, &misses);
  if (result == ProjectionResult::OutOfMemory) {
    ShowStringMessage(kIdsInsufficientMemory, "");
    return;
  }
  if (result == ProjectionResult::TooFewData) {
    std::string text = LoadStringUtf8(kIdsProjectedEmpty);
    // Data beyond the distance: how many, and how far the nearest lies (to
    // the hundredth of a km above, so that the distance shown takes it in).
    if (misses.beyond > 0)
      text += "\n\n" + io::Format(LoadStringText(kIdsDataBeyondReach), static_cast<int>(misses.beyond),
                                   std::ceil(misses.nearestKm * 100) / 100);
    ShowMessageText(text);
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
