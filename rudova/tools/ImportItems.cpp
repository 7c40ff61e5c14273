/*
 * Imports points or lines from a file as new map elements that share the look and identity set in
 * the form. The controls feed TemplateElement; on Import the identity edits are read into it, the
 * file is parsed in full, and a duplicate of the template is made for each spot, segment or legacy
 * record. New elements go to the end of DisplayedElements and need a present-day twin made by the
 * callback from UseMap; one that gets no twin is removed, which keeps the two lists parallel.
 * UseMap must therefore have been called, and the workspace set, before an import. Failures leave
 * the form open with a message, and success closes it.
 */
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
#include <utility>
#include <vector>

#include "kinematics/NumberFields.h"
#include "platform/forms/ColorComboBox.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/PenTypeBox.h"
#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "rudova/core/FileFaults.h"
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

// Appends copies of `points` to the element's list and anchors it at the
// first; false when memory runs out.
bool SetPoints(Element* e, const std::vector<GeoPoint>& points) {
  // `points` must not be empty, since the anchor is taken from its first entry. On false the
  // element may hold only part of the points, and the callers dispose of it.
  if (!AppendPoints(e, points)) return false;
  e->anchorLat = points.front().lat;
  e->anchorLon = points.front().lon;
  return true;
}

// Disposes of every displayed element from index `first` on: those of an
// import that have no present-day twin, so that the two lists stay parallel.
void DisposeFrom(XList<Element>& displayed, int32_t first) {
  while (displayed.Count() > first) DisposeElement(displayed.RemoveAt(displayed.Count() - 1));
}

}  // namespace

TImportItems::TImportItems(QWidget* owner) : ElementForm(owner) {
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
  FileEdit = new QLineEdit(this);
  FileEdit->setObjectName("FileEdit");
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

  AddKindRow(layout, {"Spot", "Lineament", "Block"});
  AddSpotSymbol(layout);
  AddPenArea(layout);
  AddLine(layout);
  AddIdentityEdits(layout);
  AddLine(layout);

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

  BindElementHandlers();
  connect(Browse, &QPushButton::clicked, this, [this] { BrowseClick(); });
  // Connected after AddKindRow has filled the box, so the selection made by adding the first item
  // does not run the handler while other controls are still missing.
  connect(ElementKind, &QComboBox::currentIndexChanged, this, [this] { ElementKindChange(); });
  connect(ImportOK, &QPushButton::clicked, this, [this] { ImportOKClick(); });
  connect(ImportCancel, &QPushButton::clicked, this, [this] { ImportCancelClick(); });

  // Gives the template and the controls defined values before the form is first shown. The
  // handlers are bound by now, so this also runs them, as every later call does.
  FormShow();
}

TImportItems::~TImportItems() = default;

// The canvas becomes the parent of the pictures of imported icon spots. An empty `drawSpot` is
// simply skipped, but an empty `addPresentDayCopy` counts as a failed twin, so no element could be
// imported.
void TImportItems::UseMap(QWidget* canvas, std::function<bool(Element*)> addPresentDayCopy,
                          std::function<void(Element*)> drawSpot) {
  canvas_ = canvas;
  addPresentDayCopy_ = std::move(addPresentDayCopy);
  drawSpot_ = std::move(drawSpot);
}

void TImportItems::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// ---- handlers ------------------------------------------------------------------

void TImportItems::FormShow() {
  // The template is reset before the controls, because setting a control runs its handler; the
  // handlers then find or write the same values.
  Element& t = TemplateElement;
  t.kind = kSpot;
  t.symbolSize = 10;
  t.penWidth = 1;
  t.penType = 0;
  t.penColor = t.fillColor = kBlack;
  t.symbolShape = 0;
  t.width = t.height = 10.0f;
  // These anchors are only placeholders: the import gives each element the position of its spot or
  // of the first point of its line.
  t.anchorLat = t.anchorLon = 999;
  t.plateId = t.secondaryPlateId = 0;
  t.appearanceTime = 4600;
  t.disappearanceTime = 0;
  t.name.clear();
  t.reference.clear();

  // After a showing that ended on Lineament this changes the index and calls ElementKindChange,
  // which returns at once because the template's kind is already kSpot. That is why Circle is
  // checked and the symbols are enabled explicitly below.
  ShowKind(kSpot);
  Circle->setChecked(true);
  EnableSymbols(true);
  SymSize->setValue(10);
  // Brings back the built-in icon, so a picture chosen in an earlier showing is not carried over.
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
  ::ElementKind kind;
  // Leaves the symbols alone when no kind is selected or the kind is the same, so a symbol the
  // user has picked is not reset to Circle.
  if (!ChosenKind(&kind) || kind == TemplateElement.kind) return;
  TemplateElement.kind = kind;
  const bool spot = kind == kSpot;
  // Going from Spot to Block and back ends with Circle, whichever symbol was chosen before: the
  // other kinds have no checked symbol, and the earlier choice is not remembered.
  if (spot)
    Circle->setChecked(true);
  else
    UncheckSymbols();
  EnableSymbols(spot);
}

