/*
 * Collects the parameters of a theoretical profile in fourteen text fields and turns them into a
 * TheoParams. The constructor lays out the rows through AddRow, SetupWindow fills them with the
 * defaults, and CanClose gathers the texts and has ReadTheoParams check them together against
 * TimeScaleList. The fields hold the only working copy while the dialog is open, so what is
 * accepted is what the text says and not the defaults behind it.
 */
#include "ondri/model/ui/TheoProfileDlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ondri/data/ProcessData.h"
#include "ondri/data/StringTable.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/DialogUnits.h"

namespace {

// Layout in dialog units: two columns of seven rows 20 units apart, labels
// then 40 x 12 edits.
constexpr int kLeftLabelX = 8, kLeftEditX = 145;
constexpr int kRightLabelX = 207, kRightEditX = 342;
// Row i starts at 8 + 20 * i, so the last row, i = 6, starts at 128 and its field ends at 140,
// just above the etched line at 148. An eighth row would need that line, the buttons and the
// dialog height moved down.
constexpr int kFirstRowY = 8, kRowStep = 20;
constexpr int kEditWidth = 40, kEditHeight = 12;

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

TheoProfileDlg::TheoProfileDlg(QWidget* parent) : Dialog(parent, "Set Theoretical Model Parameters") {
  const QFontMetrics fm(font());
  auto row = [](int i) { return kFirstRowY + i * kRowStep; };
  // Created in the order of the tab stops: down the left column, then the right.
  depthEdit = AddRow(kLeftLabelX, row(0), "Depth to source (m):");
  rateEdit = AddRow(kLeftLabelX, row(1), "Full Spreading Rate (mm/yr):");
  magnetizationEdit = AddRow(kLeftLabelX, row(2), "Intensity of Magnetization (A/m):");
  thicknessEdit = AddRow(kLeftLabelX, row(3), "Magnetized Layer Thickness (km):");
  altitudeEdit = AddRow(kLeftLabelX, row(4), "Altitude of observation (km):");
  paleoStrikeEdit = AddRow(kLeftLabelX, row(5), QString::fromUtf8("Paleostrike of normal polarity prisms (°):"));
  paleoLatitudeEdit = AddRow(kLeftLabelX, row(6), QString::fromUtf8("Paleo-Latitude (°):"));
  presentStrikeEdit = AddRow(kRightLabelX, row(0), QString::fromUtf8("Present day strike (°):"));
  declinationEdit = AddRow(kRightLabelX, row(1), QString::fromUtf8("Declination of reference field (°):"));
  inclinationEdit = AddRow(kRightLabelX, row(2), QString::fromUtf8("Inclination of reference field (°):"));
  lastChronEdit = AddRow(kRightLabelX, row(3), "Last Chron:");
  oldestChronEdit = AddRow(kRightLabelX, row(4), "Oldest Chron:");
  resolutionEdit = AddRow(kRightLabelX, row(5), "Model Resolution (km):");
  obliquityEdit = AddRow(kRightLabelX, row(6), QString::fromUtf8("Profile Obliquity (°):"));

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(0, DialogUnitsY(fm, 148), DialogUnitsX(fm, 392), 2);

  okButton = new QPushButton("&OK", this);
  okButton->setDefault(true);
  okButton->setGeometry(DialogUnitsX(fm, 78), DialogUnitsY(fm, 156), DialogUnitsX(fm, 100), DialogUnitsY(fm, 20));
  cancelButton = new QPushButton("&Cancel", this);
  cancelButton->setGeometry(DialogUnitsX(fm, 214), DialogUnitsY(fm, 156), DialogUnitsX(fm, 100),
                            DialogUnitsY(fm, 20));
  connect(okButton, &QPushButton::clicked, this, [this] { CmOk(); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { CmCancel(); });
  setFixedSize(DialogUnitsX(fm, 392), DialogUnitsY(fm, 186));
}

TheoProfileDlg::~TheoProfileDlg() = default;

// The label's x alone picks the column: kLeftLabelX puts the field at 145, and any other value
// puts it at 342. A third column would need its own case here.
QLineEdit* TheoProfileDlg::AddRow(int x, int y, const QString& label) {
  const QFontMetrics fm(font());
  const int editX = x == kLeftLabelX ? kLeftEditX : kRightEditX;
  // A label takes the row's full height, so that a long one wraps onto a
  // second line beside its field rather than being cut.
  auto* text = new QLabel(label, this);
  // The label starts (20 - 12) / 2 = 4 units above its field, which centres the two on each other.
  // In the first row the label covers 4 to 24 and the field 8 to 20, so labels of neighbouring
  // rows touch but do not overlap.
  text->setGeometry(DialogUnitsX(fm, x), DialogUnitsY(fm, y - (kRowStep - kEditHeight) / 2),
                    DialogUnitsX(fm, editX - x - 2), DialogUnitsY(fm, kRowStep));
  text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  text->setWordWrap(true);
  auto* edit = new QLineEdit(this);
  edit->setGeometry(DialogUnitsX(fm, editX), DialogUnitsY(fm, y), DialogUnitsX(fm, kEditWidth),
                    DialogUnitsY(fm, kEditHeight));
  text->setBuddy(edit);
  return edit;
}

void TheoProfileDlg::SetupWindow() {
  // Always the defaults: an earlier run's values are not kept.
  const TheoParams d;
  auto put = [](QLineEdit* edit, const std::string& text) { edit->setText(QString::fromStdString(text)); };
  // These formats also limit precision, because OK reads the text back. A default with more
  // decimals than its format shows would be rounded even if the user never touched the field, so a
  // finer default needs a finer format.
  put(depthEdit, io::Format("%.0f", d.depth));
  put(rateEdit, io::Format("%.1f", d.rate));
  put(magnetizationEdit, io::Format("%.1f", d.magnetization));
  put(thicknessEdit, io::Format("%.1f", d.thickness));
  put(altitudeEdit, io::Format("%.1f", d.altitude));
  put(paleoStrikeEdit, io::Format("%.1f", d.paleoStrike));
  put(presentStrikeEdit, io::Format("%.1f", d.presentStrike));
  // The declination is converted for display by ShownDeclination, unlike the other numbers, which
  // are formatted directly from the defaults.
  put(declinationEdit, io::Format("%.1f", ShownDeclination(d.fieldDeclination)));
  put(paleoLatitudeEdit, io::Format("%.1f", d.paleoLatitude));
  put(inclinationEdit, io::Format("%.1f", d.fieldInclination));
  put(obliquityEdit, io::Format("%.1f", d.obliquity));
  put(lastChronEdit, d.lastChron);
  put(oldestChronEdit, d.oldestChron);
  put(resolutionEdit, io::Format("%.1f", d.resolution));
}

// Texts are passed on unparsed, so number and chron rules stay in ReadTheoParams. A new parameter
// needs its field in the constructor, its default in SetupWindow and its text here.
bool TheoProfileDlg::CanClose() {
  TheoParamTexts t;
  t.depth = Text(depthEdit);
  t.rate = Text(rateEdit);
  t.magnetization = Text(magnetizationEdit);
  t.thickness = Text(thicknessEdit);
  t.altitude = Text(altitudeEdit);
  t.paleoStrike = Text(paleoStrikeEdit);
  t.paleoLatitude = Text(paleoLatitudeEdit);
  t.presentStrike = Text(presentStrikeEdit);
  t.fieldDeclination = Text(declinationEdit);
  t.fieldInclination = Text(inclinationEdit);
  t.lastChron = Text(lastChronEdit);
  t.oldestChron = Text(oldestChronEdit);
  t.resolution = Text(resolutionEdit);
  t.obliquity = Text(obliquityEdit);
  std::string message;
  // Zero means that the whole set was accepted; any other result shows the reader's message and
  // keeps the dialog open with the typed texts untouched. Use params only after a true return.
  if (ReadTheoParams(t, TimeScaleList, &params, &message) == 0) return true;
  ui::Ui().Message(message, LoadStringUtf8(kIdsProductName), ui::Icon::Stop);
  return false;
}
