/*
 * Runs the list of map overlays: pictures, Euler-pole grids and velocity fields. An overlay is a
 * record in overlays and a line of OverlayBox at the same position, while its drawn elements lie
 * in the workspace's OverlayElements, tagged with the record's number; a change has to keep all
 * three in step. Grids are edited in a modal form, velocity fields in one that stays open beside
 * the map: busy is 1 meanwhile, Blocked turns away the buttons that change the list, and
 * VelocityFieldDone takes the result. The workspace and UseForms must be set before the buttons
 * are used.
 */
#include "rudova/tools/OverlayManager.h"

#include <QGridLayout>
#include <QImageReader>
#include <QPushButton>
#include <QVBoxLayout>
#include <new>
#include <stdexcept>

#include "kinematics/NumberFields.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/Picture.h"
#include "rudova/Element.h"
#include "rudova/core/OverlayNumbers.h"
#include "rudova/core/ScalarField.h"
#include "rudova/tools/EulerGridForm.h"
#include "rudova/tools/VelocityFieldForm.h"

namespace {

constexpr const char* kCriticalMemory = "Critical memory error - Unable to proceed";

void Dispose(Element* e) { DisposeElement(e); }

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setFixedSize(150, 30);
  return button;
}

// "Desc|*.a;*.b|": every picture type the image codecs can read.
std::string PictureFilter() {
  std::string patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns += (patterns.empty() ? "*." : ";*.") + format.toStdString();
  // With the formats bmp and png this gives "All pictures (*.bmp;*.png)|*.bmp;*.png|".
  return "All pictures (" + patterns + ")|" + patterns + "|";
}

}  // namespace

