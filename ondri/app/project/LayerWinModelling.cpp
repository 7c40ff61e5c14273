// LayerWin: Tools > Forward Modelling, which checks and opens the basement
// grid and hands it with both flow-line halves to a new modelling window.
#include "kinematics/NumberFields.h"
#include "ondri/app/App.h"
#include "ondri/app/Client.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/GlobalParamsCheck.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/ProjectNames.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/FloatGridReader.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/ModelWin.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/MdiChild.h"

namespace {

constexpr int kMessageBadGrid = 711;
constexpr int kMessageUnreadable = 32551;

// The grid cannot be used; the fault of a header value that is no number below.
void ShowBadGrid(const std::string& fault = std::string()) {
  ui::Ui().Message(WithDetail(LoadStringUtf8(kMessageBadGrid), fault), LoadStringUtf8(kIdsProductName),
                   ui::Icon::None);
}

}  // namespace

void LayerWin::CmForwardModelling() {
  // A project file may hold values that the Global parameters dialog
  // refuses: they are refused here too, by the same field's message.
  if (const int32_t refusal = GlobalParamsRefusal(GlobalParameters)) {
    ui::Ui().Message(LoadStringUtf8(refusal), LoadStringUtf8(kIdsProductName), ui::Icon::None);
    return;
  }
  // A grid named relative to the start folder may lie beside the project
  // instead; one found nowhere says where it was looked for.
  std::string path;
  std::vector<std::string> tried;
  if (!FindProjectFile(Basement_Grid, &path, &tried)) {
    if (!IsAbsoluteName(Basement_Grid)) {
      ShowStringMessage(kMessageUnreadable, Basement_Grid, LookedForText(Basement_Grid, tried));
      return;
    }
    path = Basement_Grid;
  }
  LayerData::RasterHeader header;
  std::string fault;
  // An unreadable header has had its message; the grid's own follows.
  if (ReadRasterHeader(path, true, header, &fault) != HeaderRead::kRead) {
    ShowBadGrid(fault);
    return;
  }
  GridDescriptor grid;
  grid.xllcorner = header.xllcorner;
  grid.yllcorner = header.yllcorner;
  grid.ncols = header.ncols;
  grid.nrows = header.nrows;
  grid.cellsize = header.cellsize;
  grid.NODATA_value = header.nodata;

  auto file = std::make_unique<FloatGridReader>();
  if (!file->Open(path)) {
    ShowStringMessage(kMessageUnreadable, path);
    return;
  }
  file->Close();
  // A file shorter than its header says would be read past its end.
  if (!file->Open(path, grid.ncols, grid.nrows)) {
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
