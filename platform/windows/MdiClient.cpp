/*
 * Keeps the child frames of the MDI area: lists the open ones, closes them together and arranges
 * them for the window commands. Closing has two phases, so that one refusal leaves every asked
 * child open: CanCloseChildren collects the answers, and only then does CloseChildren delete the
 * frames. The arranging commands work on Children, which leaves out frames already closing, and
 * measure the viewport.
 */
#include "platform/windows/MdiClient.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

#include "platform/windows/MdiChild.h"
#include "platform/windows/Tiling.h"

MdiClient::MdiClient() {
  OnCommand(kCmCascadeChildren, &MdiClient::CmCascadeChildren);
  OnCommand(kCmTileChildren, &MdiClient::CmTileChildren);
  OnCommand(kCmTileChildrenHoriz, &MdiClient::CmTileChildrenHoriz);
  OnCommand(kCmArrangeIcons, &MdiClient::CmArrangeIcons);
  OnCommand(kCmCloseChildren, &MdiClient::CmCloseChildren);
  for (int id : {kCmCascadeChildren, kCmTileChildren, kCmTileChildrenHoriz, kCmArrangeIcons,
                 kCmCloseChildren})
    OnEnable(id, &MdiClient::CeChildAction);
}

MdiClient::~MdiClient() = default;

std::vector<MdiChild*> MdiClient::Children() const {
  std::vector<MdiChild*> out;
  for (QMdiSubWindow* sub : subWindowList(QMdiArea::CreationOrder)) {
    auto* child = dynamic_cast<MdiChild*>(sub);
    if (child && !child->IsClosing()) out.push_back(child);
  }
  return out;
}

MdiChild* MdiClient::ActiveChild() const {
  auto* child = dynamic_cast<MdiChild*>(currentSubWindow());
  // A frame whose close was accepted can stay current until the event loop destroys it; it counts
  // as no active child.
  return child && !child->IsClosing() ? child : nullptr;
}

bool MdiClient::CanCloseChildren() {
  // A child's question runs a nested event loop, in which posted messages may
  // close (and destroy) children further down the list.
  std::vector<QPointer<MdiChild>> children;
  for (MdiChild* child : Children()) children.emplace_back(child);
  for (const QPointer<MdiChild>& child : children) {
    if (!child || child->IsClosing()) continue;
    if (!child->CanClose()) {
      // One refusal cancels the whole close, so agreements already given are withdrawn; otherwise
      // those children would later close without being asked.
      for (const QPointer<MdiChild>& asked : children)
        if (asked) asked->ForgetAgreement();
      return false;
    }
  }
  return true;
}

bool MdiClient::CloseChildren() {
  // The frames are deleted rather than closed, so no close event asks a second time.
  if (!CanCloseChildren()) return false;
  // Also the frames already closing, so that every window is gone on return.
  for (QMdiSubWindow* sub : subWindowList(QMdiArea::CreationOrder))
    if (dynamic_cast<MdiChild*>(sub)) delete sub;
  return true;
}

QSize MdiClient::NormalChildSize() const {
  const QSize area = viewport()->size();
  // Two thirds of the area, at least 320 by 240: an area of 900 by 300 gives 600 by 240.
  return {std::max(area.width() * 2 / 3, 320), std::max(area.height() * 2 / 3, 240)};
}

void MdiClient::CmCascadeChildren() {
  const QSize area = viewport()->size();
  const QSize size = NormalChildSize();
  int place = 0;
  for (MdiChild* child : Children()) {
    if (child->isMinimized() || !child->isVisible()) continue;
    if (child->isMaximized()) child->showNormal();
    // The frame's border and title bar: what the next window must leave visible.
    QStyleOptionTitleBar options;
    options.initFrom(child);
    const int step = child->style()->pixelMetric(QStyle::PM_TitleBarHeight, &options, child) +
                     child->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, child);
    // Back to the top-left corner once a window would leave the area.
    if (place > 0 && place * step + size.height() > area.height()) place = 0;
    // With a step of 30, a height of 400 and an area 600 high, place 6 ends at 580; place 7 would
    // end at 610, so that window returns to place 0.
    child->setGeometry(QRect(QPoint(place * step, place * step), size));
    child->raise();
    ++place;
  }
}
void MdiClient::CmTileChildren() { Tile(true); }
void MdiClient::CmTileChildrenHoriz() { Tile(false); }
void MdiClient::CmCloseChildren() { CloseChildren(); }

void MdiClient::Tile(bool columns) {
  std::vector<MdiChild*> tiled;
  for (MdiChild* child : Children())
    if (!child->isMinimized() && child->isVisible()) tiled.push_back(child);
  const QRect area = viewport()->rect();
  // Rectangles and frames pair by index, so TileRects must return one for each frame.
  const std::vector<DrawRect> rects = TileRects(int(tiled.size()), area.width(), area.height(), columns);
  for (size_t k = 0; k < tiled.size(); ++k) {
    if (tiled[k]->isMaximized()) tiled[k]->showNormal();
    const DrawRect& r = rects[k];
    tiled[k]->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
}

void MdiClient::CmArrangeIcons() {
  // Minimised frames in rows from the bottom-left corner.
  const QRect area = viewport()->rect();
  // y is the bottom edge of the current row; rows stack upwards.
  int x = 0, y = area.height();
  int rowHeight = 0;
  for (MdiChild* child : Children()) {
    if (!child->isMinimized()) continue;
    const QSize size = child->size();
    // In an area 500 wide, frames 200 wide go to 0 and 200; the third would reach 600, so it
    // starts a new row above the tallest of this one. The test of x keeps a frame wider than the
    // area from leaving an empty row.
    if (x > 0 && x + size.width() > area.width()) {
      x = 0;
      y -= rowHeight;
      rowHeight = 0;
    }
    rowHeight = std::max(rowHeight, size.height());
    child->move(x, y - size.height());
    x += size.width();
  }
}

void MdiClient::CeChildAction(CommandEnabler& ce) { ce.Enable(!Children().empty()); }
