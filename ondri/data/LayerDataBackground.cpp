// LayerData: the georeferenced background picture.
#include "ondri/data/BitmapFile.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/StringTable.h"
#include "platform/io/Numbers.h"

bool LayerData::LoadBackgroundImage() {
  std::string headerPath = BackgroundImagePath;
  List<ConfigKey> keys;
  if (!ReadHdrFile(headerPath, keys)) {
    keys.Clear();
    return kBackgroundFailed;
  }
  const char* xll = FindConfigValue("xllcorner", keys);
  const char* yll = FindConfigValue("yllcorner", keys);
  const char* ncolsText = FindConfigValue("ncols", keys);
  const char* nrowsText = FindConfigValue("nrows", keys);
  const char* cellText = FindConfigValue("cellsize", keys);
  if (!xll || !yll || !ncolsText || !nrowsText || !cellText) {
    keys.Clear();
    return kBackgroundFailed;
  }
  const double xllcorner = io::AtoF(xll);
  const double yllcorner = io::AtoF(yll);
  const int32_t ncols = io::AtoI(ncolsText);
  const int32_t nrows = io::AtoI(nrowsText);
  const double cellsize = io::AtoF(cellText);
  keys.Clear();
  // A frame without extent would divide by zero below: a bad header.
  if (ncols <= 0 || nrows <= 0 || !(cellsize > 0)) return kBackgroundFailed;

  CellSize = cellsize;
  const double lonSpan = ncols * cellsize;
  const double latSpan = nrows * cellsize;
  XScale = ncols / lonSpan;  // pixels per degree: 1 / cellsize
  YScale = nrows / latSpan;
  YOffset = yllcorner * YScale;
  XllCorner = xllcorner;
  return CreateBackgroundBitmap();
}

bool LayerData::CreateBackgroundBitmap() {
  delete Background;
  Background = new (std::nothrow) BitmapFile(BackgroundImagePath);
  if (!Background || Background->status == BitmapFile::kFailed) {
    ShowBackground = 0;
    delete Background;
    Background = nullptr;
    ShowStringMessage(kIdsInsufficientMemory, "");
    return kBackgroundFailed;
  }
  return kBackgroundReady;
}
