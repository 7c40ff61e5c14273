/*
 * Runs the editor of one velocity field: three parameters and a table of locations, each with an
 * arrow on the map. Parameters are checked, ComputeOmega turns them into angularVelocity, and the
 * speeds, arrows and pole texts follow from that vector. Table row k belongs to the k-th element
 * tagged overlayNumber in OverlayElements, so rows and arrows must be added and removed together.
 * Opening an existing field fills the table from those elements; closing announces the field
 * before the table is emptied. The workspace, overlayNumber and editMode must be set before the
 * form is shown.
 */
#include "rudova/tools/VelocityFieldForm.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <initializer_list>

#include "kinematics/RotationTree.h"
#include "kinematics/StageRotation.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Picture.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/Element.h"
#include "rudova/core/PlateVelocity.h"
#include "rudova/tools/VelocityArrow.h"

namespace {

constexpr int kLatCol = 0, kLonCol = 1, kVelCol = 2, kAziCol = 3;
const char* const kTreeError = "Error while creating rotation tree - Unable to proceed";

QLabel* BoldLabel(QWidget* parent, const char* text) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}

QLineEdit* CentredEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setAlignment(Qt::AlignCenter);
  return edit;
}

QLineEdit* PoleEdit(QWidget* parent, const char* name) {
  QLineEdit* edit = CentredEdit(parent, name);
  edit->setReadOnly(true);
  edit->setEnabled(false);
  edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TVelocityFieldForm::TVelocityFieldForm(QWidget* owner) : QDialog(owner) {
  setObjectName("VelocityFieldForm");
  setWindowTitle("Velocity Field");
  setModal(false);
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  setFixedSize(447, 309);
  setStyleSheet("TVelocityFieldForm { background-color: palegoldenrod; }");

  auto* layout = new QGridLayout(this);
  PlateIdEdit = CentredEdit(this, "PlateIdEdit");
  RefPlateIdEdit = CentredEdit(this, "RefPlateIdEdit");
  AgeEdit = CentredEdit(this, "AgeEdit");
  MagnSpinBox = new QDoubleSpinBox(this);
  MagnSpinBox->setObjectName("MagnSpinBox");
  // Range, step and start value are set before valueChanged is connected, so building the form
  // does not run MagnSpinBoxChange, which needs the workspace.
  MagnSpinBox->setRange(1, 2);
  MagnSpinBox->setSingleStep(0.1);
  MagnSpinBox->setDecimals(1);
  MagnSpinBox->setValue(1);

  auto* left = new QVBoxLayout;
  left->addWidget(BoldLabel(this, "Plate Id:"));
  left->addWidget(PlateIdEdit);
  left->addWidget(BoldLabel(this, "Ref. Plate Id:"));
  left->addWidget(RefPlateIdEdit);
  left->addWidget(BoldLabel(this, "Age:"));
  left->addWidget(AgeEdit);
  left->addWidget(BoldLabel(this, "Magnification:"));
  left->addWidget(MagnSpinBox);
  left->addStretch();
  // Narrow enough that the grid's four columns fit beside them.
  for (QWidget* e : std::initializer_list<QWidget*>{PlateIdEdit, RefPlateIdEdit, AgeEdit, MagnSpinBox}) e->setFixedWidth(96);
  layout->addLayout(left, 0, 0, 2, 1);
  layout->setColumnStretch(1, 1);

  layout->addWidget(BoldLabel(this, "Vector Locations:"), 0, 1, 1, 3);
  VelLocationsGrid = new forms::Grid(this);
  VelLocationsGrid->setObjectName("VelLocationsGrid");
  VelLocationsGrid->SetColCount(4);
  // Row 0 holds the headings, so locations start at row 1 and RowCount() is 1 for an empty table.
  VelLocationsGrid->SetCell(kLatCol, 0, "Lat");
  VelLocationsGrid->SetCell(kLonCol, 0, "Lon");
  VelLocationsGrid->SetCell(kVelCol, 0, "Vel [mm/yr]");
  VelLocationsGrid->SetCell(kAziCol, 0, "Direction");
  for (int c = 0; c < 4; ++c) VelLocationsGrid->SetColumnWidth(c, 74);
  VelLocationsGrid->WidenColumnsToText();  // "Vel [mm/yr]" may need more in this font
  VelLocationsGrid->verticalHeader()->setDefaultSectionSize(24);
  VelLocationsGrid->verticalHeader()->hide();
  VelLocationsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  VelLocationsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  VelLocationsGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  VelLocationsGrid->OnCanDeleteRow = [this](int row, bool& allowed) { VelLocationsGridCanDeleteRow(row, allowed); };
  VelLocationsGrid->installEventFilter(this);
  layout->addWidget(VelLocationsGrid, 1, 1, 1, 3);

  EulerLatEdit = PoleEdit(this, "EulerLatEdit");
  EulerLonEdit = PoleEdit(this, "EulerLonEdit");
  AngVelEdit = PoleEdit(this, "AngVelEdit");
  auto* poles = new QGridLayout;
  poles->addWidget(BoldLabel(this, "Euler Pole Lat:"), 0, 0);
  poles->addWidget(BoldLabel(this, "Euler Pole Lon:"), 0, 1);
  poles->addWidget(BoldLabel(this, "Ang. Vel. [°/Myr]:"), 0, 2);
  poles->addWidget(EulerLatEdit, 1, 0);
  poles->addWidget(EulerLonEdit, 1, 1);
  poles->addWidget(AngVelEdit, 1, 2);
  layout->addLayout(poles, 2, 0, 1, 4);

  CloseButton = new QPushButton("Close", this);
  CloseButton->setObjectName("CloseButton");
  // An auto-default button in a QDialog is pressed by Enter; here Enter in an edit must only
  // finish the edit, not close the form.
  CloseButton->setAutoDefault(false);
  layout->addWidget(CloseButton, 3, 3);
  layout->setRowStretch(1, 1);

  for (QLineEdit* e : {PlateIdEdit, RefPlateIdEdit, AgeEdit})
    connect(e, &QLineEdit::editingFinished, this, [this, e] { FieldParamsChange(e); });
  connect(MagnSpinBox, &QDoubleSpinBox::valueChanged, this, [this] { MagnSpinBoxChange(); });
  // The signal counts data rows from 0 while Grid's own calls count the heading as row 0, hence
  // the + 1. Cells written by the program are skipped through writing_; otherwise writing a result
  // or clearing a bad value would re-enter the handler.
  connect(VelLocationsGrid, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (!writing_) VelLocationsGridCellEditDone(col, row + 1);
  });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

TVelocityFieldForm::~TVelocityFieldForm() { ClearStageTree(); }

bool TVelocityFieldForm::HasLocations() const {
  for (const Node<Element>* n = workspace_->OverlayElements.head; n; n = n->next)
    if (n->tag == overlayNumber) return true;
  return false;
}

// ---- helpers -------------------------------------------------------------------------

bool TVelocityFieldForm::ComputeOmega() { return FieldAngularVelocity(angularVelocity, &stageTree, fieldParams); }

// Tests only that the three texts are there, not their values: FieldParamsChange empties an edit
// it refuses, so a refused value counts as missing.
bool TVelocityFieldForm::ParamsComplete() const {
  return !PlateIdEdit->text().isEmpty() && !RefPlateIdEdit->text().isEmpty() && !AgeEdit->text().isEmpty();
}

void TVelocityFieldForm::ClearStageTree() { stageTree.Clear(); }

// The previous tree is dropped before the build, so a failure leaves an empty tree rather than the
// earlier one. The message is given here, and callers need not repeat it.
bool TVelocityFieldForm::RebuildStageTree(double age) {
  ClearStageTree();
  if (BuildStageTree(&workspace_->RotationModel, age, &stageTree)) return true;
  ClearStageTree();  // a partial tree would answer for plates it half holds
  ui::Ui().BeepMessage(kTreeError);
  return false;
}

// Finds the arrow of a table row by counting matches. With tags 0, 2, 2, 0 and overlayNumber 2,
// row 1 is the second element and row 2 the third; row 3, like row 0, gives nullptr.
Element* TVelocityFieldForm::ArrowOfRow(int row) const {
  int k = 0;
  for (Node<Element>* n = workspace_->OverlayElements.head; n; n = n->next)
    if (n->tag == overlayNumber && ++k == row) return n->data;
  return nullptr;
}

void TVelocityFieldForm::SetCell(int col, int row, const std::string& text) {
  // The earlier value is put back instead of false, so a call made while writing_ is already set
  // does not end the caller's guard. Alignment and flag changes raise cellChanged too, so they
  // stay inside it.
  const bool was = writing_;
  writing_ = true;
  VelLocationsGrid->SetCell(col, row, text);
  if (QTableWidgetItem* item = VelLocationsGrid->item(row - 1, col)) {
    item->setTextAlignment(Qt::AlignCenter);
    if (col == kVelCol || col == kAziCol) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  }
  writing_ = was;
}

void TVelocityFieldForm::SetSpeedCells(int row, double lat, double lon, bool singleLocation) {
  const SurfaceVelocityResult v = SurfaceVelocity(angularVelocity, GeoPoint(lat, lon),
                                                  singleLocation ? StillAngle::kSingleLocation : StillAngle::kRecompute);
  SetCell(kVelCol, row, v.speedText);
  SetCell(kAziCol, row, v.direction);
}

// ---- showing and closing -------------------------------------------------------------

void TVelocityFieldForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, as when a minimised window is restored;
  // filling the table again then would list the locations twice.
  if (!event->spontaneous()) FormShow();
}

