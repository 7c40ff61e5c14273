#pragma once
// ColorComboBox: a drop-down list of named colours, each shown as a swatch
// and its name, whose value is a 32-bit ARGB colour (alpha on top). The
// named colours are opaque; a colour set by code that is not among them is
// added as an item of its own ("#AARRGGBB"), so that showing a value never
// changes it. A changed selection, by the user or by code, runs OnChange.
#include <QComboBox>
#include <cstdint>
#include <functional>

namespace forms {

class ColorComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ColorComboBox(QWidget* parent = nullptr);

  uint32_t Color() const;
  void SetColor(uint32_t argb);

  std::function<void()> OnChange;
};

}  // namespace forms
