/*
 * Fills a list with four icons drawn by DashPen, in pen-type order, so that a row number is itself
 * the pen type.
 */
#include "platform/forms/PenTypeBox.h"

#include <QPainter>
#include <QPixmap>

#include "platform/forms/PenStyle.h"

namespace forms {

PenTypeBox::PenTypeBox(QWidget* parent) : QListWidget(parent) {
  const QSize picture(64, 12);
  setIconSize(picture);
  for (int32_t type = 0; type < 4; ++type) {
    QPixmap line(picture);
    line.fill(Qt::transparent);
    QPainter p(&line);
    p.setPen(DashPen(0xFF000000, 2, type));
    p.drawLine(QPointF(2, 6), QPointF(62, 6));
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    addItem(new QListWidgetItem(QIcon(line), QString()));
  }
  setCurrentRow(0);
}

int32_t PenTypeBox::PenType() const {
  const int row = currentRow();
  return row >= 0 && row <= 2 ? row : 3;
}

// Row -1 clears the current item, after which PenType returns 3.
void PenTypeBox::SetPenType(int32_t penType) { setCurrentRow(penType >= 0 && penType < 4 ? penType : -1); }

}  // namespace forms
