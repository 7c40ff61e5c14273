/*
 * Edits the settings of one Euler-pole grid and turns them into tagged line elements in the
 * workspace's overlay list. Showing the form copies Grid into the controls; Generate copies them
 * back, has the texts checked, removes the old lines in replace mode and then lets the generator
 * feed OverlayLines, which builds the elements line by line. The workspace, the grid number and
 * the replace mode must be set before Generate is pressed. The accepted flag is raised only at the
 * very end, so a refused, failed or cancelled showing leaves it at 0.
 */
#include "rudova/tools/EulerGridForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <new>

#include "platform/forms/ColorComboBox.h"
#include "platform/forms/PenTypeBox.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "rudova/Element.h"
#include "rudova/core/EulerGrid.h"
#include "rudova/core/OverlayNumbers.h"
#include "rudova/tools/RegionGroup.h"

namespace {

QString FourDecimals(double value) { return QString::fromStdString(io::Format("%.4f", value)); }

// Makes the grid's lines as lineaments of the overlays' elements, tagged
// with its number. A point that cannot be stored takes its unfinished line
// out again.
class OverlayLines : public EulerGridSink {
 public:
  // Keeps references to the list and the grid, so both must outlive this object; OKButtonClick
  // uses it as a local for one generation.
  OverlayLines(XList<Element>& overlays, const OvEulerGrid& grid, int32_t tag)
      : overlays_(overlays), grid_(grid), tag_(tag) {}

  bool BeginLine() override {
    // The nothrow form turns a lack of memory into a false result, which ends the generation with
    // a message instead of an exception.
    line_ = new (std::nothrow) Element;
    if (!line_) return false;
    line_->kind = kLineament;
    line_->anchorLat = 0;
    line_->anchorLon = 0;
    line_->penWidth = grid_.penWidth;
    line_->penColor = grid_.penColor;
    line_->penType = grid_.penType;
    overlays_.Append(line_, 0);
    if (overlays_.status != 0) {
      // An element that could not be appended is not owned by the list, so it has to be disposed
      // of here.
      DisposeElement(line_);
      line_ = nullptr;
      return false;
    }
    // SetTag is given no element, so it must directly follow the successful Append of its line.
    // DeleteGridElements finds the line again by this tag.
    overlays_.SetTag(tag_);
    return true;
  }

  bool AddPoint(const GeoPoint& p) override {
    auto* point = new (std::nothrow) GeoPoint(p);
    if (point) line_->points.Append(point, 0);
    if (point && line_->points.status == 0) return true;
    // Reached when the allocation failed, where deleting null does nothing, or when the append
    // failed and the point still belongs to this method.
    delete point;
    // The unfinished line was appended last, so the last index is its own; lines completed before
    // it stay. After this AddPoint has no line to write to until BeginLine succeeds again.
    DisposeElement(overlays_.RemoveAt(overlays_.Count() - 1));
    line_ = nullptr;
    return false;
  }

 private:
  XList<Element>& overlays_;
  const OvEulerGrid& grid_;
  int32_t tag_;
  Element* line_ = nullptr;
};

}  // namespace

