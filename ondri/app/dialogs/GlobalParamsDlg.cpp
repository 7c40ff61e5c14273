#include "ondri/app/dialogs/GlobalParamsDlg.h"

#include <cmath>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ondri/app/dialogs/DialogLayout.h"
#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"

namespace {

constexpr int kBrowseId = 102;
// Characters read from each kind of edit, as many as its value may need.
constexpr int kNumberChars = 31;
constexpr int kPlateChars = 11;
// Chron names keep their first 10 characters, counted in bytes of UTF-8 so
// that a name always fits the chron fields of the records and project files.
constexpr int kChronBytes = 10;
constexpr int kNumberEditWidth = 90;

double ReadNumber(const QLineEdit* edit) {
  return io::StrToFiniteD(edit->text().left(kNumberChars).toStdString().c_str());
}

int32_t ReadPlate(const QLineEdit* edit) {
  return io::StrToL(edit->text().left(kPlateChars).toStdString().c_str());
}

// The leading characters of the edit that fit in kChronBytes bytes of UTF-8.
std::string ReadChron(const QLineEdit* edit) {
  QString name = edit->text().left(kChronBytes);
  while (name.toUtf8().size() > kChronBytes) name.chop(1);
  return name.toStdString();
}

QString Shown(const char* format, double value) { return QString::fromStdString(io::Format(format, value)); }

// The numeric fields in the order they are checked: each is read, stored,
// then tested; a failed test answers with its message.
struct NumberField {
  QLineEdit* GlobalParamsDlg::*edit;
  double GlobalParams::*value;
  const char* format;
  bool (*accepted)(double);
  int message;
};

bool Positive(double v) { return v > 0; }
bool Percentage(double v) { return v >= 0 && v < 100; }
bool WallDip(double v) { return v > 0 && v <= 90; }
bool Finite(double v) { return std::isfinite(v); }
bool Inclination(double v) { return v >= -90 && v <= 90; }
bool Obliquity(double v) { return v >= 30 && v <= 150; }

const NumberField kNumberFields[] = {
    {&GlobalParamsDlg::VelocityEdit, &GlobalParams::Velocity, "%.1f", Positive, 417},
    {&GlobalParamsDlg::AsymmetryEdit, &GlobalParams::Asymmetry, "%.1f", Percentage, 733},
    {&GlobalParamsDlg::MagnetizationEdit, &GlobalParams::Magnetization, "%.1f", Positive, 418},
    {&GlobalParamsDlg::AxialMagnetizationEdit, &GlobalParams::Axial_Magnetization, "%.1f", Positive, 418},
    {&GlobalParamsDlg::ThicknessEdit, &GlobalParams::Thickness, "%.1f", Positive, 423},
    {&GlobalParamsDlg::DipEdit, &GlobalParams::Dip, "%.1f", WallDip, 425},
    {&GlobalParamsDlg::AltitudeEdit, &GlobalParams::Altitude, "%.1f", Finite, kIdsBadAltitude},  // below sea level too
    {&GlobalParamsDlg::CutoffEdit, &GlobalParams::Cutoff, "%.1f", Positive, 718},
    {&GlobalParamsDlg::DeclinationEdit, &GlobalParams::D, "%.3f", DeclinationAccepted, 682},
    {&GlobalParamsDlg::InclinationEdit, &GlobalParams::I, "%.3f", Inclination, 683},
    {&GlobalParamsDlg::ModResEdit, &GlobalParams::Mod_Res, "%.3f", Positive, 708},
    {&GlobalParamsDlg::ObliquityEdit, &GlobalParams::Obliquity, "%.1f", Obliquity, 730},
};

}  // namespace

