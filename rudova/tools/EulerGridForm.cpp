#include "rudova/tools/EulerGridForm.h"

TEulerGridForm::TEulerGridForm(QWidget* owner) : QDialog(owner) {
  setObjectName("EulerGridForm");
  setWindowTitle("Euler Pole Grid");
  resize(486, 311);
}
