#pragma once
// Ondri's process-wide data: the nine lists of the one open project, the
// global model parameters and the process-wide texts. The lists exist before
// main runs and live until it ends; the project window clears and refills them.
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "ondri/data/Records.h"

class Child;  // MDI child frame of the application shell; the list never owns them

extern List<Child> ChildWindowList;
extern List<LonLatPoint> FlowLineList;
extern List<LonLatPoint> TrackPointList;    // parallel by index to TrackDataList
extern List<LonLatPoint> ProjPointList;     // parallel by index to ProjDataList
extern List<ShipTrackDatum> TrackDataList;
extern List<ShipTrackDatum> ProjDataList;
extern List<ChronParams> VelocityModelList;  // one per chron of TimeScaleList
extern List<TimeScaleChron> TimeScaleList;   // youngest chron first
extern List<ReferenceFieldPoint> RefFieldList;

// The model defaults, edited in one dialog and saved in the project file.
// Paths and chron names are std::string: no length limit on paths; chron names
// are checked against the 11 characters of the records where they are read.
struct GlobalParams {
  std::string RotModel;      // rotation model for paleomagnetic poles; empty = none
  std::string Last_Chron = "C1n";
  std::string First_ChronL;  // where the left side ends
  std::string First_ChronR;  // where the right side ends
  double Velocity = 40;            // mm/yr
  double Asymmetry = 0;            // %
  double Magnetization = 5;        // A/m
  double Axial_Magnetization = 15; // A/m
  double Thickness = 0.5;          // km
  double Dip = 90;                 // degrees
  double Altitude = 0;             // km
  double Cutoff = 50;              // km
  double D = 0;                    // degrees
  double I = 90;                   // degrees
  double Mod_Res = 1.0;            // km
  double Obliquity = 90;           // degrees
  int PosOffsetPlateId = 0;
  int NegOffsetPlateId = 0;
};

extern GlobalParams GlobalParameters;

// The declinations (degrees) the parameter dialogs accept: [0, 360), as their
// message says. A project may hold a west declination as a negative number
// (down to -180): the dialogs show it as D + 360 (ShownDeclination), the same
// direction, since the models use it only through its sine and cosine.
inline bool DeclinationAccepted(double d) { return d >= 0 && d < 360; }
inline double ShownDeclination(double d) { return d < 0 ? d + 360 : d; }
extern std::string Basement_Grid;   // path of the basement grid; empty = none
extern std::string StartupFolder;   // current folder at program start, ending with a separator

// Resets GlobalParameters to the new-project defaults.
void ResetGlobalParameters();
// Clears the eight data lists (not ChildWindowList).
void ClearProjectLists();

// Generation of the projected data: raised by every change of which data
// ProjDataList holds, of their order or of their anomalies (a read, a
// projection, a decimation, a clear, anomalies written back or imported), so
// that a filtered magnetic profile, handed back by position, can tell that it
// no longer belongs to them. Code making such a change calls
// ProjectedDataChanged. Set Layer Depths leaves it: it writes depths in
// place and brings longitudes below 180, so every datum stays where it was,
// with its anomaly.
extern uint64_t ProjDataGeneration;
inline void ProjectedDataChanged() { ++ProjDataGeneration; }

// Takes the filtered anomalies into ProjDataList by position (the records'
// index is not consulted), up to the end of the shorter list.
void CopyFilteredAnomalies(List<FilteredValue>& values);
