// LayerWin: Tools > Forward Modelling, which checks and opens the basement
// grid and hands it with both flow-line halves to a new modelling window.
#include "ondri/app/App.h"
#include "ondri/app/Client.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/GlobalParamsCheck.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/FloatGridReader.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/ModelWin.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/MdiChild.h"

namespace {

constexpr int kMessageBadGrid = 711;
constexpr int kMessageUnreadable = 32551;

void ShowBadGrid() {
  ui::Ui().Message(LoadStringUtf8(kMessageBadGrid), LoadStringUtf8(kIdsProductName), ui::Icon::None);
}

}  // namespace

void LayerWin::CmForwardModelling() {
  // A project file may hold values that the Global parameters dialog
  // refuses: they are refused here too, by the same field's message.
  if (const int32_t refusal = GlobalParamsRefusal(GlobalParameters)) {
    ui::Ui().Message(LoadStringUtf8(refusal), LoadStringUtf8(kIdsProductName), ui::Icon::None);
    return;
  }
  std::string headerPath = Basement_Grid;
  List<ConfigKey> keys;
  const bool headerRead = ReadHdrFile(headerPath, keys);
  const char* xll = headerRead ? FindConfigValue("xllcorner", keys) : nullptr;
  const char* yll = headerRead ? FindConfigValue("yllcorner", keys) : nullptr;
  const char* ncolsText = headerRead ? FindConfigValue("ncols", keys) : nullptr;
  const char* nrowsText = headerRead ? FindConfigValue("nrows", keys) : nullptr;
  const char* cellText = headerRead ? FindConfigValue("cellsize", keys) : nullptr;
  const char* nodataText = headerRead ? FindConfigValue("NODATA_value", keys) : nullptr;
  if (!xll || !yll || !ncolsText || !nrowsText || !cellText || !nodataText) {
    keys.Clear();
    ShowBadGrid();
    return;
  }
  GridDescriptor grid;
  grid.xllcorner = io::AtoF(xll);
  grid.yllcorner = io::AtoF(yll);
  grid.ncols = io::AtoI(ncolsText);
  grid.nrows = io::AtoI(nrowsText);
  grid.cellsize = io::AtoF(cellText);
  grid.NODATA_value = io::AtoF(nodataText);
  keys.Clear();
  // A grid without extent would divide by zero in every depth look-up.
  if (grid.ncols <= 0 || grid.nrows <= 0 || !(grid.cellsize > 0)) {
    ShowBadGrid();
    return;
  }

  auto file = std::make_unique<FloatGridReader>();
  if (!file->Open(Basement_Grid)) {
    ShowStringMessage(kMessageUnreadable, Basement_Grid);
    return;
  }
  file->Close();
  // A file shorter than its header says would be read past its end.
  if (!file->Open(Basement_Grid, grid.ncols, grid.nrows)) {
    ShowBadGrid();
    return;
  }
  grid.file = file.release();

  auto* following = new List<FlowLineHalfNode>;
  auto* preceding = new List<FlowLineHalfNode>;
  const double followingLength = BuildFlowLineHalf(following, true);
  const double precedingLength = BuildFlowLineHalf(preceding, false);
  PostView(kWmOpenMagnetizationModel, new ModelWin(precedingLength, followingLength, preceding, following, grid));
}