void TVelocityFieldForm::FormShow() {
  emit PlacementChanged(true);
  // Built even for a new field, with the age fieldParams holds on entry, so that plate ids can be
  // checked before an age is typed; entering an age builds it anew.
  const bool tree = RebuildStageTree(fieldParams.age);
  // An existing field's rows are filled even without a tree: rows stand for
  // its arrows, and a field closed without rows would be removed.
  if (!tree && editMode == 0) return;
  if (editMode == 0) {
    fieldParams = OvVelFld{};
    for (QLineEdit* e : {PlateIdEdit, RefPlateIdEdit, AgeEdit, EulerLatEdit, EulerLonEdit, AngVelEdit}) e->clear();
  } else {
    PlateIdEdit->setText(Text(io::Format("%d", fieldParams.plateId)));
    RefPlateIdEdit->setText(Text(io::Format("%d", fieldParams.refPlateId)));
    AgeEdit->setText(Text(io::Format("%.1f", fieldParams.age)));
  }
  lastText_[0] = PlateIdEdit->text();
  lastText_[1] = RefPlateIdEdit->text();
  lastText_[2] = AgeEdit->text();
  {
    // Without the blocker a changed value would run MagnSpinBoxChange, which would scale the
    // arrows with the angularVelocity of an earlier computation, before ComputeOmega below.
    const QSignalBlocker quiet(MagnSpinBox);
    MagnSpinBox->setValue(fieldParams.magnification);
  }
  const bool omega = tree && ComputeOmega();
  if (!omega) {
    for (QLineEdit* e : {EulerLatEdit, EulerLonEdit, AngVelEdit}) e->clear();
    if (editMode == 0) return;
  }
  VelLocationsGrid->BeginUpdate();
  int row = 0;
  for (Node<Element>* n = workspace_->OverlayElements.head; n; n = n->next) {
    if (n->tag != overlayNumber) continue;
    ++row;
    VelLocationsGrid->AddRow();
    const Element* arrow = n->data;
    writing_ = true;
    VelLocationsGrid->SetCellFloat(kLatCol, row, arrow->anchorLat);
    VelLocationsGrid->SetCellFloat(kLonCol, row, arrow->anchorLon);
    writing_ = false;
    SetCell(kLatCol, row, VelLocationsGrid->Cell(kLatCol, row));
    SetCell(kLonCol, row, VelLocationsGrid->Cell(kLonCol, row));
    if (omega) {
      SetSpeedCells(row, arrow->anchorLat, arrow->anchorLon, true);
    } else {
      SetCell(kVelCol, row, "");
      SetCell(kAziCol, row, "");
    }
  }
  VelLocationsGrid->WidenColumnsToText();  // anchors are written with up to 15 digits
  VelLocationsGrid->EndUpdate();
  if (omega) ShowEulerPole();
}

