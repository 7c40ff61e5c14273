#pragma once
// TProjectionParams: the form for the projection parameters of the map. Created once at start, owned by the main window.
#include <QDialog>

class TProjectionParams : public QDialog {
  Q_OBJECT
 public:
  explicit TProjectionParams(QWidget* owner);
};