void TImportItems::BrowseClick() {
  // The same request serves the icon dialog of the base form, which leaves its image filter in it,
  // so the filter is set on every click.
  OpenFile.filter = kBrowseFilter;
  OpenFile.fileName.clear();
  const ui::FileChoice choice = ui::Ui().OpenFile(OpenFile);
  if (choice.accepted) FileEdit->setText(QString::fromStdString(choice.path));
}

void TImportItems::ImportCancelClick() { reject(); }

void TImportItems::ReadIdentityEdits() {
  // As the properties form reads them: an empty edit is 0.
  auto integer = [](QLineEdit* e) { return e->text().isEmpty() ? 0 : io::StrToInt(e->text().toStdString()); };
  auto real = [](QLineEdit* e) { return e->text().isEmpty() ? 0.0 : io::StrToFloat(e->text().toStdString()); };
  // All four numbers are converted before the first is stored. A ConvertError from the last edit
  // thus leaves the template's identity as it was, not half replaced.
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
  if (path.empty()) {
    ui::Ui().BeepMessage(WithDetail(kImportFailed, "The Data File box is empty"));
    return;
  }
  // The format is decided by the name alone; the content is not looked at before the matching
  // reader runs.
  const bool ascii = IsAsciiName(path);
  // Must come before ImportLegacy, which turns each record into an element with a list of points
  // and has no branch for spots.
  if (!ascii && TemplateElement.kind == kSpot) {
    ui::Ui().BeepMessage(kSpotsNeedText);
    return;
  }
  try {
    // A number that cannot be converted stops here with its own error box, before the file is
    // opened or any element made.
    ReadIdentityEdits();
  } catch (const io::ConvertError& e) {
    ui::Ui().ErrorBox(e.what());
    return;
  }

  bool ok = false;
  // Both are cleared so that a second attempt does not report the reason or the unread lines of
  // the first.
  failure_.clear();
  unread_ = UnreadLines();
  try {
    ok = ascii ? ImportAscii(path) : ImportLegacy(path);
  } catch (const std::bad_alloc&) {
    // Running out of memory is handled like any other failed import; without a recorded reason,
    // failure_ stays empty.
    ok = false;
  }
  if (ok) {
    accept();
    // A file may carry notes after its data; data left there by mistake
    // must not go unnoticed.
    if (unread_.count > 0) ui::Ui().BeepMessage(UnreadLinesText(unread_, "imported"));
    return;
  }
  // Why the file was refused (the file and the system's reason, or the line
  // and the rule it breaks), below the message.
  ui::Ui().BeepMessage(WithDetail(kImportFailed, failure_));
}

// ---- readers ---------------------------------------------------------------------

Element* TImportItems::NewFromTemplate() { return Element::Duplicate(&TemplateElement, parentWidget()); }

bool TImportItems::AddPresentDayCopy(Element* element) {
  return addPresentDayCopy_ && addPresentDayCopy_(element);
}

// Takes over the element: on false it has already been disposed of, so the caller must not use it
// or dispose of it again.
bool TImportItems::AppendWithTwin(Element* element) {
  workspace_->DisplayedElements.Append(element);
  if (workspace_->DisplayedElements.status != ContainerStatus::Ok) {
    DisposeElement(element);
    return false;
  }
  // An icon spot's picture, like a drawn symbol, goes to the twin with it.
  if (element->kind == kSpot && drawSpot_) drawSpot_(element);
  if (AddPresentDayCopy(element)) return true;
  // Cuts off just the element appended above: with 8 elements in the list, `first` is 7 and only
  // index 7 goes.
  DisposeFrom(workspace_->DisplayedElements, workspace_->DisplayedElements.Count() - 1);
  return false;
}

