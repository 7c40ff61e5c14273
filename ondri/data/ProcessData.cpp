/*
 * Defines the data and settings shared by the whole program, with the operations that reset or
 * overwrite them in bulk. Both functions that touch ProjDataList also raise ProjDataGeneration,
 * which is how a profile computed earlier is found out of date.
 */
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

uint64_t ProjDataGeneration = 0;

void CopyFilteredAnomalies(List<FilteredValue>& values) {
  // Walks the nodes directly, so the cursor and status that First and Next use stay as they were
  // in both lists.
  const Node<FilteredValue>* v = values.head;
  for (Node<ShipTrackDatum>* d = ProjDataList.head; d && v; d = d->next, v = v->next) d->data->anomaly = v->data->value;
  ProjectedDataChanged();
}

void ClearProjectLists() {
  FlowLineList.Clear();
  TrackPointList.Clear();
  ProjPointList.Clear();
  TrackDataList.Clear();
  ProjDataList.Clear();
  ProjectedDataChanged();
  VelocityModelList.Clear();
  TimeScaleList.Clear();
  RefFieldList.Clear();
}
