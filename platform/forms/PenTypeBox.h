#pragma once
// PenTypeBox: the pen-type list of the tool forms, four items each pictured
// by a 64 x 12 black line drawn with its pen: 0 solid, 1 dashed, 2 dotted,
// 3 dash-dot. Item 0 is selected at first.
#include <QListWidget>
#include <cstdint>

namespace forms {

class PenTypeBox : public QListWidget {
  Q_OBJECT
 public:
  explicit PenTypeBox(QWidget* parent = nullptr);

  // The selected item's pen type: items 0, 1 and 2 give their index, any
  // other selection (none included) 3.
  int32_t PenType() const;
  // Selects the item of the pen type; a value outside 0..3 selects none.
  void SetPenType(int32_t penType);
};

}  // namespace forms
