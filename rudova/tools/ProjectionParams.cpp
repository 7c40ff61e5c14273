/*
 * Builds the projection form's controls, fills them from a ProjectionSettings and closes on either
 * button. SetParams goes through the same controls a user does, so a change of kind there also
 * runs PrjKindChange, which sets and locks the region edits. The values live only as control texts
 * and indexes; the form holds no copy of the settings.
 */
#include "rudova/tools/ProjectionParams.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/FormSize.h"
#include "platform/io/Numbers.h"
#include "rudova/tools/ProjectionSettings.h"
#include "rudova/tools/RegionGroup.h"

namespace {

QString TwoDecimals(double value) { return QString::fromStdString(io::FormatFixed(value, 2)); }

}  // namespace

TProjectionParams::TProjectionParams(QWidget* owner) : QDialog(owner) {
  setObjectName("ProjectionParams");
  setWindowTitle("Projection Parameters");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setStyleSheet("TProjectionParams { background-color: rosybrown; }");

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Kind of Projection:", this), 0, 0);
  PrjKind = new QComboBox(this);
  PrjKind->setObjectName("PrjKind");
  PrjKind->addItems({"Geographic", "Mollweide", "Lambert Cylindrical", "Satellite"});
  layout->addWidget(PrjKind, 0, 1);
  layout->addWidget(new QLabel("Obliquity:", this), 1, 0);
  ObliquityEdit = MakeNamedEdit(this, "ObliquityEdit");
  layout->addWidget(ObliquityEdit, 1, 1);

  RectangleGroup = MakeRegionGroup(this, NEdit, SEdit, WEdit, EEdit);
  layout->addWidget(RectangleGroup, 2, 0, 1, 2);

  layout->addWidget(new QLabel("Grid Spacing:", this), 3, 0);
  GridSpacing = new QComboBox(this);
  GridSpacing->setObjectName("GridSpacing");
  // Item i stands for a spacing of i + 1, so SetParams takes 1 off the value to find the index.
  for (int spacing = 1; spacing <= 30; ++spacing) GridSpacing->addItem(QString::number(spacing));
  layout->addWidget(GridSpacing, 3, 1);

  SetOK = new QPushButton("Set", this);
  SetOK->setObjectName("SetOK");
  PrjCancel = new QPushButton("Cancel", this);
  PrjCancel->setObjectName("PrjCancel");
  layout->addWidget(SetOK, 4, 0);
  layout->addWidget(PrjCancel, 4, 1);

  // Connected after the items are added and the region edits exist: the first item added makes
  // index 0 current, and the handler uses the edits.
  connect(PrjKind, &QComboBox::currentIndexChanged, this, [this] { PrjKindChange(); });
  connect(PrjCancel, &QPushButton::clicked, this, [this] { PrjCancelClick(); });
  // Only the geographic kind is drawn, so nothing is taken over: Set closes
  // the form like Cancel rather than leave a button that does nothing.
  connect(SetOK, &QPushButton::clicked, this, [this] { accept(); });
  forms::FixFormSize(this, 376, 223);
}

// The kind goes first because a changed index runs PrjKindChange at once; the region texts written
// after it are then those of the settings.
void TProjectionParams::SetParams(const ProjectionSettings& settings) {
  PrjKind->setCurrentIndex(settings.kind);
  ObliquityEdit->setText(TwoDecimals(settings.obliquity));
  NEdit->setText(TwoDecimals(settings.north));
  WEdit->setText(TwoDecimals(settings.west));
  SEdit->setText(TwoDecimals(settings.south));
  EEdit->setText(TwoDecimals(settings.east));
  // A spacing of 30 gives index 29, item "30"; 2.5 gives 1.5, cut to 1, item "2".
  GridSpacing->setCurrentIndex(static_cast<int>(settings.gridSpacing - 1));
}

void TProjectionParams::PrjKindChange() {
  // 3 is the place of "Satellite" in the item list, so reordering the items changes what this
  // tests.
  const bool satellite = PrjKind->currentIndex() == 3;
  if (satellite) {
    NEdit->setText("90.00");
    WEdit->setText("-180.00");
    EEdit->setText("+180.00");
    SEdit->setText("-90.00");
  }
  for (QLineEdit* e : {NEdit, SEdit, WEdit, EEdit}) e->setEnabled(!satellite);
}

void TProjectionParams::PrjCancelClick() { close(); }