// The Close button and the window's own close both end here, through QDialog's reject. Visibility
// is read first because QDialog::done hides the form; a call on a form already hidden must not
// announce the field again.
void TVelocityFieldForm::done(int result) {
  const bool wasOpen = isVisible();
  QDialog::done(result);
  if (wasOpen) FormClose();
}

void TVelocityFieldForm::FormClose() {
  // The manager reads the locations and parameters: before the grid is reset.
  emit FieldDone(editMode);
  emit PlacementChanged(false);
  writing_ = true;
  VelLocationsGrid->SetRowCount(1);
  writing_ = false;
  ClearStageTree();
}

void TVelocityFieldForm::CloseButtonClick() { close(); }

// ---- parameters ----------------------------------------------------------------------

void TVelocityFieldForm::FieldParamsChange(QLineEdit* sender) {
  // Runs when an edit is left or Enter is pressed, and only on a changed text.
  const int which = sender == PlateIdEdit ? 0 : sender == RefPlateIdEdit ? 1 : 2;
  // editingFinished comes both from Enter and from losing focus, so one entry can arrive twice;
  // the stored text stops the second.
  if (sender->text() == lastText_[which]) return;
  lastText_[which] = sender->text();
  // Empties the refused edit and its stored text together, so that typing the same bad value again
  // is checked and reported again.
  auto refuse = [this](QLineEdit* edit, const char* message) {
    ui::Ui().BeepMessage(message);
    edit->clear();
    lastText_[edit == PlateIdEdit ? 0 : edit == RefPlateIdEdit ? 1 : 2].clear();
  };

  // The non-empty edits are checked in turn, whichever one changed, and the first refusal ends the
  // call with the later values not taken over.
  if (!PlateIdEdit->text().isEmpty()) {
    int32_t id = 0;
    if (!io::TryStrToInt(PlateIdEdit->text().toStdString(), id) || !FindPlateInTree(&stageTree, id)) {
      refuse(PlateIdEdit, "Bad plate identifier - Unable to proceed");
      return;
    }
    fieldParams.plateId = id;
  }
  if (!RefPlateIdEdit->text().isEmpty()) {
    int32_t id = 0;
    if (!io::TryStrToInt(RefPlateIdEdit->text().toStdString(), id)) {
      refuse(RefPlateIdEdit, "Bad reference plate identifier - Unable to proceed");
      return;
    }
    if (!FindPlateInTree(&stageTree, id)) {
      // No such plate: velocities in the frame of the model's root.
      id = 0;
      RefPlateIdEdit->setText("0");
      lastText_[1] = "0";
    }
    fieldParams.refPlateId = id;
  }
  if (!AgeEdit->text().isEmpty()) {
    double age = 0;
    if (!io::TryStrToFloat(AgeEdit->text().toStdString(), age) || age < 0) {
      refuse(AgeEdit, "Bad velocity field age - Unable to proceed");
      return;
    }
    // Of the three parameters the tree depends on the age alone, so a plate change keeps it. If
    // the build fails, fieldParams.age keeps its former value.
    if (sender == AgeEdit && !RebuildStageTree(age)) return;
    fieldParams.age = age;
  }
  if (!ParamsComplete()) return;
  if (ComputeOmega()) {
    UpdateVelocities();
    ShowEulerPole();
  } else {
    for (QLineEdit* e : {EulerLatEdit, EulerLonEdit, AngVelEdit}) e->clear();
  }
}

