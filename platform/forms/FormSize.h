#pragma once
// A form of fixed size, given in pixels as it was designed, that still shows
// every caption, label and value whole in the font at hand: it grows to its
// layout's preferred size where that is larger, never shrinks below the design.
#include <QLayout>
#include <QSize>
#include <QWidget>

namespace forms {

// Call once the form's layout holds all its controls.
inline void FixFormSize(QWidget* form, int width, int height) {
  if (QLayout* layout = form->layout()) layout->activate();
  form->setFixedSize(QSize(width, height).expandedTo(form->sizeHint()));
}

}  // namespace forms
