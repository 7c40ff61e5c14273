/*
 * Builds what sits in a frame's bars: labels whose minimum width is counted in characters, and
 * toolbars that take buttons, separators and labels in the order they are added. A button keeps no
 * command state of its own: it follows its QAction, so enabling or checking the action shows in
 * the bar. The action must carry its command id before AddButton, which looks up the glyph by it.
 */
#include "platform/windows/Bars.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QToolButton>

#include "platform/windows/Resources.h"

TextField::TextField(Border border, Align align, int chars, QWidget* parent)
    : QLabel(parent), chars_(chars) {
  if (border == Border::Recessed) setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Qt::Alignment a = Qt::AlignVCenter;
  a |= align == Align::Left ? Qt::AlignLeft : align == Align::Right ? Qt::AlignRight : Qt::AlignHCenter;
  setAlignment(a);
  setTextFormat(Qt::PlainText);
  UpdateMinimumWidth();
}

TextField::~TextField() = default;

void TextField::SetText(const std::string& text) { setText(QString::fromStdString(text)); }

std::string TextField::Text() const { return text().toStdString(); }

void TextField::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // The minimum is in pixels of the current font, so a new font makes it stale.
  if (event->type() == QEvent::FontChange) UpdateMinimumWidth();
}

void TextField::UpdateMinimumWidth() {
  // With 10 characters averaging 7 pixels, frame width 1 and no margin, the minimum is 70 + 2 + 0
  // + 6 = 78.
  const int margins = 2 * frameWidth() + 2 * margin() + 6;
  setMinimumWidth(chars_ * QFontMetrics(font()).averageCharWidth() + margins);
}

ControlBar::ControlBar(const std::string& caption, const QSize& glyph, QWidget* parent)
    : QToolBar(QString::fromStdString(caption), parent) {
  setObjectName(QString::fromStdString(caption));
  setIconSize(glyph);
}

ControlBar::~ControlBar() = default;

void ControlBar::AddButton(QAction* action) {
  // The glyph is the bitmap of the command's id; menus show no pictures.
  if (action->icon().isNull()) {
    const QImage glyph = LoadBitmapResource(action->data().toInt());
    if (!glyph.isNull()) action->setIcon(QIcon(QPixmap::fromImage(glyph)));
  }
  action->setIconVisibleInMenu(false);
  auto* button = new QToolButton(this);
  button->setDefaultAction(action);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setIconSize(iconSize());
  addWidget(button);
}

void ControlBar::AddSeparator() { addSeparator(); }

void ControlBar::AddField(TextField* field) { addWidget(field); }
