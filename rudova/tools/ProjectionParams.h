#pragma once
// TProjectionParams: the form for the projection parameters of the map. Created once at start, owned by the main
// window. It shows the rotation model view's ProjectionSettings; nothing reads its controls back, so the settings and
// the reconstruction image stay as they were. Set and Cancel both close it.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
struct ProjectionSettings;

class TProjectionParams : public QDialog {
  Q_OBJECT
 public:
  explicit TProjectionParams(QWidget* owner);

  // Kind (item index), obliquity and region by "%.2f", grid spacing item
  // (spacing - 1, truncated).
  void SetParams(const ProjectionSettings& settings);
  // "Satellite" fixes the region to the whole globe and locks it; every other
  // kind unlocks the region edits and keeps their texts.
  void PrjKindChange();
  void PrjCancelClick();

  QComboBox* PrjKind;
  QLineEdit* ObliquityEdit;
  QGroupBox* RectangleGroup;
  QLineEdit *NEdit, *SEdit, *WEdit, *EEdit;
  QComboBox* GridSpacing;
  QPushButton *SetOK, *PrjCancel;
};
