/*
 * Shows three projection settings in a fixed-size dialog and hands them back through public
 * fields. The constructor places the controls in dialog units, then widens the layout where the
 * font needs more room. SetupWindow fills in the starting values, and CanClose is where the fields
 * are written from the controls. CanClose stores each value before testing it, so the fields count
 * as accepted only once it has returned true.
 */
#include "ondri/app/dialogs/ProjectDlg.h"

#include <algorithm>
#include <initializer_list>

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "kinematics/NumberFields.h"
#include "ondri/data/StringTable.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/DialogUnits.h"

ProjectDlg::ProjectDlg(QWidget* parent) : Dialog(parent, "Project Ship-Track Data") {
  const QFontMetrics fm(font());
  auto place = [&fm](QWidget* w, int x, int y, int width, int height) {
    SetGeometryInDialogUnits(w, fm, x, y, width, height);
  };
  SortGroup = new QGroupBox("Output Data Sorting", this);
  place(SortGroup, 8, 10, 100, 56);
  // The buttons are children of the dialog placed over the group box, so
  // their positions are the dialog's; auto-exclusive as siblings.
  LatitudeButton = new QRadioButton("Increasing Latitudes", this);
  place(LatitudeButton, 17, 27, 75, 12);
  LongitudeButton = new QRadioButton("Increasing Longitudes", this);
  place(LongitudeButton, 17, 43, 83, 12);

  auto* decimationLabel = new QLabel("Decimation distance along x-axis [km]:", this);
  place(decimationLabel, 120, 10, 132, 8);
  DecimationEdit = new QLineEdit(this);
  place(DecimationEdit, 120, 21, 40, 12);
  decimationLabel->setBuddy(DecimationEdit);
  auto* distanceLabel = new QLabel("Max Allowed Distance from Flow Line [km]:", this);
  place(distanceLabel, 120, 42, 136, 8);
  MaxDistanceEdit = new QLineEdit(this);
  place(MaxDistanceEdit, 120, 53, 40, 12);
  distanceLabel->setBuddy(MaxDistanceEdit);

  okButton = new QPushButton("&OK", this);
  okButton->setDefault(true);
  place(okButton, 35, 84, 80, 20);
  cancelButton = new QPushButton("&Cancel", this);
  place(cancelButton, 149, 84, 80, 20);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(DialogUnitsX(fm, 4), DialogUnitsY(fm, 72), DialogUnitsX(fm, 256), 2);

  // Texts wider in this font than their layout give the dialog the room they need.
  int right = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{LatitudeButton, LongitudeButton}) {
    w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
    right = std::max(right, w->geometry().right());
  }
  const int margin = DialogUnitsX(fm, 8);
  SortGroup->resize(std::max(SortGroup->width(), right + margin - SortGroup->x()), SortGroup->height());
  // How far the right-hand column must move to stay one margin clear of the group box. With the
  // box ending at pixel 230, a margin of 16 and the label at 240, the shift is 6; with the label
  // at 260 the sum is negative and the column stays where it is.
  const int shift = std::max(0, SortGroup->geometry().right() + margin - decimationLabel->x());
  right = 0;
  // All four controls move by the same shift, so labels and fields stay aligned. Only the labels
  // grow with their text; the fields keep their layout width. The rightmost edge found here sets
  // the dialog's width below.
  for (QWidget* w : std::initializer_list<QWidget*>{decimationLabel, DecimationEdit, distanceLabel, MaxDistanceEdit}) {
    w->move(w->x() + shift, w->y());
    if (w == decimationLabel || w == distanceLabel)
      w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
    right = std::max(right, w->geometry().right());
  }
  const int width = std::max(DialogUnitsX(fm, 265), right + margin);
  // Leaves the same gap on the right as on the left: starting at pixel 8 in a dialog 530 wide, the
  // line becomes 514 long.
  line->resize(width - 2 * line->x(), line->height());
  setFixedSize(width, DialogUnitsY(fm, 112));

  connect(okButton, &QPushButton::clicked, this, [this] { CmOk(); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { CmCancel(); });
}

ProjectDlg::~ProjectDlg() = default;

void ProjectDlg::SetupWindow() {
  // Always the defaults: an earlier projection's settings are not shown.
  LongitudeButton->setChecked(true);
  // Both starting texts convert to numbers above 0, so OK without any edit passes the checks in
  // CanClose.
  DecimationEdit->setText("1.0");
  MaxDistanceEdit->setText("30.0");
}

bool ProjectDlg::CanClose() {
  const std::string caption = LoadStringUtf8(kIdsProductName);
  Sorting = LatitudeButton->isChecked() ? 2 : 1;
  const std::string decimation = DecimationEdit->text().toStdString();
  DecimationDistance = io::StrToFiniteD(decimation.c_str());
  // An empty field converts to 0 and is refused like a negative number. The negated test also
  // refuses NaN, which a plain "<= 0" would let through.
  if (!(DecimationDistance > 0)) {
    // The message speaks of a resolution: the box it means is named below it.
    ui::Ui().Message(
        WithDetail(LoadStringUtf8(kIdsBadResolutionValue), FormatStringText(kIdsBadDecimation, decimation)),
        caption, ui::Icon::Stop);
    return false;
  }
  // Reached only with a good decimation distance, so a refusal above leaves MaxDistance as it was
  // and the user sees one message at a time.
  MaxDistance = io::StrToFiniteD(MaxDistanceEdit->text().toStdString().c_str());
  if (!(MaxDistance > 0)) {
    ui::Ui().Message(LoadStringUtf8(kIdsBadMaxDistance), caption, ui::Icon::Stop);
    return false;
  }
  return true;
}
