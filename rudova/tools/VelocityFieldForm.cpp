#include "rudova/tools/VelocityFieldForm.h"

#include "rudova/Mainform.h"
#include "rudova/tools/OverlayManager.h"

TVelocityFieldForm::TVelocityFieldForm(QWidget* owner) : QDialog(owner) {
  setObjectName("VelocityFieldForm");
  setWindowTitle("Velocity Field");
  resize(447, 309);
}

bool TVelocityFieldForm::HasLocations() const {
  for (const Node<Element>* n = OverlayElements.head; n; n = n->next)
    if (n->tag == overlayNumber) return true;
  return false;
}

void TVelocityFieldForm::FormClose() {
  if (OverlayManager) OverlayManager->VelocityFieldDone(static_cast<int8_t>(editMode));
}

void TVelocityFieldForm::done(int result) {
  const bool wasOpen = isVisible();
  QDialog::done(result);
  if (wasOpen) FormClose();
}

bool TVelocityFieldForm::AddLocation(Element*) { return false; }
