/*
 * Shows the selected map element in a set of controls and writes it back on closing. setVisible
 * runs FormShow, which fills the controls with their signals blocked; closing by Done, the frame
 * or Escape reaches FormClose, which checks the numbers, stores the edits and emits
 * PropertiesCommitted. In between, ElementKindChange alters the element at once and may load a
 * grid, whose picture waits in FldImage until FormClose puts it on the map canvas. Target reads
 * the workspace, so that must be set before the first showing.
 */
#include "rudova/tools/ObjectProperties.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "platform/forms/ColorComboBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/PenTypeBox.h"
#include "platform/forms/Picture.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/core/FileFaults.h"
#include "rudova/map/GridPicture.h"

namespace {

constexpr const char* kNoImage = "Cannot find current icon image - Unable to proceed";
constexpr const char* kNoField = "Unable to load scalar field data - (too large data set?)";
// A code as forms::KeyCodeFromQt returns it; Qt's own Key_Delete has another value and must not be
// compared with it.
constexpr uint16_t kDeleteKey = 46;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// An identity edit's number, an empty edit being 0. A text that is no number
// gets a beep and its message, and the focus goes to it: false.
template <class T>
bool EditValue(QLineEdit* edit, bool (*convert)(std::string_view, T&), const char* message, T* value) {
  // Clearing a plate id or an age therefore stores 0; it does not bring the old number back.
  if (edit->text().isEmpty()) {
    *value = 0;
    return true;
  }
  if (convert(edit->text().toStdString(), *value)) return true;
  ui::Ui().BeepMessage(message);
  edit->setFocus();
  edit->selectAll();
  return false;
}

}  // namespace

TObjectProperties::TObjectProperties(QWidget* owner) : ElementForm(owner) {
  setObjectName("ObjectProperties");
  setWindowTitle("Object Properties");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(561, 553);
  setStyleSheet("TObjectProperties { background-color: beige; }");
  auto* layout = new QVBoxLayout(this);

  AddKindRow(layout, {"Spot", "Lineament", "Block", "Scalar Field"});
  AddSpotSymbol(layout);
  SymSize->setRange(0, kLargestSymbolSize);  // sizes read with a project are shown as they are
  AddPenArea(layout);

  auto* fieldRow = new QHBoxLayout;
  auto* frame = new QFrame(this);
  frame->setObjectName("FldRectangle");
  frame->setFrameShape(QFrame::Box);
  frame->setFixedSize(393, 106);
  FldRectangle = frame;
  FldImage = new forms::Picture(frame);
  FldImage->setObjectName("FldImage");
  FldImage->setGeometry(1, 1, 391, 104);
  fieldRow->addWidget(frame);
  SetColorTable = new QPushButton("Change Color Table...", this);
  SetColorTable->setObjectName("SetColorTable");
  fieldRow->addWidget(SetColorTable, 0, Qt::AlignTop);
  fieldRow->addStretch(1);
  layout->addLayout(fieldRow);
  AddLine(layout);
  AddIdentityEdits(layout);
  AddLine(layout);

  auto* doneRow = new QHBoxLayout;
  doneRow->addStretch(1);
  ObjectDone = new QPushButton("Done", this);
  ObjectDone->setObjectName("ObjectDone");
  doneRow->addWidget(ObjectDone);
  doneRow->addStretch(1);
  layout->addLayout(doneRow);

  // Connected after the controls are built: workspace_ is still null here, and a handler set off
  // by filling a control would use it through Target.
  BindElementHandlers();
  connect(ElementKind, &QComboBox::currentIndexChanged, this, [this] { ElementKindChange(); });
  connect(SetColorTable, &QPushButton::clicked, this, [this] { SetColorTableClick(); });
  connect(ObjectDone, &QPushButton::clicked, this, [this] { ObjectDoneClick(); });
  ObjectDone->installEventFilter(this);
}

// Done frees the table once the form has closed, but Escape and the frame leave it filled.
TObjectProperties::~TObjectProperties() { FreeColorTable(&colorTable); }

// Looked up at each call and not kept, since the selection may change or go while this modeless
// form is open. Null means that no element is current.
Element* TObjectProperties::Target() { return workspace_->CurrentElement(); }

// ---- showing and closing ------------------------------------------------------------

void TObjectProperties::setVisible(bool visible) {
  // The controls are filled just on the change from hidden to shown: a second show() of an open
  // form must not overwrite edits in progress.
  if (visible && !isVisible() && !FormShow()) return;
  ElementForm::setVisible(visible);
}

void TObjectProperties::reject() {
  // Escape closes the form like its frame does: the element is committed.
  close();
}

void TObjectProperties::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the form open and makes close() return false, which ObjectDoneClick
  // relies on.
  if (FormClose())
    event->accept();
  else
    event->ignore();
}

bool TObjectProperties::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ObjectDone && event->type() == QEvent::KeyPress) {
    const uint16_t key = forms::KeyCodeFromQt(static_cast<QKeyEvent*>(event)->key());
    if (key == kDeleteKey) {
      ObjectDoneKeyDown(key);
      return true;
    }
  }
  return ElementForm::eventFilter(watched, event);
}

