#pragma once
// TVelocityFieldForm: the form for the velocity field of a plate at an age; shown without being modal. Created once at start, owned by the main window.
#include <QDialog>

class TVelocityFieldForm : public QDialog {
  Q_OBJECT
 public:
  explicit TVelocityFieldForm(QWidget* owner);
};
