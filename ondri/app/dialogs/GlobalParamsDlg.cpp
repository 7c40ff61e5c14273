#include "ondri/app/dialogs/GlobalParamsDlg.h"

#include <cmath>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "kinematics/NumberFields.h"
#include "ondri/app/dialogs/DialogLayout.h"
#include "ondri/data/ChronNames.h"
#include "ondri/data/GlobalParamsCheck.h"
#include "ondri/data/ProjectNames.h"
#include "ondri/data/StringTable.h"
#include "platform/io/Numbers.h"

namespace {

constexpr int kBrowseId = 102;
// Characters read from each kind of edit, as many as its value may need.
constexpr int kNumberChars = 31;
constexpr int kPlateChars = 11;
constexpr int kNumberEditWidth = 90;

double ReadNumber(const QLineEdit* edit) {
  return io::StrToFiniteD(edit->text().left(kNumberChars).toStdString().c_str());
}

// A plate identifier, or 0 (which no plate is) for text that is no whole
// number: "701x" names no plate, rather than 701.
int32_t ReadPlate(const QLineEdit* edit) {
  int32_t plate = 0;
  return io::TryStrToInt(edit->text().left(kPlateChars).toStdString(), plate) ? plate : 0;
}

// The leading characters of the edit that fit in the kChronNameMax bytes of
// UTF-8 of a chron name (as the time scale holds them, so that each of its
// names is read whole).
std::string ReadChron(const QLineEdit* edit) {
  constexpr int kChronBytes = static_cast<int>(kChronNameMax);
  QString name = edit->text().left(kChronBytes);
  while (name.toUtf8().size() > kChronBytes) name.chop(1);
  return name.toStdString();
}

// Whether the edit would read `text` back as `value`.
bool ReadsBack(const std::string& text, double value) {
  return text.size() <= static_cast<size_t>(kNumberChars) && io::StrToD(text.c_str()) == value;
}

// The value in the field's format, or with more digits where that format
// would change it (0.0001 km is no "0.000"): OK on an untouched dialog keeps
// every value.
QString Shown(const char* format, double value) {
  std::string text = io::Format(format, value);
  for (int digits = 1; digits <= 17 && !ReadsBack(text, value); ++digits) text = io::Format("%.*g", digits, value);
  return QString::fromStdString(text);
}

// The numeric fields in the order they are checked: each is read, stored,
// then tested (GlobalParamRefusal); a failed test answers with its message.
struct NumberField {
  QLineEdit* GlobalParamsDlg::*edit;
  double GlobalParams::*value;
  const char* format;
};

const NumberField kNumberFields[] = {
    {&GlobalParamsDlg::VelocityEdit, &GlobalParams::Velocity, "%.1f"},
    {&GlobalParamsDlg::AsymmetryEdit, &GlobalParams::Asymmetry, "%.1f"},
    {&GlobalParamsDlg::MagnetizationEdit, &GlobalParams::Magnetization, "%.1f"},
    {&GlobalParamsDlg::AxialMagnetizationEdit, &GlobalParams::Axial_Magnetization, "%.1f"},
    {&GlobalParamsDlg::ThicknessEdit, &GlobalParams::Thickness, "%.1f"},
    {&GlobalParamsDlg::DipEdit, &GlobalParams::Dip, "%.1f"},
    {&GlobalParamsDlg::AltitudeEdit, &GlobalParams::Altitude, "%.1f"},
    {&GlobalParamsDlg::CutoffEdit, &GlobalParams::Cutoff, "%.1f"},
    {&GlobalParamsDlg::DeclinationEdit, &GlobalParams::D, "%.3f"},
    {&GlobalParamsDlg::InclinationEdit, &GlobalParams::I, "%.3f"},
    {&GlobalParamsDlg::ModResEdit, &GlobalParams::Mod_Res, "%.3f"},
    {&GlobalParamsDlg::ObliquityEdit, &GlobalParams::Obliquity, "%.1f"},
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
  ObliquityEdit = edit(8, 0, "Default Profile Obliquity (°):");
  LastChronEdit = edit(9, 0, "Last Chron:");
  FirstChronLEdit = edit(10, 0, "First Chron - Left Side:");
  FirstChronREdit = edit(11, 0, "First Chron - Right Side:");
  ThicknessEdit = edit(4, 3, "Magnetized Layer Thickness (km):");
  DipEdit = edit(5, 3, "Block Walls Dip (°):");
  AltitudeEdit = edit(6, 3, "Survey Altitude (km):");
  CutoffEdit = edit(7, 3, "Cutoff Distance:");
  ModResEdit = edit(8, 3, "Model Res. (km):");
  DeclinationEdit = edit(9, 3, "Mean declination of reference field (°):");
  InclinationEdit = edit(10, 3, "Mean inclination of reference field (°):");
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
  request.filter = LoadStringUtf8(kIdsRotationFilter);
  request.defaultExtension = "rot";
  request.mustExist = true;
  const ui::FileChoice choice = ui::Ui().OpenFile(request);
  if (!choice.accepted) return;
  RotModelEdit->setText(QString::fromStdString(choice.path));
  EnChangeRotFile();
}

bool GlobalParamsDlg::Refuse(int id, const std::string& detail) {
  ui::Ui().Message(WithDetail(LoadStringUtf8(id), detail), LoadStringUtf8(kIdsProductName), ui::Icon::Stop);
  return false;
}

bool GlobalParamsDlg::CanClose() {
  const std::string rotModel = RotModelEdit->text().toStdString();
  if (!rotModel.empty()) {
    std::string found;
    if (!FindProjectFile(rotModel, &found)) return Refuse(kIdsRotationFileNotFound);
    Params.RotModel = rotModel;
    const int32_t positive = ReadPlate(PosPlateEdit);
    if (positive < 1) return Refuse(kIdsBadPlateNumber);
    Params.PosOffsetPlateId = positive;
    const int32_t negative = ReadPlate(NegPlateEdit);
    if (negative < 1) return Refuse(kIdsBadPlateNumber);
    Params.NegOffsetPlateId = negative;
  } else {
    // Without a rotation model the plates mean nothing, whatever the edits show.
    Params.RotModel.clear();
    Params.PosOffsetPlateId = 0;
    Params.NegOffsetPlateId = 0;
  }
  for (const NumberField& f : kNumberFields) {
    Params.*f.value = ReadNumber(this->*f.edit);
    if (const int32_t id = GlobalParamRefusal(f.value, Params.*f.value)) return Refuse(id);
  }
  Params.Last_Chron = ReadChron(LastChronEdit);
  Params.First_ChronL = ReadChron(FirstChronLEdit);
  Params.First_ChronR = ReadChron(FirstChronREdit);
  // The model starts at the Last Chron: one the time scale does not hold
  // would refuse every Forward Modelling. A First Chron ends its side there:
  // one the scale does not hold ran the model to its full extent. Empty, a
  // side has no first chron.
  if (TimeScaleList.Count() > 0) {
    const struct {
      const char* field;
      const std::string& name;
      bool mayBeEmpty;
    } chrons[] = {{"Last Chron", Params.Last_Chron, false},
                  {"First Chron - Left Side", Params.First_ChronL, true},
                  {"First Chron - Right Side", Params.First_ChronR, true}};
    for (const auto& c : chrons) {
      bool found = c.mayBeEmpty && c.name.empty();
      for (const Node<TimeScaleChron>* n = TimeScaleList.head; n && !found; n = n->next)
        found = c.name == n->data->name;
      if (!found) return Refuse(kIdsBadChronName, ChronNotInScaleText(c.field, c.name, TimeScaleList));
    }
  }
  return Dialog::CanClose();
}
