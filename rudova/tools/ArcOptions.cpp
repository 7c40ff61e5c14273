/*
 * Lets the user turn automatic arc construction off or set its maximum gap, and reports the choice
 * by a signal. A show event loads the stored settings into the controls, toggling the box changes
 * only the gap edit, and OK reads the controls back, checks them and emits before closing. OK does
 * not update the stored pair, so SetSettings has to be called again before the next showing, or
 * the old values reappear.
 */
#include "rudova/tools/ArcOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include "platform/forms/FormSize.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"

TArcOptions::TArcOptions(QWidget* owner) : QDialog(owner) {
  setObjectName("ArcOptions");
  setWindowTitle("Arc Construction Options");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  setStyleSheet(
      "TArcOptions { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 #b09494); }");

  auto* layout = new QGridLayout(this);
  AutoFillCheckBox = new QCheckBox("Disable automatic arc construction", this);
  AutoFillCheckBox->setObjectName("AutoFillCheckBox");
  layout->addWidget(AutoFillCheckBox, 0, 0, 1, 2);
  layout->addWidget(new QLabel("Maximum gap (°deg):", this), 1, 0);
  MaxGapEdit = new QLineEdit(this);
  MaxGapEdit->setObjectName("MaxGapEdit");
  MaxGapEdit->setAlignment(Qt::AlignCenter);
  layout->addWidget(MaxGapEdit, 1, 1);
  OkButton = new QPushButton("OK", this);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  // Otherwise Cancel would become the default button while it has the focus, and Enter would
  // cancel; now Enter still means OK there.
  CancelButton->setAutoDefault(false);
  layout->addWidget(OkButton, 2, 0);
  layout->addWidget(CancelButton, 2, 1);

  connect(AutoFillCheckBox, &QCheckBox::toggled, this, [this] { AutoFillCheckBoxChange(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  forms::FixFormSize(this, 252, 138);
}

void TArcOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, as when a minimised window is restored;
  // reloading then would discard what the user has typed.
  if (!event->spontaneous()) FormShow();
}

void TArcOptions::FormShow() {
  const double gap = maxGap_;
  const bool off = !autoFill_;
  // The box is set without its change handler: that would replace the current
  // gap by the default one, and OK would then store it unasked.
  {
    const QSignalBlocker quiet(AutoFillCheckBox);
    AutoFillCheckBox->setChecked(off);
  }
  MaxGapEdit->setEnabled(!off);
  // The text is what OK parses later, so two decimals are all that survive: a gap of 1.256 is
  // shown as "1.26", and an untouched OK emits 1.26.
  MaxGapEdit->setText(off || gap == 0 ? QString() : QString::fromStdString(io::Format("%.2f", gap)));
}

void TArcOptions::AutoFillCheckBoxChange() {
  const bool off = AutoFillCheckBox->isChecked();
  MaxGapEdit->setEnabled(!off);
  MaxGapEdit->setText(off ? QString() : QStringLiteral("1.00"));
}

void TArcOptions::OkButtonClick() {
  if (AutoFillCheckBox->isChecked()) {
    emit SettingsChosen(false, 0);
    accept();
    return;
  }
  double gap = 0;
  if (!io::TryStrToFloat(MaxGapEdit->text().toStdString(), gap) || gap <= 0) {
    ui::Ui().BeepMessage("Bad gap value - Unable to proceed");
    return;
  }
  emit SettingsChosen(true, gap);
  accept();
}

void TArcOptions::CancelButtonClick() { reject(); }
