#pragma once
// The data of the ship-track profile windows, without the windows: the
// imported ship-track data against their distance along the track
// (TrackProfile: anomaly, bathymetry or Kp index), and the projected data's
// Kp index or bathymetry against their signed distance along the flow line
// (ProjectedProfile). Each holds its points with their gap flags, the axis
// ranges and the scales and read-outs of its window. A depth of 999999
// (missing) is left out of a bathymetric profile; the line then joins the
// data on either side of it, unless either of them ends at a data gap.
#include <cstdint>
#include <string>
#include <vector>

#include "containers/List.h"
#include "ondri/data/Records.h"
#include "ondri/model/ModelRecords.h"

// NgdcProfileWin's data. Distances run from 0 at the first datum; values are
// anomalies (nT), minus the depth (m, negative below sea level) or Kp index
// tenths (0 to 90).
class TrackProfile {
 public:
  enum Kind : int32_t { kAnomaly = 0, kDepth = 1, kKp = 2 };
  TrackProfile(List<ShipTrackDatum>& data, int32_t kind);

  double valueMax = 0;
  double valueMin = 0;
  double xMax = 0;  // km, distance of the last datum
  double xMin = 0;  // km, of the first
  int32_t count = 0;
  int32_t kind = kAnomaly;
  std::vector<uint8_t> gapFlags;
  std::vector<ProfilePoint> points;

  // Pixels per km and per value unit; 0 when nothing is drawn.
  double ScaleX(int w) const;
  double ScaleY(int h) const;
  // Value tick step: anomalies 50, or 100 from a span of 2000 nT; depths 1000 m; Kp 10.
  double ValueStep() const;
  // "%6.0f Km" of the distance (without xMin, as the window draws) and, by
  // kind, "dT = %5.1f nT", "depth = %5.1f m" or "Kp = %2.0f". False, texts
  // untouched, when nothing is drawn.
  bool ReadOut(int px, int py, int w, int h, std::string* distance, std::string* value) const;
};

// KpiProfileWin's and BatProfileWin's data: each projected datum placed on
// the left half (negative distance), else on the right half; placing stops
// at the first datum on neither. Owns both halves.
class ProjectedProfile {
 public:
  enum Kind : int32_t { kKp = 0, kDepth = 1 };
  ProjectedProfile(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf,
                   List<FlowLineHalfNode>* rightHalf, int32_t kind);
  ~ProjectedProfile();
  ProjectedProfile(const ProjectedProfile&) = delete;
  ProjectedProfile& operator=(const ProjectedProfile&) = delete;

  // Value axis: Kp 0 to 90; depth from 0 at the top down to valueMin (m,
  // negative), +infinity while no depth was placed.
  double valueMin = 0;
  double xMax = 0;  // km
  double xMin = 0;  // km
  int32_t count = 0;
  int32_t kind = kKp;
  std::vector<uint8_t> gapFlags;
  std::vector<ProfilePoint> points;
  List<FlowLineHalfNode>* rightHalf = nullptr;  // owned
  List<FlowLineHalfNode>* leftHalf = nullptr;   // owned

  // Whether the window draws, reads out, saves and prints.
  bool HasData() const;
  double ScaleX(int w) const;
  double ScaleY(int h) const;
  // "%6.0f Km" of the signed distance and "Kp = %2.0f" or "depth = %5.1f m"
  // (metres below sea level). False, texts untouched, without data.
  bool ReadOut(int px, int py, int w, int h, std::string* distance, std::string* value) const;
};
