#pragma once
// ElementForm: what the forms that set the look and identity of elements
// share (the element properties form and the import parameters form): the
// kind box, the spot symbols with their previews and size, the pen and the
// colours, the plate-id, age, name and reference edits, the hidden built-in
// symbol pictures, and the handlers that write the symbol, pen and colour
// controls into the form's element the moment they change. Each form lays
// the groups out with the Add... builders and keeps its own handling of the
// kind and of the identity edits.
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <cstdint>

#include "platform/ui/Interaction.h"
#include "rudova/core/ElementKind.h"

class Element;
class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace forms {
class ColorComboBox;
class PenTypeBox;
class Picture;
}  // namespace forms

class ElementForm : public QDialog {
  Q_OBJECT
 public:
  // ---- handlers: each writes into Target(), when there is one.
  // A symbol button that becomes checked sets its shape (0 circle to 4 icon);
  // unchecking sets nothing.
  void SymbolChange(int32_t shape, bool checked);
  void SymSizeChange();
  void PenSizeCtrlChange();
  // Items 0 to 2 are pen types 0 to 2; any other is 3.
  void PenTypeChange();
  void PenColorBoxChange();
  void FillColorBoxChange();
  // The Icon button: a picture file chosen by the user goes into IconSym; the
  // element is not changed. A file the framework cannot decode gets its error
  // box and IconSym keeps its picture.
  void IconClick();

  QComboBox* ElementKind;
  QRadioButton *Circle, *Square, *Triangle, *Rhombus, *Icon;
  forms::Picture *CircleSym, *SquareSym, *TriangleSym, *RhombusSym, *IconSym;
  QSpinBox* SymSize;
  QSpinBox* PenSizeCtrl;
  forms::PenTypeBox* PenType;
  forms::ColorComboBox *PenColorBox, *FillColorBox;
  QLineEdit *PlateIdEdit1, *PlateIdEdit2, *AppTimeEdit, *DisappTimeEdit, *PlateNameEdit, *RefEdit;
  // Hidden built-in pictures: the symbols of shapes 0 to 3 and the default icon.
  forms::Picture *Icon0, *Icon1, *Icon2, *Icon3, *Icon4;
  ui::FileDialogRequest OpenFile;

 protected:
  explicit ElementForm(QWidget* owner);
  // The element the handlers write into; null when there is none.
  virtual Element* Target() = 0;

  // Builders, each adding its group to `layout`.
  void AddKindRow(QBoxLayout* layout, const QStringList& kinds);
  QGroupBox* AddSpotSymbol(QBoxLayout* layout);
  // Pen size, colours and pen type; the grid has room for more in column 4.
  QGridLayout* AddPenArea(QBoxLayout* layout);
  void AddIdentityEdits(QBoxLayout* layout);
  void AddLine(QBoxLayout* layout);
  // Binds the handlers above to their controls, once all are built.
  void BindElementHandlers();

  // The kind chosen in the kind box (its items are the kinds in order);
  // false while none is.
  bool ChosenKind(::ElementKind* kind) const;
  void ShowKind(::ElementKind kind);

  // Unchecks every symbol button (they are otherwise exclusive).
  void UncheckSymbols();
  void EnableSymbols(bool on);
  QButtonGroup* symbols_ = nullptr;

 signals:
  // IconSym shows another picture.
  void IconChanged(const QImage& icon);
};
