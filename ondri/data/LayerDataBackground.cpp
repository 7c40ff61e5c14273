// LayerData: the georeferenced background picture.
#include "ondri/data/BitmapFile.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ProjectNames.h"
#include "ondri/data/StringTable.h"

bool LayerData::LoadBackgroundImage() {
  RasterHeader header;
  std::string fault, image;
  std::vector<std::string> tried;
  if (!FindProjectFile(BackgroundImagePath, &image, &tried)) {
    // A relative name found nowhere says where it was looked for; a full
    // path missing is told by its header's message.
    if (!IsAbsoluteName(BackgroundImagePath)) {
      ShowStringMessage(kIdsCannotReadFile, BackgroundImagePath, LookedForText(BackgroundImagePath, tried));
      return kBackgroundFailed;
    }
    image = BackgroundImagePath;
  }
  if (ReadRasterHeader(image, false, header, &fault) != HeaderRead::kRead) {
    // A missing key fails without a message; a value that is no number, or
    // a frame without extent, says which key.
    if (!fault.empty()) ShowStringMessage(kIdsBadHeader, "", fault);
    return kBackgroundFailed;
  }
  CellSize = header.cellsize;
  const double lonSpan = header.ncols * header.cellsize;
  const double latSpan = header.nrows * header.cellsize;
  XScale = header.ncols / lonSpan;  // pixels per degree: 1 / cellsize
  YScale = header.nrows / latSpan;
  YOffset = header.yllcorner * YScale;
  XllCorner = header.xllcorner;
  return CreateBackgroundBitmap();
}

bool LayerData::CreateBackgroundBitmap() {
  delete Background;
  Background = new (std::nothrow) BitmapFile(ProjectFilePath(BackgroundImagePath));
  if (!Background || Background->status == BitmapFile::kFailed) {
    ShowBackground = 0;
    delete Background;
    Background = nullptr;
    ShowStringMessage(kIdsInsufficientMemory, "");
    return kBackgroundFailed;
  }
  return kBackgroundReady;
}
