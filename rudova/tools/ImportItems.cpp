#include "rudova/tools/ImportItems.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <vector>

#include "platform/forms/ColorComboBox.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/PenTypeBox.h"
#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/core/LegacyMapFile.h"
#include "rudova/core/PointImport.h"
#include "rudova/map/Icons.h"

namespace {

constexpr const char* kImportFailed = "Error while importing external data - Unable to proceed";
constexpr const char* kSpotsNeedText = "Spot data must be stored in ASCII TXT files - Unable to proceed";
constexpr const char* kBrowseFilter = "ASCII file (*.txt)|*.txt|NOLT Legacy (*.mpf)|*.mpf|";
constexpr uint32_t kBlack = 0xFF000000u;

// An ASCII point list is named without an extension or with one starting
// ".txt" (".txt2" too), case-sensitive; anything else is a legacy map. Only
// the file name counts, so a dotted folder does not turn a point list into
// a legacy map.
bool IsAsciiName(const std::string& path) {
  const std::string ext = io::ExtensionPart(path);
  return ext.empty() || ext.compare(0, 4, ".txt") == 0;
}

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

QFrame* HorizontalLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// Appends copies of `points` to the element's list and anchors it at the
// first; false when memory runs out.
bool SetPoints(Element* e, const std::vector<GeoPoint>& points) {
  for (const GeoPoint& p : points)
    if (!AppendCopy(e->points, p)) return false;
  e->anchorLat = points.front().lat;
  e->anchorLon = points.front().lon;
  return true;
}

// Disposes of every displayed element from index `first` on: those of an
// import that have no present-day twin, so that the two lists stay parallel.
void DisposeFrom(int32_t first) {
  while (DisplayedElements.Count() > first) DisposeElement(DisplayedElements.RemoveAt(DisplayedElements.Count() - 1));
}

}  // namespace

TImportItems::TImportItems(QWidget* owner) : QDialog(owner) {
  setObjectName("ImportItems");
  setWindowTitle("Import Parameters");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(568, 567);
  setStyleSheet("TImportItems { background-color: beige; }");
  auto* layout = new QVBoxLayout(this);

  // The data file and its format.
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(new QLabel("Data File:", this));
  FileEdit = MakeEdit(this, "FileEdit", false);
  fileRow->addWidget(FileEdit, 1);
  Browse = new QPushButton("Browse...", this);
  Browse->setObjectName("Browse");
  fileRow->addWidget(Browse);
  layout->addLayout(fileRow);
  auto* format = new QGroupBox("ASCII Data Format:", this);
  auto* formatRow = new QHBoxLayout(format);
  LongitudeFirst = new QCheckBox("Longitude First", format);
  LongitudeFirst->setObjectName("LongitudeFirst");
  formatRow->addWidget(LongitudeFirst);
  format->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  layout->addWidget(format);

  // Kind and spot symbol.
  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(new QLabel("Kind of Tectonic Element:", this));
  ElementKind = new QComboBox(this);
  ElementKind->setObjectName("ElementKind");
  ElementKind->addItems({"Spot", "Lineament", "Block"});
  kindRow->addWidget(ElementKind, 1);
  layout->addLayout(kindRow);

  auto* spot = new QGroupBox("Spot Symbol:", this);
  spot->setObjectName("SpotSymbol");
  auto* spotGrid = new QGridLayout(spot);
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
    symbols_->addButton(buttons[k], k);
    spotGrid->addWidget(previews[k], 0, k, Qt::AlignCenter);
    spotGrid->addWidget(buttons[k], 1, k, Qt::AlignCenter);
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
  spotGrid->addLayout(sizeRow, 2, 0, 1, 5);
  layout->addWidget(spot);

  // Pen and colours.
  auto* pen = new QGridLayout;
  pen->addWidget(new QLabel("Pen Size:", this), 0, 0);
  PenSizeCtrl = new QSpinBox(this);
  PenSizeCtrl->setObjectName("PenSizeCtrl");
  PenSizeCtrl->setRange(1, 10);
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
  pen->addWidget(PenType, 0, 3, 3, 1);
  pen->setColumnStretch(1, 1);
  pen->setColumnStretch(3, 1);
  layout->addLayout(pen);
  layout->addWidget(HorizontalLine(this));

  // Identity of the imported elements.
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
  layout->addWidget(HorizontalLine(this));

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  ImportOK = new QPushButton("Import", this);
  ImportOK->setObjectName("ImportOK");
  ImportOK->setDefault(true);
  ImportCancel = new QPushButton("Cancel", this);
  ImportCancel->setObjectName("ImportCancel");
  buttonRow->addWidget(ImportOK);
  buttonRow->addWidget(ImportCancel);
  layout->addLayout(buttonRow);

  Icon0 = HiddenSymbolPicture(this, "Icon0", 0);
  Icon1 = HiddenSymbolPicture(this, "Icon1", 1);
  Icon2 = HiddenSymbolPicture(this, "Icon2", 2);
  Icon3 = HiddenSymbolPicture(this, "Icon3", 3);
  Icon4 = HiddenSymbolPicture(this, "Icon4", 4);

  connect(Browse, &QPushButton::clicked, this, [this] { BrowseClick(); });
  connect(ElementKind, &QComboBox::currentIndexChanged, this, [this] { ElementKindChange(); });
  connect(symbols_, &QButtonGroup::idToggled, this, [this](int id, bool checked) { SymbolChange(id, checked); });
  connect(Icon, &QRadioButton::clicked, this, [this] { IconClick(); });
  connect(SymSize, &QSpinBox::valueChanged, this, [this] { SymSizeChange(); });
  connect(PenSizeCtrl, &QSpinBox::valueChanged, this, [this] { PenSizeCtrlChange(); });
  connect(PenType, &QListWidget::currentRowChanged, this, [this] { PenTypeChange(); });
  PenColorBox->OnChange = [this] { PenColorBoxChange(); };
  FillColorBox->OnChange = [this] { FillColorBoxChange(); };
  connect(ImportOK, &QPushButton::clicked, this, [this] { ImportOKClick(); });
  connect(ImportCancel, &QPushButton::clicked, this, [this] { ImportCancelClick(); });

  FormShow();
}

