#include "rudova/tools/ObjectProperties.h"

#include <QImage>

#include "platform/forms/Picture.h"
#include "platform/io/File.h"
#include "rudova/map/GridPicture.h"
#include "rudova/map/Icons.h"
#include "rudova/Mainform.h"

TObjectProperties::TObjectProperties(QWidget* owner) : QDialog(owner) {
  setObjectName("ObjectProperties");
  setWindowTitle("Object Properties");
  resize(561, 553);
  FldImage = new forms::Picture(this);
  FldImage->setObjectName("FldImage");

  Icon0 = HiddenSymbolPicture(this, "Icon0", 0);
  Icon1 = HiddenSymbolPicture(this, "Icon1", 1);
  Icon2 = HiddenSymbolPicture(this, "Icon2", 2);
  Icon3 = HiddenSymbolPicture(this, "Icon3", 3);
  Icon4 = HiddenSymbolPicture(this, "Icon4", 4);
  IconSym = HiddenSymbolPicture(this, "IconSym", 4);
}

TObjectProperties::~TObjectProperties() { FreeColorTable(&colorTable); }

QImage SpotStencil(int32_t shape) {
  const bool builtIn = shape >= 0 && shape < 4;
  if (ObjectProperties) {
    forms::Picture* icons[4] = {ObjectProperties->Icon0, ObjectProperties->Icon1, ObjectProperties->Icon2,
                                ObjectProperties->Icon3};
    forms::Picture* source = builtIn ? icons[shape] : ObjectProperties->IconSym;
    if (source) return source->Bitmap();
  }
  return SymbolBitmap(builtIn ? shape : 4);
}

void TObjectProperties::CopyDefaultColorTable() { CopyColorTable(DefaultColorTable, &colorTable); }

bool TObjectProperties::LoadColorTable(const std::string& path) {
  return LoadColorFile(path, &colorTable) == ColorFileResult::Ok;
}

bool TObjectProperties::LoadScalarField(const std::string& path) {
  GridHeader header;
  if (!ReadGridHeader(path, &header)) return false;
  io::File grid;
  if (!grid.OpenRead(path)) return false;
  if (!RenderScalarField(grid, header)) return false;
  grid.Close();
  if (CurrentElement) {
    CurrentElement->anchorLat = header.yllcorner + header.nrows * header.cellsize;
    CurrentElement->anchorLon = header.xllcorner;
    CurrentElement->width = static_cast<float>(header.ncols * header.cellsize);
    CurrentElement->height = static_cast<float>(header.nrows * header.cellsize);
  }
  return true;
}

bool TObjectProperties::RenderScalarField(io::File& grid, const GridHeader& header) {
  QImage bitmap;
  if (!RenderGrid(grid, header, colorTable, &bitmap)) return false;
  FldImage->SetBitmap(bitmap);
  return true;
}
