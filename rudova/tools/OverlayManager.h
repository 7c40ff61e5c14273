#pragma once
// TOverlayManager: the form for the list of overlays (images, Euler-pole grids, velocity fields); shown without being modal. Created once at start, owned by the main window.
#include <QDialog>

class TOverlayManager : public QDialog {
  Q_OBJECT
 public:
  explicit TOverlayManager(QWidget* owner);
};
