#pragma once
// ColorComboBox: a drop-down list of the named colours, each shown with a
// swatch, whose value is a 32-bit ARGB colour (alpha on top). A colour that
// has no name is added as an item of its own ("#AARRGGBB") when it is set, so
// that what is shown is always the value. Opaque black at first.
#include <QComboBox>
#include <cstdint>

namespace forms {

class ColorComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ColorComboBox(QWidget* parent = nullptr);

  uint32_t Color() const;
  void SetColor(uint32_t argb);

 private:
  void AddColor(const QString& name, uint32_t argb);
};

}  // namespace forms
