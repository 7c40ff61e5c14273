// LayerWin: Tools > Forward Modelling, which checks and opens the basement
// grid and hands it with both flow-line halves to a new modelling window.
#include "kinematics/NumberFields.h"
#include "ondri/app/App.h"
#include "ondri/app/Client.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/GlobalParamsCheck.h"
#include "ondri/data/ProcessData.h"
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
  LayerData::RasterHeader header;
  std::string fault;
  // An unreadable header has had its message; the grid's own follows.
  if (ReadRasterHeader(Basement_Grid, true, header, &fault) != HeaderRead::kRead) {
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
  PostViewOnHalves(kWmOpenMagnetizationModel, [&](FlowLineHalves& h) {
    grid.file = file.release();
    return new ModelWin(h.precedingLength, h.followingLength, h.TakePreceding(), h.TakeFollowing(), grid);
  });
}
