/*
 * Fills a combo box with Qt's named colours and keeps each item's ARGB value as its data, which is
 * what Color reads and SetColor searches. The text and swatch are for display only.
 */
#include "platform/forms/ColorComboBox.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace forms {

namespace {

QIcon Swatch(uint32_t argb) {
  QPixmap pixmap(16, 12);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(80, 80, 80));
  p.setBrush(QColor::fromRgba(argb));
  p.drawRect(0, 0, 15, 11);
  return QIcon(pixmap);
}

QString Capitalised(const QString& name) { return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1); }

}  // namespace

ColorComboBox::ColorComboBox(QWidget* parent) : QComboBox(parent) {
  for (const QString& name : QColor::colorNames()) {
    const uint32_t argb = QColor::fromString(name).rgba();
    addItem(Swatch(argb), Capitalised(name), QVariant::fromValue(argb));
  }
  // Black is selected before the signal is connected, so this first choice runs no callback.
  SetColor(0xFF000000u);
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (OnChange) OnChange();
  });
}

uint32_t ColorComboBox::Color() const {
  const QVariant v = currentData();
  return v.isValid() ? v.value<uint32_t>() : 0xFF000000u;
}

void ColorComboBox::SetColor(uint32_t argb) {
  // The match includes alpha: 0x80FF0000 does not find opaque red and gets its own item
  // "#80FF0000", which a second call then finds.
  int at = findData(QVariant::fromValue(argb));
  if (at < 0) {
    addItem(Swatch(argb), QString::asprintf("#%08X", argb), QVariant::fromValue(argb));
    at = count() - 1;
  }
  setCurrentIndex(at);
}

}  // namespace forms