TImportItems::~TImportItems() = default;

void TImportItems::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// ---- handlers ------------------------------------------------------------------

void TImportItems::FormShow() {
  Element& t = TemplateElement;
  t.kind = kSpot;
  t.symbolSize = 10;
  t.penWidth = 1;
  t.penType = 0;
  t.penColor = t.fillColor = kBlack;
  t.symbolShape = 0;
  t.width = t.height = 10.0f;
  t.anchorLat = t.anchorLon = 999;
  t.plateId = t.secondaryPlateId = 0;
  t.appearanceTime = 4600;
  t.disappearanceTime = 0;
  t.name.clear();
  t.reference.clear();

  ElementKind->setCurrentIndex(kSpot);
  Circle->setChecked(true);
  for (QAbstractButton* b : symbols_->buttons()) b->setEnabled(true);
  SymSize->setEnabled(true);
  SymSize->setValue(10);
  IconSym->SetBitmap(Icon4->Bitmap());

  PenSizeCtrl->setValue(1);
  PenType->setCurrentRow(t.penType);
  PenColorBox->SetColor(kBlack);
  FillColorBox->SetColor(kBlack);

  PlateIdEdit1->setText(QString::fromStdString(io::Format("%d", t.plateId)));
  PlateIdEdit2->setText(QString::fromStdString(io::Format("%d", t.secondaryPlateId)));
  AppTimeEdit->setText(QString::fromStdString(io::Format("%.0f", t.appearanceTime)));
  DisappTimeEdit->setText(QString::fromStdString(io::Format("%.0f", t.disappearanceTime)));
  PlateNameEdit->setText(QString::fromStdString(t.name));
  RefEdit->setText(QString::fromStdString(t.reference));

  LongitudeFirst->setChecked(false);
  FileEdit->clear();
}

void TImportItems::ElementKindChange() {
  const int32_t kind = ElementKind->currentIndex();
  if (kind == TemplateElement.kind) return;
  TemplateElement.kind = kind;
  const bool spot = kind == kSpot;
  if (spot)
    Circle->setChecked(true);
  else
    UncheckSymbols();
  for (QAbstractButton* b : symbols_->buttons()) b->setEnabled(spot);
  SymSize->setEnabled(spot);
}

void TImportItems::UncheckSymbols() {
  symbols_->setExclusive(false);
  for (QAbstractButton* b : symbols_->buttons()) b->setChecked(false);
  symbols_->setExclusive(true);
}

void TImportItems::SymbolChange(int32_t shape, bool checked) {
  if (checked) TemplateElement.symbolShape = shape;
}

void TImportItems::SymSizeChange() { TemplateElement.symbolSize = SymSize->value(); }

void TImportItems::PenSizeCtrlChange() { TemplateElement.penWidth = PenSizeCtrl->value(); }

void TImportItems::PenTypeChange() {
  TemplateElement.penType = PenType->PenType();
}

void TImportItems::PenColorBoxChange() { TemplateElement.penColor = PenColorBox->Color(); }

void TImportItems::FillColorBoxChange() { TemplateElement.fillColor = FillColorBox->Color(); }

void TImportItems::BrowseClick() {
  OpenFile.filter = kBrowseFilter;
  OpenFile.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(OpenFile);
  if (choice.accepted) FileEdit->setText(QString::fromStdString(choice.path));
}

void TImportItems::IconClick() {
  OpenFile.filter = forms::ImageFileFilter();
  OpenFile.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(OpenFile);
  if (!choice.accepted) return;
  std::string error;
  if (!IconSym->LoadFromFile(choice.path, &error)) ui::Ui().ErrorBox(error);
}

void TImportItems::ImportCancelClick() { reject(); }

