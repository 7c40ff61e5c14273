#include "platform/forms/ColorComboBox.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace forms {

ColorComboBox::ColorComboBox(QWidget* parent) : QComboBox(parent) {
  for (const QString& name : QColor::colorNames()) {
    if (name == "transparent") continue;
    QString shown = name;
    shown[0] = shown[0].toUpper();
    AddColor(shown, QColor::fromString(name).rgba());
  }
  SetColor(0xFF000000);
}

void ColorComboBox::AddColor(const QString& name, uint32_t argb) {
  QPixmap swatch(16, 12);
  swatch.fill(Qt::transparent);
  QPainter p(&swatch);
  p.setPen(Qt::gray);
  p.setBrush(QColor::fromRgba(argb));
  p.drawRect(0, 0, 15, 11);
  p.end();
  addItem(QIcon(swatch), name, QVariant::fromValue(argb));
}

uint32_t ColorComboBox::Color() const {
  const QVariant v = currentData();
  return v.isValid() ? v.value<uint32_t>() : 0xFF000000;
}

void ColorComboBox::SetColor(uint32_t argb) {
  int at = findData(QVariant::fromValue(argb));
  if (at < 0) {
    AddColor(QString::asprintf("#%08X", argb), argb);
    at = count() - 1;
  }
  setCurrentIndex(at);
}

}  // namespace forms
