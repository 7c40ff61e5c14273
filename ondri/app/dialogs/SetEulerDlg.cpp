/*
 * Collects the Euler pole, opening angle, node spacing and rotation sense, and offers them to the
 * project window through the EulerPoleSource interface. CmSet copies the controls into the members
 * and sets Valid only after the range checks pass; Parameters then returns a snapshot of those
 * members. Edits made after a Set therefore have no effect until the next one. Closing runs
 * through done, which notifies the owner while this object is still whole.
 */
#include "ondri/app/dialogs/SetEulerDlg.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "ondri/data/StringTable.h"
#include "ondri/model/ui/CommandIds.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/DialogUnits.h"
#include "platform/windows/Window.h"

namespace {

// The fields hold what their width shows; the numbers are read from at most
// this many characters.
constexpr int kFieldChars = 11;

}  // namespace

SetEulerDlg::SetEulerDlg(Window* parent) : Dialog(parent, "Euler Pole"), owner_(parent) {
  const QFontMetrics fm(font());
  // The layout's proportions, widened as a whole when this font's longest
  // texts would not fit their places (the radio buttons' marks included).
  const double scale = std::max({1.0, DialogTextFit(fm, "Total Opening Angle:", 68, 0),
                                 DialogTextFit(fm, "Counterclockwise Rotation", 99, 24)});
  // Only horizontal measures are scaled, since long texts need width and not height. At a scale of
  // 1.25, a measure of 40 pixels becomes 50; fractions are cut off.
  auto x = [&](int du) { return static_cast<int>(DialogUnitsX(fm, du) * scale); };
  auto place = [&](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(x(left), DialogUnitsY(fm, top), x(width), DialogUnitsY(fm, height));
  };
  auto edit = [&](const char* label, int y) {
    place(new QLabel(label, this), 8, y + 1, 68, 9);
    auto* e = new QLineEdit(this);
    e->setMaxLength(kFieldChars);
    place(e, 77, y, 40, 12);
    return e;
  };
  latitudeEdit = edit("Pole Latitude:", 6);
  longitudeEdit = edit("Pole Longitude:", 26);
  angleEdit = edit("Total Opening Angle:", 46);

  auto* group = new QGroupBox("Sort output data by:", this);
  place(group, 8, 68, 112, 50);
  counterclockwise = new QRadioButton("Counterclockwise Rotation", this);
  place(counterclockwise, 14, 82, 99, 12);
  clockwise = new QRadioButton("Clockwise Rotation", this);
  place(clockwise, 14, 101, 83, 12);

  place(new QLabel(QString::fromUtf8("Node Spacing (\u00B0):"), this), 8, 132, 68, 8);
  spacingList = new QComboBox(this);
  place(spacingList, 77, 130, 41, 13);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  place(line, 1, 157, 124, 1);
  setButton = new QPushButton("&Set", this);
  place(setButton, 14, 163, 100, 15);
  closeButton = new QPushButton("&Close", this);
  place(closeButton, 14, 187, 100, 15);
  setFixedSize(x(128), DialogUnitsY(fm, 209));

  OnCommand(kIdSet, &SetEulerDlg::CmSet);
  connect(setButton, &QPushButton::clicked, this, [this] { CmSet(); });
  connect(closeButton, &QPushButton::clicked, this, [this] { CmCancel(); });
}

SetEulerDlg::~SetEulerDlg() = default;

void SetEulerDlg::SetupWindow() {
  // Entry k - 1 shows k * 0.1, and CmSet computes the spacing from the index instead of reading
  // the text. Changing the step or the order here means changing that formula too.
  for (int k = 1; k <= 10; ++k) spacingList->addItem(QString::fromStdString(io::Format("%.1f", k * 0.1)));
  counterclockwise->setChecked(true);
  spacingList->setCurrentIndex(0);
}

void SetEulerDlg::CmSet() {
  auto read = [](const QLineEdit* e) { return io::StrToFiniteD(e->text().left(kFieldChars).toStdString().c_str()); };
  // The three numbers are stored before they are checked, so after a refusal they hold the refused
  // input. Valid tells whether they may be used.
  PoleLatitude = read(latitudeEdit);
  PoleLongitude = read(longitudeEdit);
  OpeningAngle = read(angleEdit);
  // 0 means no fault so far. The poles of the globe and the 180 degree meridian are allowed, but
  // an opening angle of exactly 0 or 90 is not. An empty latitude or longitude reads as 0 and
  // passes, while an empty angle fails.
  int message = 0;
  // Written so that a field that is not a number (NaN) fails too.
  if (!(PoleLatitude >= -90.0 && PoleLatitude <= 90.0))
    message = kIdsBadLatitude;
  else if (!(PoleLongitude >= -180.0 && PoleLongitude <= 180.0))
    message = kIdsBadLongitude;
  else if (!(OpeningAngle > 0.0 && OpeningAngle < 90.0))
    message = kIdsBadOpeningAngle;
  if (message != 0) {
    // A failed Set also withdraws the values of an earlier successful one.
    Valid = 0;
    ui::Ui().BeepMessage(LoadStringUtf8(message), LoadStringUtf8(kIdsProductName), ui::Icon::Stop);
    return;
  }
  Clockwise = counterclockwise->isChecked() ? 0 : 1;
  // Index 0 gives 0.1 and index 4 gives 0.5, matching the texts in the list.
  NodeSpacing = (spacingList->currentIndex() + 1) * 0.1;
  Valid = 1;
  ui::Ui().Message(LoadStringUtf8(kIdsClickRidgeAxis), LoadStringUtf8(kIdsProductName), ui::Icon::Information);
}

// Does not look at Valid, so a caller has to ask IsValid first.
EulerPoleParams SetEulerDlg::Parameters() const {
  EulerPoleParams p;
  p.PoleLatitude = PoleLatitude;
  p.PoleLongitude = PoleLongitude;
  p.OpeningAngle = OpeningAngle;
  p.NodeSpacing = NodeSpacing;
  p.Clockwise = Clockwise;
  return p;
}

void SetEulerDlg::done(int result) {
  Window* owner = owner_;
  // Cleared before the message goes out, so a second call of done, even one made while the owner
  // handles the message, does not notify it again.
  owner_ = nullptr;
  // The cast to EulerPoleSource comes first because, with two base classes, that part can lie at
  // another address than the dialog itself. The receiver must turn the number back into that same
  // type.
  if (owner) owner->SendMessage(kWmDialogClosed, 0, reinterpret_cast<intptr_t>(static_cast<EulerPoleSource*>(this)));
  Dialog::done(result);
  // Deletion waits for the event loop, so the calls still running on this object can return first.
  // The dialog must therefore be created with new.
  deleteLater();
}