void TImportItems::ReadIdentityEdits() {
  // As the properties form reads them: an empty edit is 0.
  auto integer = [](QLineEdit* e) { return e->text().isEmpty() ? 0 : io::StrToInt(e->text().toStdString()); };
  auto real = [](QLineEdit* e) { return e->text().isEmpty() ? 0.0 : io::StrToFloat(e->text().toStdString()); };
  const int32_t plate = integer(PlateIdEdit1);
  const int32_t secondary = integer(PlateIdEdit2);
  const double appears = real(AppTimeEdit);
  const double disappears = real(DisappTimeEdit);
  TemplateElement.plateId = plate;
  TemplateElement.secondaryPlateId = secondary;
  TemplateElement.appearanceTime = appears;
  TemplateElement.disappearanceTime = disappears;
  TemplateElement.name = PlateNameEdit->text().toStdString();
  TemplateElement.reference = RefEdit->text().toStdString();
}

void TImportItems::ImportOKClick() {
  const std::string path = FileEdit->text().toStdString();
  const bool ascii = IsAsciiName(path);
  if (!ascii && TemplateElement.kind == kSpot) {
    ui::Ui().BeepMessage(kSpotsNeedText);
    return;
  }
  try {
    ReadIdentityEdits();
  } catch (const io::ConvertError& e) {
    ui::Ui().ErrorBox(e.what());
    return;
  }

  bool ok = false;
  try {
    ok = ascii ? ImportAscii(path) : ImportLegacy(path);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (ok) {
    accept();
    return;
  }
  ui::Ui().BeepMessage(kImportFailed);
}

// ---- readers ---------------------------------------------------------------------

Element* TImportItems::NewFromTemplate() { return Element::Duplicate(&TemplateElement); }

bool TImportItems::AppendWithTwin(Element* element) {
  DisplayedElements.Append(element);
  if (DisplayedElements.status != ContainerStatus::Ok) {
    DisposeElement(element);
    return false;
  }
  // An icon spot's picture, like a drawn symbol, goes to the twin with it.
  if (element->kind == kSpot) MainWin->DrawElement(element, TMainWin::kCurrentMode);
  if (MainWin->AddPresentDayCopy(element)) return true;
  DisposeFrom(DisplayedElements.Count() - 1);
  return false;
}

bool TImportItems::ImportAscii(const std::string& path) {
  if (TemplateElement.kind == kSpot) return ImportAsciiSpots(path);
  std::vector<std::vector<GeoPoint>> segments;
  const bool read = ReadAsciiLineSegments(path, LongitudeFirst->isChecked(), segments);
  for (const std::vector<GeoPoint>& segment : segments) {
    Element* e = NewFromTemplate();
    if (!e) return false;
    if (!SetPoints(e, segment)) {
      DisposeElement(e);
      return false;
    }
    if (!AppendWithTwin(e)) return false;
  }
  return read;
}

bool TImportItems::ImportAsciiSpots(const std::string& path) {
  std::vector<GeoPoint> spots;
  if (!ReadAsciiSpots(path, LongitudeFirst->isChecked(), spots)) return false;
  for (const GeoPoint& at : spots) {
    Element* e = NewFromTemplate();
    if (!e) return false;
    e->anchorLat = at.lat;
    e->anchorLon = at.lon;
    // An icon spot shows the icon chosen in this form.
    if (e->symbolShape == 4) {
      e->image = new forms::Picture(MainWin->MapCanvas);
      e->image->hide();
      e->image->SetBitmap(IconSym->Bitmap());
    }
    if (!AppendWithTwin(e)) return false;
  }
  return true;
}

bool TImportItems::ImportLegacy(const std::string& path) {
  std::vector<std::vector<GeoPoint>> records;
  if (!ReadLegacyMap(path, records)) return false;
  const int32_t first = DisplayedElements.Count();
  for (const std::vector<GeoPoint>& points : records) {
    Element* e = NewFromTemplate();
    bool appended = false;
    if (e && SetPoints(e, points)) {
      DisplayedElements.Append(e);
      appended = DisplayedElements.status == ContainerStatus::Ok;
    }
    if (!appended) {
      DisposeElement(e);
      DisposeFrom(first);
      return false;
    }
  }
  ReadLegacyAttributes(path, first, static_cast<int32_t>(records.size()));

  // The twins are made once the attributes are in, so they carry them. One
  // that cannot be made ends the import: the elements before it stay, it and
  // those after it (which have no twin) go.
  int32_t k = 0;
  Node<Element>* n = DisplayedElements.head;
  for (; k < first; ++k) n = n->next;
  for (; n; n = n->next, ++k) {
    if (!MainWin->AddPresentDayCopy(n->data)) {
      DisposeFrom(k);
      return false;
    }
  }
  return true;
}

void TImportItems::ReadLegacyAttributes(const std::string& mapPath, int32_t first, int32_t count) {
  const std::vector<LegacyAttributes> records = ::ReadLegacyAttributes(mapPath, count);
  Node<Element>* n = DisplayedElements.head;
  for (int32_t k = 0; k < first && n; ++k) n = n->next;
  for (const LegacyAttributes& a : records) {
    if (!n) break;
    Element* e = n->data;
    e->plateId = a.plateId;
    e->secondaryPlateId = a.secondaryPlateId;
    e->appearanceTime = a.appearanceTime;
    e->disappearanceTime = a.disappearanceTime;
    e->name = a.name;
    e->reference = a.reference;
    n = n->next;
  }
}
