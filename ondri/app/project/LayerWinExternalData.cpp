// LayerWin: the external data a project is drawn over and modelled from: the
// background image (which also sets the map's frame), the polarity time scale
// with its default spreading model, the basement grid, and layer depths taken
// from a float grid. Each command asks for its file, checks everything it
// needs, and only then changes the project: a bad file says why and leaves
// the project as it was.
#include <cmath>
#include <new>
#include <vector>

#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "ondri/app/dialogs/SetFilenameDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/BitmapFile.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/FloatGridReader.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"

namespace {

constexpr const char* kGridKind = "32-Bits Floating Point File";

// Reads the header beside `path`; a missing key, a value that is no number in
// its range or a raster without extent is a bad header (kIdsBadHeader, with the
// value's fault). False after the message.
bool TakeRasterHeader(LayerData& project, const std::string& path, bool needsNoData,
                      LayerData::RasterHeader& header) {
  std::string fault;
  switch (project.ReadRasterHeader(path, needsNoData, header, &fault)) {
    case LayerData::HeaderRead::kRead: return true;
    case LayerData::HeaderRead::kUnreadable: return false;
    case LayerData::HeaderRead::kBad: break;
  }
  project.ShowStringMessage(kIdsBadHeader, "", fault);
  return false;
}

}  // namespace

// ---- background image ----

void LayerWin::CmBackgroundImage() {
  std::string path;
  if (!SetFilenameDlg::Ask(this, "Windows Bitmap", "bmp", path)) return;
  LayerData::RasterHeader header;
  if (!TakeRasterHeader(*this, path, false, header)) return;

  // The picture is loaded before anything changes: a file that is not a
  // readable bitmap leaves the old image, frame and path, so the project
  // can still be opened again.
  BitmapFile* picture = nullptr;
  {
    const ui::WaitCursor wait;
    picture = new (std::nothrow) BitmapFile(path);
  }
  if (!picture || picture->status != 0) {
    delete picture;
    ShowStringMessage(kIdsInsufficientMemory, "");
    return;
  }

  // No zoomed view of the old frame survives the change.
  while (Zoom > 1.0 && ZoomStack && ZoomStack->count > 0) CmZoomOut();
  if (ZoomStack) ZoomStack->Clear();

  // Every point keeps its longitude and latitude; only its map units change.
  ScreenToGeoList(FlowLineList);
  ScreenToGeoList(TrackPointList);
  ScreenToGeoList(ProjPointList);
  const bool origin = OriginIndex != -1;
  if (origin) {
    ScreenToGeo(&Spr1);
    ScreenToGeo(&Spr2);
  }
  CellSize = header.cellsize;
  const double xmax = header.ncols * header.cellsize + header.xllcorner;
  const double ymax = header.nrows * header.cellsize + header.yllcorner;
  XScale = header.ncols / (xmax - header.xllcorner);
  YScale = header.nrows / (ymax - header.yllcorner);
  YOffset = header.yllcorner * YScale;
  XllCorner = header.xllcorner;
  GeoToScreenList(FlowLineList);
  GeoToScreenList(TrackPointList);
  GeoToScreenList(ProjPointList);
  if (origin) {
    GeoToScreen(&Spr1);
    GeoToScreen(&Spr2);
  }

  delete Background;
  Background = picture;
  BackgroundImagePath = path;
  BackgroundFailed = false;
  FitViewToBackground();
  ShowBackground = 1;
  Modified = 1;
  Invalidate(true);
}

void LayerWin::CmViewBackgroundImage() {
  ShowBackground = ShowBackground ? 0 : 1;
  // The setting is saved with the project.
  Modified = 1;
  Invalidate(true);
}

// ---- time scale, basement grid, layer depths ----