void TVelocityFieldForm::MagnSpinBoxChange() {
  // Kept with the field, so that editing it again shows the arrows' scale and
  // draws new arrows at it.
  fieldParams.magnification = MagnSpinBox->value();
  // The ω of the last computation: arrow lengths keep matching the speeds shown.
  for (Node<Element>* n = workspace_->OverlayElements.head; n; n = n->next)
    if (n->tag == overlayNumber) VelocityArrow(angularVelocity, n->data, MagnSpinBox->value());
  emit MapChanged();
}

// Reads angularVelocity as it stands, so it is called only after ComputeOmega returned true;
// otherwise the callers empty the three edits instead.
void TVelocityFieldForm::ShowEulerPole() {
  const EulerPoleRate pole = EulerPoleOf(angularVelocity);
  EulerLatEdit->setText(Text(io::Format("%.2f", pole.lat)));
  EulerLonEdit->setText(Text(io::Format("%.2f", pole.lon)));
  AngVelEdit->setText(Text(io::Format("%.2f", pole.rate)));
}

// Works in two passes: speeds first, row by row from the typed coordinates, then the arrows in
// list order, each taking its row's coordinates. Rows lacking a coordinate get no speed. Needs a
// valid angularVelocity.
void TVelocityFieldForm::UpdateVelocities() {
  forms::Grid* g = VelLocationsGrid;
  g->BeginUpdate();
  for (int row = 1; row < g->RowCount(); ++row) {
    if (g->Cell(kLatCol, row).empty() || g->Cell(kLonCol, row).empty()) continue;
    SetSpeedCells(row, g->CellFloat(kLatCol, row), g->CellFloat(kLonCol, row), false);
  }
  g->EndUpdate();
  int row = 1;
  for (Node<Element>* n = workspace_->OverlayElements.head; n; n = n->next) {
    if (n->tag != overlayNumber) continue;
    Element* arrow = n->data;
    // An arrow without a complete row is hidden, not removed, and still counts as a row, so the
    // arrows after it keep their own rows.
    if (row >= g->RowCount() || g->Cell(kLatCol, row).empty() || g->Cell(kLonCol, row).empty()) {
      arrow->visible = 0;
      if (arrow->image) arrow->image->hide();
    } else {
      // The anchor comes first: VelocityArrow computes the placement at the position it finds in
      // the element.
      arrow->anchorLat = g->CellFloat(kLatCol, row);
      arrow->anchorLon = g->CellFloat(kLonCol, row);
      VelocityArrow(angularVelocity, arrow, MagnSpinBox->value());
    }
    ++row;
  }
  emit MapChanged();
}

