/*
 * Supplies the shared controls of the element forms and copies symbol, pen and colour changes
 * straight into the element returned by Target(). A derived form calls the Add builders in the
 * order it wants its groups laid out, then BindElementHandlers, after which any change of a bound
 * control, by the user or by code, runs its handler. The kind box and the identity edits are built
 * here but not bound, so the derived form has to read them itself. While Target() is null, the
 * handlers that write to the element do nothing.
 */
#include "rudova/tools/ElementForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include "platform/forms/ColorComboBox.h"
#include "platform/forms/PenTypeBox.h"
#include "platform/forms/Picture.h"
#include "rudova/Element.h"
#include "rudova/map/Icons.h"

namespace {

forms::Picture* MakePicture(QWidget* parent, const char* name, const QImage& bitmap, int side) {
  auto* picture = new forms::Picture(parent);
  picture->setObjectName(name);
  picture->SetBitmap(bitmap);
  picture->setFixedSize(side, side);
  return picture;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, bool centred) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (centred) edit->setAlignment(Qt::AlignCenter);
  return edit;
}

}  // namespace

// Only the hidden pictures and the file request are ready after this. The pointers to the visible
// controls have no initial value, so a derived constructor must run the builders before it uses
// any of them.
ElementForm::ElementForm(QWidget* owner) : QDialog(owner) {
  OpenFile.mustExist = true;
  Icon0 = HiddenSymbolPicture(this, "Icon0", 0);
  Icon1 = HiddenSymbolPicture(this, "Icon1", 1);
  Icon2 = HiddenSymbolPicture(this, "Icon2", 2);
  Icon3 = HiddenSymbolPicture(this, "Icon3", 3);
  Icon4 = HiddenSymbolPicture(this, "Icon4", 4);
}

// ---- building ---------------------------------------------------------------------

bool ElementForm::ChosenKind(::ElementKind* kind) const {
  // With nothing selected the index is -1, which is no kind number; the result is then false and
  // the caller must not use `kind`.
  return ElementKindFromNumber(ElementKind->currentIndex(), kind);
}

// The leading :: is needed because the combo box member has the same name as the enum type and
// hides it inside the class. Selecting another index emits currentIndexChanged, so a handler the
// derived form has connected runs from here too.
void ElementForm::ShowKind(::ElementKind kind) { ElementKind->setCurrentIndex(ElementKindNumber(kind)); }

void ElementForm::AddKindRow(QBoxLayout* layout, const QStringList& kinds) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Kind of Tectonic Element:", this));
  ElementKind = new QComboBox(this);
  ElementKind->setObjectName("ElementKind");
  // An item's position is taken as its kind number by ChosenKind and ShowKind, so the strings must
  // come in the order of those numbers.
  ElementKind->addItems(kinds);
  row->addWidget(ElementKind, 1);
  layout->addLayout(row);
}

QGroupBox* ElementForm::AddSpotSymbol(QBoxLayout* layout) {
  auto* spot = new QGroupBox("Spot Symbol:", this);
  spot->setObjectName("SpotSymbol");
  auto* grid = new QGridLayout(spot);
  CircleSym = MakePicture(spot, "CircleSym", SymbolPreviewBitmap(0), 20);
  SquareSym = MakePicture(spot, "SquareSym", SymbolPreviewBitmap(1), 20);
  TriangleSym = MakePicture(spot, "TriangleSym", SymbolPreviewBitmap(2), 20);
  RhombusSym = MakePicture(spot, "RhombusSym", SymbolPreviewBitmap(3), 20);
  IconSym = MakePicture(spot, "IconSym", SymbolBitmap(4), 21);
  symbols_ = new QButtonGroup(this);
  const char* names[5] = {"Circle", "Square", "Triangle", "Rhombus", "Icon"};
  forms::Picture* previews[5] = {CircleSym, SquareSym, TriangleSym, RhombusSym, IconSym};
  QRadioButton* buttons[5];
  for (int k = 0; k < 5; ++k) {
    buttons[k] = new QRadioButton(names[k], spot);
    buttons[k]->setObjectName(names[k]);
    // The button's id is its symbol shape number, which SymbolChange stores as it comes: checking
    // Triangle delivers id 2 and sets symbolShape to 2. Names, previews and ids therefore have to
    // stay in the same order.
    symbols_->addButton(buttons[k], k);
    grid->addWidget(previews[k], 0, k, Qt::AlignCenter);
    grid->addWidget(buttons[k], 1, k, Qt::AlignCenter);
  }
  Circle = buttons[0];
  Square = buttons[1];
  Triangle = buttons[2];
  Rhombus = buttons[3];
  Icon = buttons[4];
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(new QLabel("Symbol Size:", spot));
  SymSize = new QSpinBox(spot);
  SymSize->setObjectName("SymSize");
  SymSize->setRange(1, 100);
  SymSize->setValue(10);
  sizeRow->addWidget(SymSize);
  sizeRow->addStretch(1);
  grid->addLayout(sizeRow, 2, 0, 1, 5);
  layout->addWidget(spot);
  return spot;
}