bool TObjectProperties::FormShow() {
  CopyDefaultColorTable();
  FldImage->SetBitmap(QImage());
  const Element* e = Target();
  if (!e) return true;
  // Showing an element changes nothing of it: the change handlers stay quiet.
  const QSignalBlocker quietKind(ElementKind), quietSymbols(symbols_), quietSize(SymSize);
  const QSignalBlocker quietPen(PenSizeCtrl), quietType(PenType), quietPenColor(PenColorBox),
      quietFill(FillColorBox);

  ShowKind(e->kind);
  bool ownIcon = false;
  if (e->kind == kSpot) {
    QRadioButton* drawn[4] = {Circle, Square, Triangle, Rhombus};
    // Shapes 0 to 3 index the drawn symbols, and any other value means an icon: shape 2 checks
    // Triangle, shape 7 checks Icon. The range test also keeps the index inside the array.
    QRadioButton* shape = e->symbolShape >= 0 && e->symbolShape < 4 ? drawn[e->symbolShape] : Icon;
    shape->setChecked(true);
    if (shape == Icon) {
      if (!e->image) {
        ui::Ui().BeepMessage(kNoImage);
        return false;
      }
      IconSym->SetBitmap(e->image->Bitmap());
      ownIcon = true;
    }
    SymSize->setValue(e->symbolSize);
  }
  // Anything but an icon spot shows Icon4's picture here, so that the icon of an element shown
  // earlier does not linger.
  if (!ownIcon) IconSym->SetBitmap(Icon4->Bitmap());
  emit IconChanged(IconSym->Bitmap());
  PenSizeCtrl->setValue(e->penWidth);
  PenType->SetPenType(e->penType);
  PenColorBox->SetColor(e->penColor);
  FillColorBox->SetColor(e->fillColor);
  if (e->kind == kScalarField) {
    if (!e->image) {
      ui::Ui().BeepMessage(kNoImage);
      return false;
    }
    // FormClose builds the field's map picture from this preview, so it has to hold the present
    // picture even when no new grid is loaded.
    FldImage->SetBitmap(e->image->Bitmap());
  }

  PlateIdEdit1->setText(Text(io::Format("%d", e->plateId)));
  PlateIdEdit2->setText(Text(io::Format("%d", e->secondaryPlateId)));
  // Every digit an age has: a whole age reads as before ("4600"), and one of
  // 12.6 Ma is not shown, nor written back, as 13.
  shownAppearance_ = Text(io::FormatGeneral(e->appearanceTime));
  shownDisappearance_ = Text(io::FormatGeneral(e->disappearanceTime));
  AppTimeEdit->setText(shownAppearance_);
  DisappTimeEdit->setText(shownDisappearance_);
  PlateNameEdit->setText(Text(e->name));
  RefEdit->setText(Text(e->reference));
  return true;
}

bool TObjectProperties::FormClose() {
  Element* e = Target();
  // Every number is read before anything is written, so that a bad one leaves
  // the element as it was and in step with its twin.
  int32_t plate = 0, secondary = 0;
  double appears = 0, disappears = 0;
  if (e) {
    // Compared as text, so an age left alone keeps the element's exact number and is not parsed
    // back from the digits shown.
    const bool appearsTyped = AppTimeEdit->text() != shownAppearance_;
    const bool disappearsTyped = DisappTimeEdit->text() != shownDisappearance_;
    // The first bad edit ends the chain: with both plate ids bad, the message and the focus go to
    // PlateIdEdit1, and the second is reported at the next attempt.
    if (!EditValue(PlateIdEdit1, io::TryStrToInt, "Bad plate identifier value - Unable to proceed", &plate) ||
        !EditValue(PlateIdEdit2, io::TryStrToInt, "Bad secondary plate identifier value - Unable to proceed",
                   &secondary))
      return false;
    appears = e->appearanceTime;
    disappears = e->disappearanceTime;
    if (appearsTyped &&
        !EditValue(AppTimeEdit, io::TryStrToFloat, "Bad appearance time value - Unable to proceed", &appears))
      return false;
    if (disappearsTyped &&
        !EditValue(DisappTimeEdit, io::TryStrToFloat, "Bad disappearance time value - Unable to proceed",
                   &disappears))
      return false;
  }

  // From here on the close is no longer refused, so the symbol buttons can be reset for the next
  // showing.
  UncheckSymbols();
  EnableSymbols(true);
  if (!e) return true;
  ::ElementKind chosen;
  if (ChosenKind(&chosen) && chosen == kScalarField) {
    // The old picture is released before its pointer is overwritten; the new one is a child of the
    // canvas and takes over the preview's image.
    if (e->image) e->image->Release();
    e->image = new forms::Picture(canvas_);
    e->image->hide();
    e->image->SetBitmap(FldImage->Bitmap());
    FldImage->SetBitmap(QImage());
  }
  e->plateId = plate;
  e->secondaryPlateId = secondary;
  e->appearanceTime = appears;
  e->disappearanceTime = disappears;
  e->name = PlateNameEdit->text().toStdString();
  e->reference = RefEdit->text().toStdString();
  // Sent last: the listener commits the element and ends its selection, so the values must be in
  // place by then, and the element is not touched afterwards.
  emit PropertiesCommitted();
  return true;
}

