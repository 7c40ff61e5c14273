#pragma once
// TEulerGridForm: the form for small circles and meridians about a pole over a region. Created once at start, owned by the main window.
#include <QDialog>

class TEulerGridForm : public QDialog {
  Q_OBJECT
 public:
  explicit TEulerGridForm(QWidget* owner);
};
