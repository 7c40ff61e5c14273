#pragma once
// The sample project of data/examples: the MGD77T line of cruise 78123006
// across the Galapagos Spreading Centre at 86.7 W, its flow line, the data
// projected onto it, the GTS2012 time scale, a basement grid from the
// cruise's own depths and the spreading model fitted near the axis. Built
// with the program's own importer, flow-line generator, projection, model
// and project writer, so that SampleProjectTest can make it again and the
// end-to-end test can walk the same road through the windows.
//
// Paths inside the project are relative to data/, the folder the program
// starts in (scripts/run ondri), so the project opens wherever the
// repository lies.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kinematics/Constants.h"
#include "ondri/app/dialogs/FlowLineSource.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/FloatGridReader.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ProfileGeometry.h"
#include "ondri/model/TrackProjection.h"
#include "platform/io/File.h"

namespace sample {

inline const char* const kProject = "examples/Galapagos86W.txt";  // relative to data/
inline const char* const kFolder = "examples/";
inline const char* const kTrack = "examples/78123006_galapagos86w.m77t";
inline const char* const kGrid = "examples/Galapagos86W_basement.flt";
inline const char* const kGridHeader = "examples/Galapagos86W_basement.hdr";
inline const char* const kTimeScale = "GTS2012.txt";
inline const char* const kBackground = "Terrainbase.bmp";
// Every file the generator writes, relative to data/.
inline const std::vector<std::string> kWrittenFiles = {
    "examples/Galapagos86W.txt",   "examples/flGalapagos86W.txt", "examples/anGalapagos86W.txt",
    "examples/prGalapagos86W.txt", "examples/mdGalapagos86W.txt", "examples/Galapagos86W_basement.flt",
    "examples/Galapagos86W_basement.hdr"};

// The axis crossing, and an Euler pole 45 degrees west of it on the great
// circle across the spreading direction (about N7E): the flow line through
// the crossing then runs N7E, 10 degrees of opening give some 390 km a side.
constexpr double kAxisLongitude = -86.68, kAxisLatitude = 0.85;
inline EulerPoleParams FlowLinePole() {
  EulerPoleParams p;
  p.PoleLatitude = 5.5466;
  p.PoleLongitude = -131.5207;
  p.OpeningAngle = 10;
  p.NodeSpacing = 0.1;
  p.Clockwise = 0;
  return p;
}
constexpr double kProjectionKm = 20;   // the track stays within 10 km of the flow line
constexpr double kDecimationKm = 1;    // one datum a km: the data lie 0.3 km apart
constexpr double kFitWithinKm = 60;    // the fit is judged on the anomalies next to the axis

// A copy of the sample in `data`, as data/ holds it: the project with its
// companions and grid in examples/, the time scale and the background.
inline void CopySampleData(const std::filesystem::path& data) {
  std::filesystem::create_directories(data / "examples");
  for (const std::string& f : kWrittenFiles) std::filesystem::copy_file(SUITE_DATA "/" + f, data / f);
  for (const char* f : {"GTS2012.txt", "Terrainbase.bmp", "Terrainbase.hdr"})
    std::filesystem::copy_file(std::string(SUITE_DATA "/") + f, data / f);
}

// The current folder for the life of the object.
struct ScopedCurrentFolder {
  explicit ScopedCurrentFolder(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedCurrentFolder() { std::filesystem::current_path(previous); }
  std::filesystem::path previous;
};

// The flow-line dialog's part that the map click reads.
struct PoleSource : EulerPoleSource {
  bool IsValid() const override { return true; }
  EulerPoleParams Parameters() const override { return FlowLinePole(); }
};

// Linear interpolation of a model curve (increasing x) at x; false outside it.
inline bool CurveAt(const List<ProfilePoint>& curve, double x, double* value) {
  for (const Node<ProfilePoint>* n = curve.head; n && n->next; n = n->next) {
    const ProfilePoint& a = *n->data;
    const ProfilePoint& b = *n->next->data;
    if (x >= a.x && x <= b.x) {
      *value = b.x > a.x ? a.value + (b.value - a.value) * (x - a.x) / (b.x - a.x) : a.value;
      return true;
    }
  }
  return false;
}

// Correlation coefficient of the model anomaly and the measured anomalies of
// ProjDataList (positions in degrees or map units of `layer`, as `mapUnits`
// says) within `withinKm` of the axis, the data placed on the profile as the
// modelling window places them. NaN with fewer than 3 data. `gain`, when
// given, receives the factor of the model that fits the measured anomalies
// best in the least-squares sense.
inline double AnomalyCorrelation(const LayerData& layer, bool mapUnits, ModelEngine& model, double withinKm,
                                 int* count = nullptr, double* gain = nullptr) {
  std::vector<double> measured, modelled;
  const Node<LonLatPoint>* p = ProjPointList.head;
  for (const Node<ShipTrackDatum>* n = ProjDataList.head; n && p; n = n->next, p = p->next) {
    LonLatPoint where = *p->data;
    if (mapUnits) layer.ScreenToGeo(&where);
    double x = 0, value = 0;
    if (!PlaceOnFlowLine(model.leftHalf, model.rightHalf, where, &x) || std::fabs(x) > withinKm) continue;
    if (!CurveAt(model.modelCurve, x, &value)) continue;
    measured.push_back(n->data->anomaly);
    modelled.push_back(value);
  }
  if (count) *count = static_cast<int>(measured.size());
  const size_t n = measured.size();
  if (n < 3) return std::nan("");
  double ma = 0, mb = 0;
  for (size_t k = 0; k < n; ++k) {
    ma += measured[k];
    mb += modelled[k];
  }
  ma /= n;
  mb /= n;
  double sab = 0, saa = 0, sbb = 0;
  for (size_t k = 0; k < n; ++k) {
    sab += (measured[k] - ma) * (modelled[k] - mb);
    saa += (measured[k] - ma) * (measured[k] - ma);
    sbb += (modelled[k] - mb) * (modelled[k] - mb);
  }
  if (gain) *gain = sab / sbb;
  return sab / std::sqrt(saa * sbb);
}

// The basement grid of the project: seafloor depth (m, negative) by latitude
// from the cruise's own soundings (the track runs almost along the flow line,
// and the crust near the axis carries little sediment), the same along every
// row, 0.025 degrees a cell over 88 W to 85.5 W and 3.5 S to 5 N (the whole
// flow line). Depths are means of the track's depths within a cell of
// latitude; rows beyond the track take the nearest mean.
constexpr double kGridWest = -88, kGridSouth = -3.5, kGridCell = 0.025;
constexpr int kGridColumns = 100, kGridRows = 340;
inline bool WriteBasementGrid(const std::string& gridPath, const std::string& headerPath) {
  constexpr double yll = kGridSouth, cell = kGridCell;
  constexpr int ncols = kGridColumns, nrows = kGridRows;
  std::vector<double> rowDepth(nrows, std::nan(""));
  for (int r = 0; r < nrows; ++r) {
    const double lat = yll + (nrows - r) * cell;  // the cell rule's latitude of row r
    double sum = 0;
    int n = 0;
    for (const Node<ShipTrackDatum>* d = TrackDataList.head; d; d = d->next)
      if (d->data->depth != kMissingValue && std::fabs(d->data->latitude - lat) <= cell) {
        sum += d->data->depth;
        ++n;
      }
    if (n > 0) rowDepth[r] = -sum / n;
  }
  int first = 0, last = nrows - 1;
  while (first < nrows && std::isnan(rowDepth[first])) ++first;
  while (last >= 0 && std::isnan(rowDepth[last])) --last;
  if (first > last) return false;
  for (int r = 0; r < nrows; ++r) {
    if (r < first) rowDepth[r] = rowDepth[first];
    if (r > last) rowDepth[r] = rowDepth[last];
    if (std::isnan(rowDepth[r])) rowDepth[r] = rowDepth[r - 1];  // a latitude between soundings
  }
  std::string bytes;
  for (int r = 0; r < nrows; ++r) {
    const float v = static_cast<float>(std::round(rowDepth[r]));
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int c = 0; c < ncols; ++c)
      for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>(bits >> (8 * b)));
  }
  io::File grid, header;
  const std::string keys = "ncols " + std::to_string(ncols) + "\r\nnrows " + std::to_string(nrows) +
                           "\r\nxllcorner -88\r\nyllcorner -3.5\r\ncellsize 0.025\r\nNODATA_value -99999\r\n";
  return grid.Create(gridPath) && grid.Write(bytes) && grid.Close() && header.Create(headerPath) &&
         header.Write(keys) && header.Close();
}

