#pragma once
// TImportItems: the form for the parameters of a point import. Created once at start, owned by the main window.
#include <QDialog>

class TImportItems : public QDialog {
  Q_OBJECT
 public:
  explicit TImportItems(QWidget* owner);
};