bool TImportItems::ImportAscii(const std::string& path) {
  if (TemplateElement.kind == kSpot) return ImportAsciiSpots(path);
  std::vector<std::vector<GeoPoint>> segments;
  // A file refused adds nothing: an Import tried again after it adds each
  // segment once.
  if (!ReadAsciiLineSegments(path, LongitudeFirst->isChecked(), segments, &failure_, &unread_)) return false;
  for (const std::vector<GeoPoint>& segment : segments) {
    Element* e = NewFromTemplate();
    // Segments added before a failure here stay, since AppendWithTwin has already given each its
    // twin.
    if (!e) return false;
    if (!SetPoints(e, segment)) {
      // The element is in no list yet, so nothing else would free it.
      DisposeElement(e);
      return false;
    }
    if (!AppendWithTwin(e)) return false;
  }
  return true;
}

bool TImportItems::ImportAsciiSpots(const std::string& path) {
  std::vector<GeoPoint> spots;
  if (!ReadAsciiSpots(path, LongitudeFirst->isChecked(), spots, &failure_, &unread_)) return false;
  for (const GeoPoint& at : spots) {
    Element* e = NewFromTemplate();
    if (!e) return false;
    e->anchorLat = at.lat;
    e->anchorLon = at.lon;
    // An icon spot shows the icon chosen in this form.
    if (e->symbolShape == 4) {
      // Each spot gets a picture of its own, a hidden child of the canvas, filled from the icon
      // shown in the form at this moment. It is set before AppendWithTwin, which passes it on to
      // the twin.
      e->image = new forms::Picture(canvas_);
      e->image->hide();
      e->image->SetBitmap(IconSym->Bitmap());
    }
    if (!AppendWithTwin(e)) return false;
  }
  return true;
}

bool TImportItems::ImportLegacy(const std::string& path) {
  std::vector<std::vector<GeoPoint>> records;
  if (!ReadLegacyMap(path, records, &failure_)) return false;
  // Marks where this import begins. With 12 elements displayed and 5 records read, the new ones
  // take indices 12 to 16, and undoing the import cuts the list back to 12.
  const int32_t first = workspace_->DisplayedElements.Count();
  for (const std::vector<GeoPoint>& points : records) {
    Element* e = NewFromTemplate();
    bool appended = false;
    if (e && SetPoints(e, points)) {
      workspace_->DisplayedElements.Append(e);
      appended = workspace_->DisplayedElements.status == ContainerStatus::Ok;
    }
    if (!appended) {
      // This element did not get into the list, so DisposeFrom, which then removes the records
      // appended before it, would miss it.
      DisposeElement(e);
      DisposeFrom(workspace_->DisplayedElements, first);
      return false;
    }
  }
  // No twin exists at this point, so a failure can drop the whole import without touching the
  // present-day list.
  if (!ReadLegacyAttributes(path, first, static_cast<int32_t>(records.size()))) {
    DisposeFrom(workspace_->DisplayedElements, first);
    return false;
  }

  // The twins are made once the attributes are in, so they carry them. One
  // that cannot be made ends the import: the elements before it stay, it and
  // those after it (which have no twin) go.
  int32_t k = 0;
  Node<Element>* n = workspace_->DisplayedElements.head;
  // Leaves `n` at the first new element and `k` at its index. If the file held no records, `n`
  // ends as null, the next loop does not run and the import succeeds with nothing added.
  for (; k < first; ++k) n = n->next;
  for (; n; n = n->next, ++k) {
    if (!AddPresentDayCopy(n->data)) {
      // With new elements at 12 to 16 and no twin for 14, elements 12 and 13 stay and 14 to 16 go.
      // `n` points to a removed node afterwards, so the loop must not continue.
      DisposeFrom(workspace_->DisplayedElements, k);
      return false;
    }
  }
  return true;
}

bool TImportItems::ReadLegacyAttributes(const std::string& mapPath, int32_t first, int32_t count) {
  std::vector<LegacyAttributes> records;
  // The leading :: calls the free reader; without it the name would mean this method. The records
  // are read completely before any element is changed.
  if (!::ReadLegacyAttributes(mapPath, count, records, &failure_)) return false;
  Node<Element>* n = workspace_->DisplayedElements.head;
  for (int32_t k = 0; k < first && n; ++k) n = n->next;
  // Records and elements are matched by position alone, starting at `first`. The values replace
  // those typed into the identity edits; if there are fewer records than elements, the rest keep
  // the typed ones.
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
  return true;
}
