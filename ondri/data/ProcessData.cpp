#include "ondri/data/ProcessData.h"

// Constructed before main in this order, destroyed after it in reverse order.
List<Child> ChildWindowList;
List<LonLatPoint> FlowLineList;
List<LonLatPoint> TrackPointList;
List<LonLatPoint> ProjPointList;
List<ShipTrackDatum> TrackDataList;
List<ShipTrackDatum> ProjDataList;
List<ChronParams> VelocityModelList;
List<TimeScaleChron> TimeScaleList;
List<ReferenceFieldPoint> RefFieldList;

GlobalParams GlobalParameters;
std::string Basement_Grid;
std::string StartupFolder;

void ResetGlobalParameters() { GlobalParameters = GlobalParams(); }

void ClearProjectLists() {
  FlowLineList.Clear();
  TrackPointList.Clear();
  ProjPointList.Clear();
  TrackDataList.Clear();
  ProjDataList.Clear();
  VelocityModelList.Clear();
  TimeScaleList.Clear();
  RefFieldList.Clear();
}
