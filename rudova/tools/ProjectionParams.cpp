#include "rudova/tools/ProjectionParams.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/io/Numbers.h"
#include "rudova/tools/ProjectionSettings.h"

namespace {

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

QString TwoDecimals(double value) { return QString::fromStdString(io::Format("%.2f", value)); }

}  // namespace

TProjectionParams::TProjectionParams(QWidget* owner) : QDialog(owner) {
  setObjectName("ProjectionParams");
  setWindowTitle("Projection Parameters");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(376, 223);
  setStyleSheet("TProjectionParams { background-color: rosybrown; }");

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Kind of Projection:", this), 0, 0);
  PrjKind = new QComboBox(this);
  PrjKind->setObjectName("PrjKind");
  PrjKind->addItems({"Geographic", "Mollweide", "Lambert Cylindrical", "Satellite"});
  layout->addWidget(PrjKind, 0, 1);
  layout->addWidget(new QLabel("Obliquity:", this), 1, 0);
  ObliquityEdit = MakeEdit(this, "ObliquityEdit", "");
  layout->addWidget(ObliquityEdit, 1, 1);

  RectangleGroup = new QGroupBox("Region:", this);
  RectangleGroup->setObjectName("RectangleGroup");
  auto* region = new QGridLayout(RectangleGroup);
  NEdit = MakeEdit(RectangleGroup, "NEdit", "+90");
  SEdit = MakeEdit(RectangleGroup, "SEdit", "-90");
  WEdit = MakeEdit(RectangleGroup, "WEdit", "-180");
  EEdit = MakeEdit(RectangleGroup, "EEdit", "+180");
  region->addWidget(new QLabel("N", RectangleGroup), 0, 2);
  region->addWidget(NEdit, 0, 3);
  region->addWidget(new QLabel("W", RectangleGroup), 1, 0);
  region->addWidget(WEdit, 1, 1);
  region->addWidget(new QLabel("E", RectangleGroup), 1, 4);
  region->addWidget(EEdit, 1, 5);
  region->addWidget(new QLabel("S", RectangleGroup), 2, 2);
  region->addWidget(SEdit, 2, 3);
  layout->addWidget(RectangleGroup, 2, 0, 1, 2);

  layout->addWidget(new QLabel("Grid Spacing:", this), 3, 0);
  GridSpacing = new QComboBox(this);
  GridSpacing->setObjectName("GridSpacing");
  for (int spacing = 1; spacing <= 30; ++spacing) GridSpacing->addItem(QString::number(spacing));
  layout->addWidget(GridSpacing, 3, 1);

  SetOK = new QPushButton("Set", this);
  SetOK->setObjectName("SetOK");
  PrjCancel = new QPushButton("Cancel", this);
  PrjCancel->setObjectName("PrjCancel");
  layout->addWidget(SetOK, 4, 0);
  layout->addWidget(PrjCancel, 4, 1);

  connect(PrjKind, &QComboBox::currentIndexChanged, this, [this] { PrjKindChange(); });
  connect(PrjCancel, &QPushButton::clicked, this, [this] { PrjCancelClick(); });
}

void TProjectionParams::SetParams(const ProjectionSettings& settings) {
  PrjKind->setCurrentIndex(settings.kind);
  ObliquityEdit->setText(TwoDecimals(settings.obliquity));
  NEdit->setText(TwoDecimals(settings.north));
  WEdit->setText(TwoDecimals(settings.west));
  SEdit->setText(TwoDecimals(settings.south));
  EEdit->setText(TwoDecimals(settings.east));
  GridSpacing->setCurrentIndex(static_cast<int>(settings.gridSpacing - 1));
}

void TProjectionParams::PrjKindChange() {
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
