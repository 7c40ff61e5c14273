#include "rudova/tools/VelocityFieldForm.h"

TVelocityFieldForm::TVelocityFieldForm(QWidget* owner) : QDialog(owner) {
  setObjectName("VelocityFieldForm");
  setWindowTitle("Velocity Field");
  resize(447, 309);
}

bool TVelocityFieldForm::AddLocation(Element*) { return false; }
