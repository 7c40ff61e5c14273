#pragma once
// TArcOptions: the form for the spacing of arcs built automatically along great circles. Created once at start, owned by the main window.
#include <QDialog>

class TArcOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TArcOptions(QWidget* owner);
};
