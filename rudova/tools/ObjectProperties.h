#pragma once
// TObjectProperties: the element properties form. Shown without being modal
// for the current element. It keeps a private colour table, a fresh copy of
// the default table at every showing, with which scalar-field grids are
// coloured into its field preview FldImage.
#include <QDialog>
#include <QImage>
#include <cstdint>
#include <string>

#include "rudova/core/ColorTable.h"
#include "rudova/core/ScalarField.h"

namespace forms {
class Picture;
}
namespace io {
class File;
}

class TObjectProperties : public QDialog {
  Q_OBJECT
 public:
  explicit TObjectProperties(QWidget* owner);
  ~TObjectProperties() override;

  // The private table becomes a deep copy of DefaultColorTable.
  void CopyDefaultColorTable();
  // Reads a colour file into the private table. False when it cannot be
  // opened (the table stays as it was) or is corrupt (the table is left empty).
  bool LoadColorTable(const std::string& path);
  // Reads the grid file (".flt") and its header, renders it with the private
  // table into FldImage and georeferences CurrentElement (north-west anchor,
  // extent in degrees). False on any failure, CurrentElement untouched.
  bool LoadScalarField(const std::string& path);
  // Renders the open grid into FldImage; false when the file is short or
  // memory runs out.
  bool RenderScalarField(io::File& grid, const GridHeader& header);

  forms::Picture* FldImage;
  // Hidden built-in pictures: the spot symbols of shapes 0 to 3, the default
  // icon, and IconSym, the icon chosen for an icon spot.
  forms::Picture *Icon0, *Icon1, *Icon2, *Icon3, *Icon4, *IconSym;
  ColorTable colorTable;  // the private table
};

// The stencil of a spot's symbol: the form's built-in picture of shapes 0 to
// 3, IconSym for any other shape; SymbolBitmap's own while the form is not
// there. Shares its pixels with the form's picture until it is changed.
QImage SpotStencil(int32_t shape);
