#include "rudova/tools/ArcOptions.h"

TArcOptions::TArcOptions(QWidget* owner) : QDialog(owner) {
  setObjectName("ArcOptions");
  setWindowTitle("Arc Construction Options");
  resize(252, 138);
}
