#pragma once
// TVelocityFieldForm: the form for the velocity field of a plate at an age; shown without being modal. Created once at start, owned by the main window.
#include <QDialog>

class Element;

class TVelocityFieldForm : public QDialog {
  Q_OBJECT
 public:
  explicit TVelocityFieldForm(QWidget* owner);

  // A location pressed on the map, as a new arrow element at the point. True
  // when the form took it (it then owns the element); a refused one stays the
  // caller's. The form takes no location yet: every one is refused.
  bool AddLocation(Element* arrow);
};