QGridLayout* ElementForm::AddPenArea(QBoxLayout* layout) {
  auto* pen = new QGridLayout;
  pen->addWidget(new QLabel("Pen Size:", this), 0, 0);
  PenSizeCtrl = new QSpinBox(this);
  PenSizeCtrl->setObjectName("PenSizeCtrl");
  PenSizeCtrl->setRange(1, kWidestPen);
  PenSizeCtrl->setValue(1);
  pen->addWidget(PenSizeCtrl, 0, 1);
  pen->addWidget(new QLabel("Pen Color:", this), 1, 0);
  PenColorBox = new forms::ColorComboBox(this);
  PenColorBox->setObjectName("PenColorBox");
  pen->addWidget(PenColorBox, 1, 1);
  pen->addWidget(new QLabel("Fill Color:", this), 2, 0);
  FillColorBox = new forms::ColorComboBox(this);
  FillColorBox->setObjectName("FillColorBox");
  pen->addWidget(FillColorBox, 2, 1);
  pen->addWidget(new QLabel("Pen Type:", this), 0, 2);
  PenType = new forms::PenTypeBox(this);
  PenType->setObjectName("PenType");
  PenType->setFixedHeight(90);
  // The list spans the three rows of pen size, pen color and fill color, beside them in column 3.
  pen->addWidget(PenType, 0, 3, 3, 1);
  pen->setColumnStretch(1, 1);
  pen->setColumnStretch(3, 1);
  layout->addLayout(pen);
  return pen;
}

void ElementForm::AddIdentityEdits(QBoxLayout* layout) {
  auto* identity = new QGridLayout;
  PlateIdEdit1 = MakeEdit(this, "PlateIdEdit1", true);
  PlateIdEdit2 = MakeEdit(this, "PlateIdEdit2", true);
  AppTimeEdit = MakeEdit(this, "AppTimeEdit", true);
  DisappTimeEdit = MakeEdit(this, "DisappTimeEdit", true);
  PlateNameEdit = MakeEdit(this, "PlateNameEdit", false);
  RefEdit = MakeEdit(this, "RefEdit", false);
  identity->addWidget(new QLabel("Plate Identifier:", this), 0, 0);
  identity->addWidget(PlateIdEdit1, 0, 1);
  identity->addWidget(new QLabel("Secondary Plate Id:", this), 0, 2);
  identity->addWidget(PlateIdEdit2, 0, 3);
  identity->addWidget(new QLabel("Appearance Time:", this), 1, 0);
  identity->addWidget(AppTimeEdit, 1, 1);
  identity->addWidget(new QLabel("Disappearance Time:", this), 1, 2);
  identity->addWidget(DisappTimeEdit, 1, 3);
  identity->addWidget(new QLabel("Plate/Object Name:", this), 2, 0);
  identity->addWidget(PlateNameEdit, 2, 1, 1, 3);
  identity->addWidget(new QLabel("References:", this), 3, 0);
  identity->addWidget(RefEdit, 3, 1, 1, 3);
  layout->addLayout(identity);
}

void ElementForm::AddLine(QBoxLayout* layout) {
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
}

// Dereferences the symbol group, the size box and the pen controls, so AddSpotSymbol and
// AddPenArea must have run. Values the builders set earlier, such as symbol size 10, do not reach
// the element because nothing is connected yet.
void ElementForm::BindElementHandlers() {
  // Moving from Circle to Square toggles two buttons, so the handler runs twice; only the call
  // with `checked` true writes a shape.
  connect(symbols_, &QButtonGroup::idToggled, this, [this](int id, bool checked) { SymbolChange(id, checked); });
  // Bound to clicked, not toggled: checking the button from code opens no file dialog, while a
  // click on the button when it is already checked lets the user pick another picture.
  connect(Icon, &QRadioButton::clicked, this, [this] { IconClick(); });
  connect(SymSize, &QSpinBox::valueChanged, this, [this] { SymSizeChange(); });
  connect(PenSizeCtrl, &QSpinBox::valueChanged, this, [this] { PenSizeCtrlChange(); });
  connect(PenType, &QListWidget::currentRowChanged, this, [this] { PenTypeChange(); });
  PenColorBox->OnChange = [this] { PenColorBoxChange(); };
  FillColorBox->OnChange = [this] { FillColorBoxChange(); };
}

// ---- handlers ----------------------------------------------------------------------

void ElementForm::SymbolChange(int32_t shape, bool checked) {
  if (checked && Target()) Target()->symbolShape = shape;
}

void ElementForm::SymSizeChange() {
  if (Target()) Target()->symbolSize = SymSize->value();
}

void ElementForm::PenSizeCtrlChange() {
  if (Target()) Target()->penWidth = PenSizeCtrl->value();
}

void ElementForm::PenTypeChange() {
  if (Target()) Target()->penType = PenType->PenType();
}

void ElementForm::PenColorBoxChange() {
  if (Target()) Target()->penColor = PenColorBox->Color();
}

void ElementForm::FillColorBoxChange() {
  if (Target()) Target()->fillColor = FillColorBox->Color();
}

void ElementForm::IconClick() {
  OpenFile.filter = forms::ImageFileFilter();
  // The request is a member that derived forms use for their own dialogs too, so filter and file
  // name are set afresh before every use.
  OpenFile.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(OpenFile);
  // The click has already checked the button, so after a cancel the shape stays "icon" and IconSym
  // keeps the picture it had.
  if (!choice.accepted) return;
  std::string error;
  if (!IconSym->LoadFromFile(choice.path, &error)) {
    ui::Ui().ErrorBox(error);
    return;
  }
  // Sent only after a successful load, so a listener gets the new picture and is not told of a
  // cancelled or failed choice.
  emit IconChanged(IconSym->Bitmap());
}

void ElementForm::UncheckSymbols() {
  // An exclusive group does not let its checked button be unchecked, so the rule is lifted for the
  // loop and restored afterwards. The toggles this causes carry `checked` false, so the element
  // keeps its last symbolShape.
  symbols_->setExclusive(false);
  for (QAbstractButton* b : symbols_->buttons()) b->setChecked(false);
  symbols_->setExclusive(true);
}

void ElementForm::EnableSymbols(bool on) {
  for (QAbstractButton* b : symbols_->buttons()) b->setEnabled(on);
  SymSize->setEnabled(on);
}