void LayerWin::CmTimeScale() {
  std::string path;
  if (!SetFilenameDlg::Ask(this, "Time Scale File", "txt", path)) return;
  if (TimeScaleList.Count() > 0 &&
      ui::Ui().AskYesNo(LoadStringUtf8(kIdsDeleteTimeScale), LoadStringUtf8(kIdsProductName), ui::Icon::Question) !=
          ui::Answer::Yes)
    return;
  io::File file;
  if (!file.OpenRead(path)) {
    ShowStringMessage(kIdsCannotReadFile, path);
    return;
  }
  // Read into an empty list with the loaded scale kept aside: a bad file,
  // or one without a chron, gives the old scale back.
  List<TimeScaleChron> kept;
  kept.Swap(TimeScaleList);
  std::string fault;
  UnreadLines unread;
  if (!ReadTimeScale(file, &fault, &unread) || TimeScaleList.Count() == 0) {
    // The chrons of a scale that ends at its first line may stand after it.
    if (fault.empty() && TimeScaleList.Count() == 0 && !file.Failed())
      fault = WithDetail(LoadStringUtf8(kIdsNoChron), LinesNotReadText(unread));
    TimeScaleList.Clear();
    TimeScaleList.Swap(kept);
    ShowStringMessage(kIdsBadTimeScale, "", fault);
    return;
  }
  file.Close();
  kept.Clear();
  const std::string oldest = TimeScaleList.Last()->name;
  GlobalParameters.First_ChronL = oldest;
  GlobalParameters.First_ChronR = oldest;
  VelocityModelList.Clear();
  BuildDefaultVelocityModel();
  TimeScalePath = path;
  Modified = 1;
  ShowUnreadLines(unread);
}

void LayerWin::CmBathymetryGrid() {
  std::string path;
  if (!SetFilenameDlg::Ask(this, kGridKind, "flt", path)) return;
  LayerData::RasterHeader header;
  if (!TakeRasterHeader(*this, path, true, header)) return;
  // A grid file shorter than its header is refused here, where it is chosen,
  // not at the next Forward Modelling; forward modelling opens it again.
  FloatGridReader grid;
  if (!OpenBasementGrid(path, header, grid)) return;
  grid.Close();
  Basement_Grid = path;
  Modified = 1;
}

void LayerWin::CmSetLayerDepths() {
  std::string path;
  if (!SetFilenameDlg::Ask(this, kGridKind, "flt", path)) return;
  LayerData::RasterHeader h;
  if (!TakeRasterHeader(*this, path, true, h)) return;
  FloatGridReader grid;
  if (!grid.Open(path, h.ncols, h.nrows)) {
    ShowStringMessage(kIdsCannotReadFile, path);
    return;
  }
  // Every datum is looked up before any is changed: a datum off the grid or
  // on a missing cell leaves all depths (and longitudes) as they were.
  struct NewValue {
    double longitude;
    double depth;
  };
  std::vector<NewValue> values;
  values.reserve(ProjDataList.Count());
  for (Node<ShipTrackDatum>* n = ProjDataList.head; n; n = n->next) {
    const ShipTrackDatum& d = *n->data;
    const double lon = d.longitude >= 180.0 ? d.longitude - 360.0 : d.longitude;
    const double col = RoundToMultiple((lon - h.xllcorner) / h.cellsize, 1);
    const double row = RoundToMultiple(h.nrows - (d.latitude - h.yllcorner) / h.cellsize, 1);
    // Written so that a coordinate that is not a number is off the grid too.
    if (!(col >= 0 && col < h.ncols) || !(row >= 0 && row < h.nrows)) {
      // Where it lies, so that the user can tell a grid too small from a
      // stray datum.
      ShowMessageText(LoadStringUtf8(kIdsDatumOutOfGridRange) + "\n\n" +
                      io::Format(LoadStringText(kIdsDatumOffGrid), d.distance, lon, d.latitude));
      return;
    }
    float v = 0;
    if (!grid.ReadCell(static_cast<int64_t>(row) * h.ncols + static_cast<int64_t>(col), v)) {
      ShowStringMessage(kIdsCannotReadFile, path);
      return;
    }
    // A cell that holds no finite number has no depth either: taken, it would
    // be saved with the projected data and refuse the project at its next opening.
    if (static_cast<double>(v) == h.nodata || !std::isfinite(v)) {
      ShowStringMessage(kIdsBathymetricDatumMissing, "");
      return;
    }
    values.push_back({lon, -static_cast<double>(v)});
  }
  size_t k = 0;
  for (Node<ShipTrackDatum>* n = ProjDataList.head; n; n = n->next, ++k) {
    n->data->longitude = values[k].longitude;
    n->data->depth = values[k].depth;
  }
  Modified = 1;
}
