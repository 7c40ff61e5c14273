#include "rudova/tools/OverlayManager.h"

TOverlayManager::TOverlayManager(QWidget* owner) : QDialog(owner) {
  setObjectName("OverlayManager");
  setWindowTitle("Overlay Manager");
  resize(617, 447);
}
