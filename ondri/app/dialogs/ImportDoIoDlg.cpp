/*
 * Collects an input and an output file name for the field-parameter import. The constructor lays
 * the controls out in dialog units and wires the buttons; each Browse button fills its edit
 * through BrowseInto, and a name may equally be typed. CanClose is where the names are checked: it
 * copies the edits into InputPath and OutputPath, then lets AcceptOutput have the last word on the
 * output name.
 */
#include "ondri/app/dialogs/ImportDoIoDlg.h"

#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ondri/app/dialogs/SetFilenameDlg.h"
#include "ondri/data/StringTable.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/DialogUnits.h"

namespace {
constexpr int kIdBrowseInput = 102;
constexpr int kIdBrowseOutput = 150;

// The text file's open dialog; on OK its choice replaces the edit's text. The
// input must exist; the output may be a new name.
void BrowseInto(QLineEdit* edit, bool mustExist) {
  ui::FileDialogRequest request;
  request.filter = LoadStringUtf8(kIdsTextFilter);
  request.defaultExtension = "txt";
  request.mustExist = mustExist;
  const ui::FileChoice choice = ui::Ui().OpenFile(request);
  // A cancelled choice leaves whatever the edit already held.
  if (choice.accepted) edit->setText(QString::fromStdString(choice.path));
}
}  // namespace

ImportDoIoDlg::ImportDoIoDlg(QWidget* parent) : Dialog(parent, "Import (Do,Io) along flow line") {
  const QFontMetrics fm(font());
  // Dialog units scale with the font, so the layout grows with its text.
  auto place = [&fm](QWidget* w, int x, int y, int width, int height) {
    SetGeometryInDialogUnits(w, fm, x, y, width, height);
  };
  auto* inputLabel = new QLabel("Input IGRF/DGRF Total Field Data File at Survey Time:", this);
  place(inputLabel, 8, 8, 184, 8);
  InputEdit = new QLineEdit(this);
  place(InputEdit, 8, 18, 248, 12);
  inputLabel->setBuddy(InputEdit);
  inputBrowseButton = new QPushButton("Browse...", this);
  place(inputBrowseButton, 263, 18, 90, 13);
  auto* outputLabel = new QLabel("Output Geomagnetic Parameters Data File:", this);
  place(outputLabel, 8, 43, 144, 8);
  OutputEdit = new QLineEdit(this);
  place(OutputEdit, 8, 53, 248, 12);
  outputLabel->setBuddy(OutputEdit);
  outputBrowseButton = new QPushButton("Browse...", this);
  place(outputBrowseButton, 263, 52, 90, 13);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  // The position scales with the font, but the line stays 2 pixels thick.
  line->setGeometry(DialogUnitsX(fm, 2), DialogUnitsY(fm, 78), DialogUnitsX(fm, 358), 2);
  okButton = new QPushButton("&OK", this);
  okButton->setDefault(true);
  place(okButton, 31, 89, 120, 14);
  cancelButton = new QPushButton("&Cancel", this);
  place(cancelButton, 211, 89, 120, 14);
  // Labels wider in this font than their layout take the room beside them.
  for (QLabel* label : {inputLabel, outputLabel})
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
  // The Browse buttons end at 263 + 90 = 353 and OK at 89 + 14 = 103, which leaves margins of 10
  // and 12 units.
  setFixedSize(DialogUnitsX(fm, 363), DialogUnitsY(fm, 115));

  OnCommand(kIdBrowseInput, &ImportDoIoDlg::CmBrowseInput);
  OnCommand(kIdBrowseOutput, &ImportDoIoDlg::CmBrowseOutput);
  connect(inputBrowseButton, &QPushButton::clicked, this, [this] { CmBrowseInput(); });
  connect(outputBrowseButton, &QPushButton::clicked, this, [this] { CmBrowseOutput(); });
  connect(okButton, &QPushButton::clicked, this, [this] { CmOk(); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { CmCancel(); });
}

ImportDoIoDlg::~ImportDoIoDlg() = default;

void ImportDoIoDlg::CmBrowseInput() { BrowseInto(InputEdit, true); }
void ImportDoIoDlg::CmBrowseOutput() { BrowseInto(OutputEdit, false); }

bool ImportDoIoDlg::CanClose() {
  // Each name is stored before its check, so a refused OK has already changed InputPath and
  // perhaps OutputPath.
  InputPath = InputEdit->text().toStdString();
  if (!InputNameFound(InputPath)) {
    ui::Ui().Message(LoadStringUtf8(kIdsFileNotFound), LoadStringUtf8(kIdsProductName), ui::Icon::Stop);
    return false;
  }
  OutputPath = OutputEdit->text().toStdString();
  // The reference field is saved under this name with the project: without
  // one every later save would fail.
  if (OutputPath.empty()) {
    ui::Ui().Message(LoadStringUtf8(kIdsNoOutputFile), LoadStringUtf8(kIdsProductName), ui::Icon::Stop);
    return false;
  }
  // Reached only with an input that was found and an output that is named. The test for an unset
  // AcceptOutput comes first because calling an empty std::function throws.
  return !AcceptOutput || AcceptOutput(OutputPath);
}
