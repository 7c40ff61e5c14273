#include "rudova/tools/ImportItems.h"

TImportItems::TImportItems(QWidget* owner) : QDialog(owner) {
  setObjectName("ImportItems");
  setWindowTitle("Import Parameters");
  resize(568, 567);
}