// ---- handlers ---------------------------------------------------------------------------

void TObjectProperties::ElementKindChange() {
  Element* e = Target();
  if (!e) return;
  ::ElementKind kind;
  // Also ends a repeat call made when ShowKind puts the old kind back after the user said no: the
  // chosen kind then equals the element's.
  if (!ChosenKind(&kind) || kind == e->kind) return;
  // 999 marks an element without a position, being beyond any latitude. Such an element has no
  // placed data to lose, so its kind changes without a question.
  if (e->anchorLat != 999) {
    if (ui::Ui().AskYesNo("Current data will be destroyed - Are you sure?", "", ui::Icon::Information) !=
        ui::Answer::Yes) {
      ShowKind(e->kind);
      return;
    }
    FldImage->SetBitmap(QImage());
    e->anchorLat = e->anchorLon = 999;
    e->points.Clear();
    if (e->image) {
      e->image->Release();
      e->image = nullptr;
    }
  }
  // Stored before a grid is chosen. After a cancelled dialog or a failed load, the change back to
  // a spot runs this handler again; anchorLat is 999 by then, so the question is not asked a
  // second time.
  e->kind = kind;
  if (kind == kSpot) {
    Circle->setChecked(true);
  } else {
    UncheckSymbols();
  }
  EnableSymbols(kind == kSpot);
  if (kind != kScalarField) return;

  OpenFile.filter = "Floating Point Grids (*.flt)|*.flt";
  OpenFile.initialFolder = projectFolder_ ? projectFolder_() : std::string();
  OpenFile.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(OpenFile);
  if (!choice.accepted) {
    // The change back makes the element a spot.
    ShowKind(kSpot);
    return;
  }
  std::string bad;
  if (!LoadScalarField(choice.path, &bad)) {
    ui::Ui().BeepMessage(WithDetail(kNoField, bad));
    ShowKind(kSpot);
  }
}

void TObjectProperties::SetColorTableClick() {
  OpenFile.filter = "Color Palette (*.col)|*.col";
  OpenFile.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(OpenFile);
  if (!choice.accepted) return;
  // It colours the grids loaded from now on; nothing is redrawn.
  std::string bad;
  UnreadLines unread;
  if (!LoadColorTable(choice.path, &bad, &unread))
    ui::Ui().BeepMessage(WithDetail("Unable to load color table!", bad));
  else if (unread.count > 0)
    ui::Ui().BeepMessage(UnreadLinesText(unread, "read"));
}

void TObjectProperties::ObjectDoneClick() {
  // A close refused for a bad edit keeps the table for the form still open.
  if (close()) FreeColorTable(&colorTable);
}

// The removal is requested before the close. Once no element is current, FormClose skips the
// number checks and emits no PropertiesCommitted, so a half-typed age cannot hold the form open.
void TObjectProperties::ObjectDoneKeyDown(uint16_t key) {
  if (key != kDeleteKey) return;
  // As Remove Current: the element and its twin go, and the project is
  // marked, since no commit follows.
  if (Target()) emit RemoveRequested();
  // The listener may already have closed the form while handling the signal.
  if (isVisible()) close();
}

// ---- symbols, colour table and grids ------------------------------------------------

void TObjectProperties::CopyDefaultColorTable() { CopyColorTable(workspace_->DefaultColorTable, &colorTable); }

bool TObjectProperties::LoadColorTable(const std::string& path, std::string* error, UnreadLines* unread) {
  return LoadColorFile(path, &colorTable, error, unread) == ColorFileResult::Ok;
}

bool TObjectProperties::LoadScalarField(const std::string& path, std::string* error) {
  GridHeader header;
  if (!ReadGridHeader(path, &header, error)) return false;
  io::File grid;
  if (!grid.OpenRead(path)) return false;
  if (!RenderScalarField(grid, header)) return false;
  grid.Close();
  if (Element* e = Target()) {
    // The header gives the south-west corner and the element needs the north-west one, so the
    // grid's height is added to the latitude. With yllcorner 10, 40 rows, 60 columns and cellsize
    // 0.5, anchorLat becomes 30, height 20 and width 30. This comes after the rendering, so a
    // failed load leaves the element's place alone.
    e->anchorLat = header.yllcorner + header.nrows * header.cellsize;
    e->anchorLon = header.xllcorner;
    e->width = static_cast<float>(header.ncols * header.cellsize);
    e->height = static_cast<float>(header.nrows * header.cellsize);
  }
  return true;
}

bool TObjectProperties::RenderScalarField(io::File& grid, const GridHeader& header) {
  QImage bitmap;
  // Rendered into a local image, so a grid that fails leaves the preview as it was.
  if (!RenderGrid(grid, header, colorTable, &bitmap)) return false;
  FldImage->SetBitmap(bitmap);
  return true;
}