TEulerGridForm::TEulerGridForm(QWidget* owner) : QDialog(owner) {
  setObjectName("EulerGridForm");
  setWindowTitle("Euler Pole Grid");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(486, 311);
  setStyleSheet("TEulerGridForm { background-color: wheat; }");

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Euler Pole Latitude:", this), 0, 0);
  LatEdit = MakeNamedEdit(this, "LatEdit");
  layout->addWidget(LatEdit, 0, 1);
  layout->addWidget(new QLabel("Euler Pole Longitude:", this), 1, 0);
  LonEdit = MakeNamedEdit(this, "LonEdit");
  layout->addWidget(LonEdit, 1, 1);
  layout->addWidget(new QLabel("Grid Spacing:", this), 2, 0);
  SpacingBox = new QComboBox(this);
  SpacingBox->setObjectName("SpacingBox");
  // The item's position is stored as spacingIndex and later given to EulerGridSpacing, so the
  // order of the items matters, not just their text.
  for (const char* item : kEulerGridSpacings) SpacingBox->addItem(item);
  layout->addWidget(SpacingBox, 2, 1);
  PoleMeridiansCheck = new QCheckBox("Show Pole Meridians", this);
  PoleMeridiansCheck->setObjectName("PoleMeridiansCheck");
  layout->addWidget(PoleMeridiansCheck, 3, 0, 1, 2);

  // Across the whole form: the three columns of the compass need more than
  // the left half's width to show "-180.0000" whole.
  RectangleGroup = MakeRegionGroup(this, NEdit, SEdit, WEdit, EEdit);
  layout->addWidget(RectangleGroup, 4, 0, 1, 4);

  layout->addWidget(new QLabel("Pen Size:", this), 0, 2);
  PenSizeCtrl = new QSpinBox(this);
  PenSizeCtrl->setObjectName("PenSizeCtrl");
  PenSizeCtrl->setRange(1, 10);
  PenSizeCtrl->setValue(1);
  layout->addWidget(PenSizeCtrl, 0, 3);
  layout->addWidget(new QLabel("Pen Color:", this), 1, 2);
  PenColorBox = new forms::ColorComboBox(this);
  PenColorBox->setObjectName("PenColorBox");
  layout->addWidget(PenColorBox, 1, 3);
  layout->addWidget(new QLabel("Pen Type:", this), 2, 2, Qt::AlignTop);
  PenType = new forms::PenTypeBox(this);
  PenType->setObjectName("PenType");
  // Four rows plus the frame above and below, so four pen types fit without scrolling: with rows
  // of 18 pixels and a frame of 1 the height is 4 * 18 + 2 * 1 = 74.
  PenType->setFixedHeight(4 * PenType->sizeHintForRow(0) + 2 * PenType->frameWidth());
  layout->addWidget(PenType, 2, 3, 2, 1, Qt::AlignTop);

  OKButton = new QPushButton("Generate", this);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons, 5, 0, 1, 4);
  // The pole edits share the width with the pen controls.
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(3, 1);

  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
}

void TEulerGridForm::showEvent(QShowEvent* event) {
  // The form can be minimised, and restoring it brings a spontaneous show event; refilling from
  // Grid then would lose the user's edits.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TEulerGridForm::FormShow() {
  accepted_ = 0;
  PenSizeCtrl->setValue(Grid.penWidth);
  PenType->SetPenType(Grid.penType);
  PenColorBox->SetColor(Grid.penColor);
  LatEdit->setText(FourDecimals(Grid.poleLat));
  LonEdit->setText(FourDecimals(Grid.poleLon));
  WEdit->setText(FourDecimals(Grid.west));
  EEdit->setText(FourDecimals(Grid.east));
  NEdit->setText(FourDecimals(Grid.north));
  SEdit->setText(FourDecimals(Grid.south));
  PoleMeridiansCheck->setChecked(Grid.meridians == 1);
  SpacingBox->setCurrentIndex(Grid.spacingIndex);
}

void TEulerGridForm::DeleteGridElements() {
  DisposeTagged(workspace_->OverlayElements, gridId_, [](Element* e) { DisposeElement(e); });
}

void TEulerGridForm::OKButtonClick() {
  // These values go into Grid before the texts are checked, so they stay there even when the check
  // refuses the grid.
  Grid.penWidth = PenSizeCtrl->value();
  Grid.penColor = PenColorBox->Color();
  Grid.meridians = PoleMeridiansCheck->isChecked() ? 1 : 0;
  Grid.penType = PenType->PenType();
  Grid.spacingIndex = SpacingBox->currentIndex();
  // The order here is latitude, longitude, north, south, east, west, with east before west, unlike
  // the call of MakeRegionGroup. Swapped texts would still compile, as all six are strings.
  const EulerGridTexts texts{LatEdit->text().toStdString(), LonEdit->text().toStdString(),
                             NEdit->text().toStdString(),   SEdit->text().toStdString(),
                             EEdit->text().toStdString(),   WEdit->text().toStdString()};
  std::string message;
  if (!CheckEulerGrid(texts, &Grid, &message)) {
    ui::Ui().BeepMessage(message);
    return;
  }
  // Deleting waits until the check has passed, so a mistyped field does not cost the user the
  // existing grid. It must also come before generating, because the new lines carry the same tag
  // and would be deleted with the old.
  if (replace_ == 1) DeleteGridElements();
  OverlayLines lines(workspace_->OverlayElements, Grid, gridId_);
  if (!GenerateEulerGrid(Grid, EulerGridSpacing(Grid.spacingIndex), lines)) {
    ui::Ui().BeepMessage("Memory allocation error - Unable to proceed");
    return;
  }
  accepted_ = 1;
  accept();
}

void TEulerGridForm::CancelButtonClick() { reject(); }