TOverlayManager::TOverlayManager(QWidget* owner) : QDialog(owner) {
  setObjectName("OverlayManager");
  setWindowTitle("Overlay Manager");
  setModal(false);
  resize(617, 447);
  setStyleSheet("TOverlayManager { background-color: rosybrown; }");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(5, 5, 5, 5);
  OverlayBox = new forms::CheckListBox(this);
  OverlayBox->setObjectName("OverlayBox");
  layout->addWidget(OverlayBox, 1);
  auto* buttons = new QGridLayout;
  buttons->setHorizontalSpacing(2);
  AddImageButton = MakeButton(this, "AddImageButton", "Add Image...");
  AddEulerButton = MakeButton(this, "AddEulerButton", "Add Euler Grid...");
  AddVelButton = MakeButton(this, "AddVelButton", "Add Velocity Field...");
  CloseButton = MakeButton(this, "CloseButton", "Close");
  EditButton = MakeButton(this, "EditButton", "Edit Selection...");
  RemoveButton = MakeButton(this, "RemoveButton", "Remove Selection");
  MoveUpButton = MakeButton(this, "MoveUpButton", "Move Up");
  MoveDownButton = MakeButton(this, "MoveDownButton", "Move Down");
  int column = 0;
  for (QPushButton* b : {AddImageButton, AddEulerButton, AddVelButton, CloseButton}) buttons->addWidget(b, 0, column++);
  column = 0;
  for (QPushButton* b : {EditButton, RemoveButton, MoveUpButton, MoveDownButton}) buttons->addWidget(b, 1, column++);
  layout->addLayout(buttons);

  auto bind = [this](QPushButton* button, void (TOverlayManager::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  bind(AddImageButton, &TOverlayManager::AddImageButtonClick);
  bind(AddEulerButton, &TOverlayManager::AddEulerButtonClick);
  bind(AddVelButton, &TOverlayManager::AddVelButtonClick);
  bind(CloseButton, &TOverlayManager::CloseButtonClick);
  bind(EditButton, &TOverlayManager::EditButtonClick);
  bind(RemoveButton, &TOverlayManager::RemoveButtonClick);
  bind(MoveUpButton, &TOverlayManager::MoveUpButtonClick);
  bind(MoveDownButton, &TOverlayManager::MoveDownButtonClick);
  OverlayBox->OnChangeCheck = [this](int line) { OverlayBoxChangeCheck(line); };
}

TOverlayManager::~TOverlayManager() { FormDestroy(); }

void TOverlayManager::UseForms(TEulerGridForm* grids, TVelocityFieldForm* fields) {
  gridForm_ = grids;
  fieldForm_ = fields;
}

// Drops the records alone; the elements they stand for stay in the workspace's list.
void TOverlayManager::FormDestroy() { overlays.Clear(); }

// ---- bookkeeping -------------------------------------------------------------------

bool TOverlayManager::Blocked() {
  // busy is 1 from the opening of the velocity field form until its result is taken. The form
  // holds an overlay number meanwhile, so the list must not change under it.
  if (busy != 1) return false;
  ui::Ui().Beep();
  return true;
}

int TOverlayManager::LineOfNumber(int32_t n) const {
  int line = 0;
  for (const Node<OverlayData>* node = overlays.head; node; node = node->next, ++line)
    if (node->tag == n) return line;
  return -1;
}

// Passes the line's check mark on to the elements tagged with its record's number. The visible
// flag and the picture are set together, because a picture is a widget with a visibility of its
// own. A line past the end changes nothing.
void TOverlayManager::ApplyCheckMark(int line) {
  const Node<OverlayData>* record = overlays.head;
  for (int i = 0; record && i < line; ++i) record = record->next;
  if (!record) return;
  const bool shown = OverlayBox->Checked(line);
  for (Node<Element>* n = workspace_->OverlayElements.head; n; n = n->next) {
    if (n->tag != record->tag || !n->data) continue;
    n->data->visible = shown ? 1 : 0;
    if (n->data->image) n->data->image->setVisible(shown);
  }
}

// raise() puts a widget above its siblings, so raising in list order leaves the last element's
// picture on top. Reordering the list does not by itself move the widgets.
void TOverlayManager::Restack() {
  for (Node<Element>* n = workspace_->OverlayElements.head; n; n = n->next)
    if (n->data && n->data->image) n->data->image->raise();
}

// For elements made under a number whose record was not added: no line exists through which the
// user could remove them.
void TOverlayManager::DropOrphans(int32_t number) { DisposeTagged(workspace_->OverlayElements, number, Dispose); }

void TOverlayManager::RemoveLine(int line) {
  OverlayBox->RemoveLine(line);
  const int count = OverlayBox->count();
  OverlayBox->Select(line < count ? line : count - 1);
  RemoveOverlay(overlays, overlayCount, workspace_->OverlayElements, line, Dispose);
  emit MapChanged();
}

// The field form is closed first, so that a result it hands over on closing is dealt with while
// the lists still exist; busy is then cleared in any case. The leading :: below calls the free
// function and not this method again.
void TOverlayManager::RemoveAllOverlays() {
  if (fieldForm_ && fieldForm_->isVisible()) fieldForm_->close();
  busy = 0;
  ::RemoveAllOverlays(overlays, overlayCount, workspace_->OverlayElements, Dispose);
  OverlayBox->clear();
}

// ---- pictures ------------------------------------------------------------------------

bool TOverlayManager::AddImageOverlay(const std::string& path, std::string* error) {
  // A value that is no number, or no place on the Earth, leaves the picture
  // without a place.
  GridHeader h;
  if (!ReadHeaderKeys(path, false, &h, error)) return false;
  const double xll = h.xllcorner, yll = h.yllcorner, cellsize = h.cellsize;
  const int32_t ncols = h.ncols, nrows = h.nrows;

  QImageReader reader(QString::fromStdString(path));
  QImage bitmap = reader.read();
  // A picture that cannot be decoded leaves by an exception with the reader's message, before
  // anything is made that would need undoing.
  if (bitmap.isNull()) throw std::runtime_error(reader.errorString().toStdString());

  auto* element = new (std::nothrow) Element;
  if (!element) return false;
  element->kind = kScalarField;
  // The header places the lower left corner, while the element is anchored at its upper left: with
  // yll -10 and 200 rows of 0.1 degrees, anchorLat is 10.
  element->anchorLat = nrows * cellsize + yll;
  element->anchorLon = xll;
  element->width = static_cast<float>(ncols * cellsize);
  element->height = static_cast<float>(nrows * cellsize);
  element->image = new (std::nothrow) forms::Picture(parentWidget());
  if (!element->image) {
    DisposeElement(element);
    return false;
  }
  element->image->hide();
  element->image->SetBitmap(bitmap);
  if (element->image->Bitmap().isNull()) {
    DisposeElement(element);
    return false;
  }
  OverlayData* record = NewImageOverlay();
  workspace_->OverlayElements.Append(element, 0);
  if (!record || workspace_->OverlayElements.status != 0) {
    // An element that did get into the list is taken out before it is disposed of, or the list
    // would keep a dangling pointer. Deleting a null record does nothing.
    if (workspace_->OverlayElements.status == 0)
      workspace_->OverlayElements.RemoveAt(workspace_->OverlayElements.Count() - 1);
    DisposeElement(element);
    delete record;
    return false;
  }
  // The element gets the number the new record is about to take, which is how check marks and
  // removal find it.
  workspace_->OverlayElements.SetTag(overlayCount);
  if (!AppendOverlay(overlays, overlayCount, record)) {
    DisposeElement(workspace_->OverlayElements.RemoveAt(workspace_->OverlayElements.Count() - 1));
    delete record;
    return false;
  }
  // The last two numbers are the south and east edges, the first two being the north and west
  // ones. The line goes to the end, as the record did.
  OverlayBox->AddLine(ImageLineText(element->anchorLat, element->anchorLon, yll, ncols * cellsize + xll, path), true);
  return true;
}

void TOverlayManager::AddImageButtonClick() {
  if (Blocked()) return;
  OpenFile.filter = PictureFilter();
  OpenFile.filterIndex = 1;
  OpenFile.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(OpenFile);
  if (!choice.accepted) return;
  std::string bad;
  if (!AddImageOverlay(choice.path, &bad)) {
    ui::Ui().BeepMessage(WithDetail("Unable to load selected image file", bad));
    return;
  }
  emit MapChanged();
}

// ---- Euler-pole grids ---------------------------------------------------------------

void TOverlayManager::AddEulerButtonClick() {
  if (Blocked()) return;
  OverlayData* record = NewEulerGridOverlay(OvEulerGrid());
  if (!record) {
    ui::Ui().BeepMessage(kCriticalMemory);
    return;
  }
  // The form makes its grid lines under this number while it is open, before the record joins the
  // list, so a cancel or a failure has to drop them by the same number.
  gridForm_->SetGridId(overlayCount);
  gridForm_->SetReplaceMode(0);
  gridForm_->Grid = *record->EulerGrid();
  gridForm_->exec();
  if (!gridForm_->IsAccepted()) {
    delete record;
    // Lines finished before the generation ran out of memory.
    DropOrphans(overlayCount);
    emit MapChanged();
    return;
  }
  *record->EulerGrid() = gridForm_->Grid;
  // Kept because AppendOverlay takes the counter by reference, and the clean-up needs the number
  // the lines were made with.
  const int32_t number = overlayCount;
  if (!AppendOverlay(overlays, overlayCount, record)) {
    delete record;
    DropOrphans(number);
    ui::Ui().BeepMessage(kCriticalMemory);
    emit MapChanged();
    return;
  }
  OverlayBox->AddLine(EulerGridLineText(gridForm_->Grid), true);
  emit MapChanged();
}

// ---- velocity fields ----------------------------------------------------------------

void TOverlayManager::AddVelButtonClick() {
  if (Blocked()) return;
  // show() returns at once, unlike the grid form's exec(), so busy guards the list until
  // VelocityFieldDone is called.
  busy = 1;
  fieldForm_->SetOverlayNumber(overlayCount);
  fieldForm_->SetEditMode(0);
  fieldForm_->show();
}

void TOverlayManager::VelocityFieldDone(int8_t editMode) {
  // A call that comes when no field is being added or edited is ignored.
  if (busy != 1) return;
  busy = 0;
  const int32_t number = fieldForm_->overlayNumber;
  const bool hasLocations = fieldForm_->HasLocations();
  if (editMode == 1) {
    const int line = LineOfNumber(number);
    if (line < 0) return;
    if (!hasLocations) {
      RemoveLine(line);  // its arrows are gone already
      return;
    }
    OverlayData* record = overlays.GetAt(line);
    fieldForm_->GetFieldParams(record->VelocityField());
    OverlayBox->SetLineText(line, VelocityFieldLineText(*record->VelocityField()));
    // Arrows placed while editing follow the line's check mark too.
    ApplyCheckMark(line);
    emit MapChanged();
    return;
  }
  // A new field without locations gets neither a record nor a line.
  if (!hasLocations) return;
  OvVelFld field;
  fieldForm_->GetFieldParams(&field);
  OverlayData* record = NewVelocityFieldOverlay(field);
  if (!record || !AppendOverlay(overlays, overlayCount, record)) {
    delete record;
    // The arrows would stay under a number no line has, and the next new
    // overlay would take them over.
    DropOrphans(number);
    ui::Ui().BeepMessage(kCriticalMemory);
    emit MapChanged();
    return;
  }
  OverlayBox->AddLine(VelocityFieldLineText(field), true);
}

// ---- the selected line -----------------------------------------------------------------

void TOverlayManager::EditButtonClick() {
  if (Blocked()) return;
  const int line = OverlayBox->Selected();
  OverlayData* record = line >= 0 ? overlays.GetAt(line) : nullptr;
  // A picture has no settings to edit, so it is refused with a beep, just as a missing selection
  // is.
  if (!record || record->kind == kImageOverlay) {
    ui::Ui().Beep();
    return;
  }
  const int32_t number = overlays.Seek(line)->tag;
  // EulerGrid() is null for a velocity field, which goes on to the modeless form below. The grid
  // form works on a copy, so a cancel leaves the record's grid as it was.
  if (OvEulerGrid* grid = record->EulerGrid()) {
    gridForm_->SetGridId(number);
    gridForm_->SetReplaceMode(1);
    gridForm_->Grid = *grid;
    gridForm_->exec();
    if (!gridForm_->IsAccepted()) return;
    *grid = gridForm_->Grid;
    OverlayBox->SetLineText(line, EulerGridLineText(*grid));
    // The new lines of a hidden grid stay hidden.
    ApplyCheckMark(line);
    emit MapChanged();
    return;
  }
  // The edited settings reach the record later, when VelocityFieldDone is called with edit mode 1.
  busy = 1;
  fieldForm_->SetOverlayNumber(number);
  fieldForm_->SetEditMode(1);
  fieldForm_->SetFieldParams(record->VelocityField());
  fieldForm_->show();
}

void TOverlayManager::RemoveButtonClick() {
  if (Blocked()) return;
  if (OverlayBox->count() == 0) {
    ui::Ui().Beep();
    return;
  }
  const int line = OverlayBox->Selected();
  if (line < 0) return;
  RemoveLine(line);
}

void TOverlayManager::MoveUpButtonClick() { MoveSelection(-1); }

void TOverlayManager::MoveDownButtonClick() { MoveSelection(+1); }

void TOverlayManager::MoveSelection(int step) {
  if (Blocked()) return;
  if (OverlayBox->count() == 0) {
    ui::Ui().Beep();
    return;
  }
  const int line = OverlayBox->Selected();
  const int to = line + step;
  // The test of line itself is needed: with nothing selected, line is -1, and Move Down would give
  // a valid-looking target of 0.
  if (line < 0 || to < 0 || to >= OverlayBox->count()) return;
  OverlayBox->MoveLine(line, to);
  OverlayBox->Select(to);
  // Both calls take the old position, since the records have not moved yet although the box line
  // has.
  if (step < 0)
    MoveOverlayUp(overlays, workspace_->OverlayElements, line);
  else
    MoveOverlayDown(overlays, workspace_->OverlayElements, line);
  Restack();
  emit MapChanged();
}

void TOverlayManager::OverlayBoxChangeCheck(int line) {
  ApplyCheckMark(line);
  emit MapChanged();
}

void TOverlayManager::CloseButtonClick() {
  // The modeless field form would otherwise stay open without its manager. Hiding keeps the list
  // for the next showing.
  if (fieldForm_ && fieldForm_->isVisible()) fieldForm_->close();
  hide();
}
