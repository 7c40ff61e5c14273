#pragma once
// TObjectProperties: the "Object Properties" form, shown without being modal
// for the current element (CurrentElement) while it stays selected on the
// map. The kind, symbol, pen and colour controls write into the element the
// moment they change; the plate-id, age, name and reference edits are written
// back when the form closes, and every way of closing it then signals
// PropertiesCommitted, on which the editor commits the element and ends its
// selection.
//
// A close is refused while a plate-id or age edit holds no number: the user
// is told which, and nothing of the element has changed. Ages are written
// back only when their edit was changed, so a showing never rounds them.
//
// The form keeps a private colour table, a fresh copy of the default table at
// every showing, with which scalar-field grids are coloured into its field
// preview FldImage.
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "rudova/MapWorkspace.h"
#include "rudova/core/ColorTable.h"
#include "rudova/core/ScalarField.h"
#include "rudova/tools/ElementForm.h"

class QPushButton;
namespace forms {
class Picture;
}
namespace io {
class File;
}

class TObjectProperties : public ElementForm {
  Q_OBJECT
 public:
  explicit TObjectProperties(QWidget* owner);
  ~TObjectProperties() override;

  // The private table becomes a deep copy of DefaultColorTable.
  void CopyDefaultColorTable();
  // Reads a colour file into the private table. False when it cannot be
  // opened (the table stays as it was) or is corrupt (the table is left
  // empty; *error, optional, names the line and the field). The lines of
  // text after the empty line that ended the entries go into *unread.
  bool LoadColorTable(const std::string& path, std::string* error = nullptr, UnreadLines* unread = nullptr);
  // Reads the grid file (".flt") and its header, renders it with the private
  // table into FldImage and georeferences CurrentElement (north-west anchor,
  // extent in degrees). False on any failure, CurrentElement untouched; a
  // header value that is no number is named in *error (optional).
  bool LoadScalarField(const std::string& path, std::string* error = nullptr);
  // Renders the open grid into FldImage; false when the file is short or
  // memory runs out.
  bool RenderScalarField(io::File& grid, const GridHeader& header);

  // ---- handlers
  // Fills the controls from CurrentElement (which must be set) without
  // changing it. False, after its message, for an icon spot or a scalar field
  // without its picture: the form is then not shown.
  bool FormShow();
  // A new kind for CurrentElement; a placed element loses its geometry, after
  // the user agrees.
  void ElementKindChange();
  void SetColorTableClick();
  void ObjectDoneClick();
  // The Delete key on the Done button removes the current element.
  void ObjectDoneKeyDown(uint16_t key);
  // Writes the edits back and commits CurrentElement; false, after its
  // message, when an edit holds no number (the form then stays open).
  bool FormClose();

  // The map canvas, which holds the pictures of the project's elements.
  void UseCanvas(QWidget* canvas) { canvas_ = canvas; }

  // The main window's workspace, whose current element and default colour table
  // the form works on; set once the program has made the window.
  void UseWorkspace(MapWorkspace* workspace) { workspace_ = workspace; }
  // Where the grid file's dialog starts: the open project's folder, as the
  // project room gives it; without it, the dialog's own choice.
  void UseProjectFolder(std::function<std::string()> folder) { projectFolder_ = std::move(folder); }

  QPushButton* SetColorTable;
  QWidget* FldRectangle;
  forms::Picture* FldImage;
  QPushButton* ObjectDone;
  ColorTable colorTable;  // the private table

 public:
  void setVisible(bool visible) override;
  void reject() override;

 signals:
  // The edits were taken into the current element: the editor commits it.
  void PropertiesCommitted();
  // Delete on Done: the current element goes as by Remove Current.
  void RemoveRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  Element* Target() override;

 private:
  MapWorkspace* workspace_ = nullptr;
  std::function<std::string()> projectFolder_;
  // The age texts as the showing put them, to tell whether the user changed them.
  QString shownAppearance_, shownDisappearance_;
  QWidget* canvas_ = nullptr;
};

