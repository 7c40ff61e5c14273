// LayerWin: Tools > Forward Modelling, which checks and opens the basement
// grid and hands it with both flow-line halves to a new modelling window, and
// the opening of the basement grid that the grid command shares.
#include <memory>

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
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/MdiChild.h"

namespace {

// The grid cannot be used; what is wrong with its header or file below.
void ShowBadGrid(const std::string& fault = std::string()) {
  ui::Ui().Message(WithDetail(LoadStringUtf8(kIdsUnusableBasementGrid), fault), LoadStringUtf8(kIdsProductName),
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
      ShowStringMessage(kIdsCannotReadFile, Basement_Grid, LookedForText(Basement_Grid, tried));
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
  if (!OpenBasementGrid(path, header, *file)) return;

  PostViewOnHalves(kWmOpenMagnetizationModel, [&](FlowLineHalves& h) -> Window* {
    // A grid of depths (positive down) read as elevations would lay the
    // section upside down without a word: asked once for each grid.
    if (Basement_Grid != acceptedAboveSeaGrid_) {
      grid.file = file.get();
      if (ModelEngine::AboveSeaLevelAlong(grid, h.Preceding(), h.Following())) {
        if (ui::Ui().AskYesNo(LoadStringUtf8(kIdsBasementAboveSea), LoadStringUtf8(kIdsProductName),
                              ui::Icon::Warning) != ui::Answer::Yes)
          return nullptr;
        acceptedAboveSeaGrid_ = Basement_Grid;
      }
    }
    grid.file = file.release();
    return new ModelWin(h.precedingLength, h.followingLength, h.TakePreceding(), h.TakeFollowing(), grid);
  });
}

bool LayerWin::OpenBasementGrid(const std::string& path, const LayerData::RasterHeader& h, FloatGridReader& grid) {
  if (!grid.Open(path)) {
    ShowStringMessage(kIdsCannotReadFile, path);
    return false;
  }
  // A file shorter than its header says would be read past its end.
  const int64_t needed = int64_t(h.ncols) * h.nrows;
  if (grid.Cells() < needed) {
    const int64_t bytes = grid.Cells() * 4;
    grid.Close();
    ShowBadGrid(io::Format(LoadStringText(kIdsGridFileTooShort), path.c_str(), static_cast<long long>(bytes),
                           h.ncols, h.nrows, static_cast<long long>(needed * 4)));
    return false;
  }
  return true;
}
