/*
 * Sets up a dialog with only its name, title and starting size.
 */
#include "rudova/ProjectionParams.h"

TProjectionParams::TProjectionParams(QWidget* owner) : QDialog(owner) {
  setObjectName("ProjectionParams");
  setWindowTitle("Projection Parameters");
  resize(376, 223);
}