// Projects the ship-track data onto the flow line as Tools > Project does:
// within kProjectionKm, ordered by latitude (the line runs north),
// decimated every kDecimationKm.
inline bool ProjectTrack(LayerWin& win) {
  const double maxAngle = kProjectionKm / geo::kKmPerDegree;
  List<ShipTrackDatum> data;
  List<LonLatPoint> points;
  if (ProjectShipTrackData(win, TrackDataList, FlowLineList, maxAngle, kSortByLatitude, data, points) !=
      ProjectionResult::Projected)
    return false;
  ProjDataList.Swap(data);
  ProjPointList.Swap(points);
  data.Clear();
  points.Clear();
  ProjectedDataChanged();
  win.DecimateProjectedData(kDecimationKm);
  win.GeoToScreenList(ProjPointList);
  win.ProjectionDistance = maxAngle;
  win.Data_Sorting = kSortByLatitude;
  win.ShowProjectedPoints = 1;
  return true;
}

// The engine over the window's flow line and the project's basement grid, as
// Forward Modelling makes it, before it computes anything.
inline std::unique_ptr<ModelEngine> MakeEngine(LayerWin& win) {
  GridDescriptor grid;
  grid.file = new FloatGridReader;
  if (!grid.file->Open(Basement_Grid, kGridColumns, kGridRows)) {
    delete grid.file;
    return nullptr;
  }
  grid.xllcorner = kGridWest;
  grid.yllcorner = kGridSouth;
  grid.cellsize = kGridCell;
  grid.NODATA_value = -99999;
  grid.ncols = kGridColumns;
  grid.nrows = kGridRows;
  auto* following = new List<FlowLineHalfNode>;
  auto* preceding = new List<FlowLineHalfNode>;
  const double lf = win.BuildFlowLineHalf(following, true);
  const double lp = win.BuildFlowLineHalf(preceding, false);
  return std::make_unique<ModelEngine>(lp, lf, preceding, following, grid);
}

// The model of MakeEngine, computed.
inline std::unique_ptr<ModelEngine> MakeModel(LayerWin& win) {
  auto model = MakeEngine(win);
  if (model) model->ComputeModel();
  return model;
}

}  // namespace sample