// ---- locations -----------------------------------------------------------------------

bool TVelocityFieldForm::AddLocation(Element* arrow) {
  if (!ParamsComplete()) {
    ui::Ui().Beep();
    return false;
  }
  if (!ComputeOmega()) {
    ui::Ui().BeepMessage(kTreeError);
    return false;
  }
  // Listed first: a row whose arrow could not be listed would break the
  // pairing of rows and arrows by position.
  workspace_->OverlayElements.Append(arrow);
  if (workspace_->OverlayElements.status != ContainerStatus::Ok) {
    ui::Ui().BeepMessage("Memory allocation error - Unable to proceed");
    return false;
  }
  workspace_->OverlayElements.SetTag(overlayNumber);
  // Taken before AddRow: with the heading and two locations RowCount() is 3, which is the new
  // row's number.
  const int row = VelLocationsGrid->RowCount();
  VelLocationsGrid->BeginUpdate();
  writing_ = true;
  VelLocationsGrid->AddRow();
  writing_ = false;
  SetCell(kLatCol, row, io::Format("%.2f", arrow->anchorLat));
  SetCell(kLonCol, row, io::Format("%.2f", arrow->anchorLon));
  SetSpeedCells(row, arrow->anchorLat, arrow->anchorLon, true);
  VelLocationsGrid->EndUpdate();
  VelocityArrow(angularVelocity, arrow, MagnSpinBox->value());
  return true;
}

// Set as the grid's OnCanDeleteRow. index counts the whole list, as RemoveAt needs, and k only
// this field's elements: with tags 0, 2, 0, 2 and overlayNumber 2, row 2 means index 3. The loop
// ends right after the removal, since n must not be followed any more.
void TVelocityFieldForm::VelLocationsGridCanDeleteRow(int row, bool& allowed) {
  if (VelLocationsGrid->RowCount() <= 1) {
    allowed = false;
    return;
  }
  // The row's arrow goes with it; the later rows keep theirs, one place earlier.
  int32_t index = 0, k = 0;
  for (Node<Element>* n = workspace_->OverlayElements.head; n; n = n->next, ++index) {
    if (n->tag == overlayNumber && ++k == row) {
      DisposeElement(workspace_->OverlayElements.RemoveAt(index));
      break;
    }
  }
}

void TVelocityFieldForm::VelLocationsGridCellEditDone(int col, int row) {
  if (col != kLatCol && col != kLonCol) return;
  forms::Grid* g = VelLocationsGrid;
  const std::string text = g->Cell(col, row);
  if (text.empty()) return;
  double value = 0;
  const bool number = io::TryStrToFloat(text, value);
  if (col == kLonCol) {
    // Longitudes are kept from -180 up to but not including 180. One turn is taken off at most:
    // 190 becomes -170 and 180 becomes -180, while 540 becomes 180 and is refused below.
    if (number && value >= 180) {
      value -= 360;
      SetCell(kLonCol, row, io::FormatGeneral(value));
    }
    if (!number || value < -180 || value >= 180) {
      ui::Ui().BeepMessage("Bad longitude value - Unable to proceed");
      SetCell(kLonCol, row, "");
      return;
    }
  } else if (!number || value < -90 || value >= 90) {
    ui::Ui().BeepMessage("Bad latitude value - Unable to proceed");
    SetCell(kLatCol, row, "");
    return;
  }
  if (g->Cell(kLatCol, row).empty() || g->Cell(kLonCol, row).empty() || !ParamsComplete()) return;
  if (ComputeOmega()) UpdateVelocities();
}

bool TVelocityFieldForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == VelLocationsGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Delete deletes the current row with its arrow; no key adds a row,
    // since a row without an arrow would break the pairing by position.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
      // currentRow() is -1 without a current row, which gives 0 here and deletes nothing.
      const int row = VelLocationsGrid->currentRow() + 1;
      if (row >= 1) {
        VelLocationsGrid->DeleteRow(row);
        emit MapChanged();
      }
      return true;
    }
    if (key->key() == Qt::Key_Insert) return true;
  }
  return QDialog::eventFilter(watched, event);
}