GlobalParamsDlg::GlobalParamsDlg(QWidget* parent, const GlobalParams& params)
    : Dialog(parent, "Set Global Parameters"), Params(params) {
  auto* body = new QWidget(this);
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(12, 12, 12, 0);
  grid->setHorizontalSpacing(10);
  grid->setColumnMinimumWidth(2, 14);
  auto edit = [&](int row, int column, const char* label) {
    auto* e = new QLineEdit(body);
    e->setFixedWidth(kNumberEditWidth);
    grid->addWidget(new QLabel(QString::fromUtf8(label), body), row, column);
    grid->addWidget(e, row, column + 1);
    return e;
  };

  // The rotation model for paleomagnetic poles and the plates it moves.
  grid->addWidget(new QLabel("Rotation Model for APWP calculations:", body), 0, 0, 1, 5);
  RotModelEdit = new QLineEdit(body);
  grid->addWidget(RotModelEdit, 1, 0, 1, 4);
  BrowseButton = new QPushButton("Browse...", body);
  grid->addWidget(BrowseButton, 1, 4);
  PosPlateEdit = edit(2, 0, "Plate Identifier at positive offsets:");
  NegPlateEdit = edit(2, 3, "Plate Identifier at negative offsets:");
  auto* line = new QFrame(body);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, 3, 0, 1, 5);

  // The spreading model's defaults and its chrons on the left, the layer,
  // the survey and the reference field on the right.
  VelocityEdit = edit(4, 0, "Default Full Spreading Rate (mm/yr):");
  AsymmetryEdit = edit(5, 0, "Default Spreading Asymmetry (%):");
  MagnetizationEdit = edit(6, 0, "Default Magnetization (A/m):");
  AxialMagnetizationEdit = edit(7, 0, "Default Axial Magnetization (A/m):");
  ObliquityEdit = edit(8, 0, "Default Profile Obliquity (°deg):");
  LastChronEdit = edit(9, 0, "Last Chron:");
  FirstChronLEdit = edit(10, 0, "First Chron - Left Side:");
  FirstChronREdit = edit(11, 0, "First Chron - Right Side:");
  ThicknessEdit = edit(4, 3, "Magnetized Layer Thickness (km):");
  DipEdit = edit(5, 3, "Block Walls Dip (°deg):");
  AltitudeEdit = edit(6, 3, "Survey Altitude (km):");
  CutoffEdit = edit(7, 3, "Cutoff Distance:");
  ModResEdit = edit(8, 3, "Model Res. (km):");
  DeclinationEdit = edit(9, 3, "Mean declination of reference field (°deg):");
  InclinationEdit = edit(10, 3, "Mean inclination of reference field (°deg):");
  body->adjustSize();

  const int width = body->width();
  const int height = AddOkCancel(this, width, body->height(), &OkButton, &CancelButton);
  setFixedSize(width, height);

  connect(RotModelEdit, &QLineEdit::textChanged, this, [this] { EnChangeRotFile(); });
  OnCommand(kBrowseId, &GlobalParamsDlg::CmBrowse);
  connect(BrowseButton, &QPushButton::clicked, this, [this] { CmBrowse(); });
}

GlobalParamsDlg::~GlobalParamsDlg() = default;

void GlobalParamsDlg::SetupWindow() {
  RotModelEdit->setText(QString::fromStdString(Params.RotModel));
  for (const NumberField& f : kNumberFields) (this->*f.edit)->setText(Shown(f.format, Params.*f.value));
  DeclinationEdit->setText(Shown("%.3f", ShownDeclination(Params.D)));
  LastChronEdit->setText(QString::fromStdString(Params.Last_Chron));
  FirstChronLEdit->setText(QString::fromStdString(Params.First_ChronL));
  FirstChronREdit->setText(QString::fromStdString(Params.First_ChronR));
  PosPlateEdit->setText(QString::number(Params.PosOffsetPlateId));
  NegPlateEdit->setText(QString::number(Params.NegOffsetPlateId));
  EnChangeRotFile();
}

void GlobalParamsDlg::EnChangeRotFile() {
  const bool named = !RotModelEdit->text().isEmpty();
  PosPlateEdit->setEnabled(named);
  NegPlateEdit->setEnabled(named);
}

void GlobalParamsDlg::CmBrowse() {
  ui::FileDialogRequest request;
  request.filter = LoadStringUtf8(678);
  request.defaultExtension = "rot";
  request.mustExist = true;
  const ui::FileChoice choice = ui::Ui().OpenFile(request);
  if (!choice.accepted) return;
  RotModelEdit->setText(QString::fromStdString(choice.path));
  EnChangeRotFile();
}

bool GlobalParamsDlg::Refuse(int id) {
  ui::Ui().Message(LoadStringUtf8(id), LoadStringUtf8(kIdsProductName), ui::Icon::Stop);
  return false;
}

bool GlobalParamsDlg::CanClose() {
  const std::string rotModel = RotModelEdit->text().toStdString();
  if (!rotModel.empty()) {
    if (!io::FileExists(rotModel)) return Refuse(673);
    Params.RotModel = rotModel;
    const int32_t positive = ReadPlate(PosPlateEdit);
    if (positive < 1) return Refuse(674);
    Params.PosOffsetPlateId = positive;
    const int32_t negative = ReadPlate(NegPlateEdit);
    if (negative < 1) return Refuse(674);
    Params.NegOffsetPlateId = negative;
  } else {
    // Without a rotation model the plates mean nothing, whatever the edits show.
    Params.RotModel.clear();
    Params.PosOffsetPlateId = 0;
    Params.NegOffsetPlateId = 0;
  }
  for (const NumberField& f : kNumberFields) {
    Params.*f.value = ReadNumber(this->*f.edit);
    if (!f.accepted(Params.*f.value)) return Refuse(f.message);
  }
  Params.Last_Chron = ReadChron(LastChronEdit);
  Params.First_ChronL = ReadChron(FirstChronLEdit);
  Params.First_ChronR = ReadChron(FirstChronREdit);
  return Dialog::CanClose();
}
