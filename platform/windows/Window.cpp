/*
 * Turns Qt's widget events into the window's own virtual calls and keeps its drawing in an image
 * the size of the viewport. Invalidate and a resize set flags; paintEvent or UpdateWindow then
 * lets RenderSurface run Paint into the image, which is copied to the viewport. GetClientDC draws
 * on the same image and so bypasses Paint. Scroller and scroll bars follow each other through
 * SyncScrollBars and scrollContentsBy, with syncing_ breaking the circle.
 */
#include "platform/windows/Window.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <optional>

#include "platform/forms/KeyCodes.h"
#include "platform/windows/MdiChild.h"
#include "platform/windows/PainterDrawContext.h"
#include "platform/windows/Resources.h"

namespace {

uint32_t MouseFlags(const QMouseEvent* e) {
  uint32_t flags = 0;
  // buttons() is the state after the event, so a left press carries kMkLButton and the left
  // release does not. A left press with Shift held gives 0x0001 | 0x0004 = 0x0005.
  if (e->buttons() & Qt::LeftButton) flags |= kMkLButton;
  if (e->buttons() & Qt::RightButton) flags |= kMkRButton;
  if (e->buttons() & Qt::MiddleButton) flags |= kMkMButton;
  if (e->modifiers() & Qt::ShiftModifier) flags |= kMkShift;
  if (e->modifiers() & Qt::ControlModifier) flags |= kMkControl;
  return flags;
}

DrawPoint PointOf(const QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  return {p.x(), p.y()};
}

// A context on a window's surface that shows what it drew when it goes.
class SurfaceContext : public DrawContext {
 public:
  // The painter works directly on the window's image, not on a copy, so the context must be
  // destroyed before the window is.
  SurfaceContext(QImage& surface, QWidget* viewport) : painter_(&surface), viewport_(viewport) {
    dc_.emplace(painter_);
  }
  ~SurfaceContext() override {
    // The context puts back the painter's state before the painter ends.
    dc_.reset();
    painter_.end();
    // This only queues a paint event; paintEvent copies the image and runs Paint only if the
    // window was dirty anyway.
    if (viewport_) viewport_->update();
  }
  DrawPen SelectPen(const DrawPen& p) override { return dc_->SelectPen(p); }
  DrawBrush SelectBrush(const DrawBrush& b) override { return dc_->SelectBrush(b); }
  DrawFont SelectFont(const DrawFont& f) override { return dc_->SelectFont(f); }
  int32_t SetTextColor(int32_t c) override { return dc_->SetTextColor(c); }
  RasterOp SetRasterOp(RasterOp op) override { return dc_->SetRasterOp(op); }
  MapMode SetMapMode(const MapMode& m) override { return dc_->SetMapMode(m); }
  void MoveTo(int32_t x, int32_t y) override { dc_->MoveTo(x, y); }
  void LineTo(int32_t x, int32_t y) override { dc_->LineTo(x, y); }
  void Polyline(const DrawPoint* p, int32_t n) override { dc_->Polyline(p, n); }
  void Polygon(const DrawPoint* p, int32_t n) override { dc_->Polygon(p, n); }
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override { dc_->Rectangle(l, t, r, b); }
  void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override { dc_->Ellipse(l, t, r, b); }
  void Markers(const DrawPoint* c, int32_t n, int32_t r) override { dc_->Markers(c, n, r); }
  void TextOut(int32_t x, int32_t y, std::string_view s) override { dc_->TextOut(x, y, s); }
  DrawSize TextExtent(std::string_view s) override { return dc_->TextExtent(s); }
  StretchMode SetStretchMode(StretchMode m) override { return dc_->SetStretchMode(m); }
  void StretchImage(const PixelImage& i, int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t sx,
                    int32_t sy, int32_t sw, int32_t sh) override {
    dc_->StretchImage(i, dx, dy, dw, dh, sx, sy, sw, sh);
  }

 private:
  QPainter painter_;
  std::optional<PainterDrawContext> dc_;
  QWidget* viewport_;
};

}  // namespace

Window::Window(QWidget* parent) : QtTarget<QAbstractScrollArea>(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without tracking, Qt reports moves only while a button is held, and EvMouseMove would miss
  // plain hovering.
  viewport()->setMouseTracking(true);
  // The surface covers every pixel; Qt need not clear behind it.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
}

Window::~Window() = default;

void Window::Create() {
  if (!created_) {
    // Set before SetupWindow, so that a show from inside the set-up does not start it a second
    // time. The show() below reaches showEvent, which then finds the flag set.
    created_ = true;
    SetupWindow();
  }
  show();
}

void Window::showEvent(QShowEvent* event) {
  // A window shown without Create (a child control) is set up all the same.
  if (!created_) {
    created_ = true;
    SetupWindow();
  }
  QAbstractScrollArea::showEvent(event);
}

void Window::CloseWindow() {
  if (MdiChild* frame = Frame())
    frame->close();
  else
    close();
}

MdiChild* Window::Frame() const {
  // The search starts at the parent and climbs, so the nearest enclosing frame wins.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* frame = dynamic_cast<MdiChild*>(w)) return frame;
  return nullptr;
}

void Window::closeEvent(QCloseEvent* event) {
  // A framed window is asked through its frame, which asks once per close.
  MdiChild* frame = Frame();
  if (frame ? frame->CanClose() : CanClose())
    event->accept();
  else
    event->ignore();
}

// ---- painting ----

void Window::Paint(DrawContext&, bool, const DrawRect&) {}

void Window::Invalidate(bool erase) {
  dirty_ = true;
  // An erase request stays until the next render: Invalidate(true) followed by Invalidate(false)
  // still erases.
  erase_ = erase_ || erase;
  viewport()->update();
}

void Window::UpdateWindow() {
  // Rendering here brings the surface up to date even for a hidden window, for which repaint()
  // does nothing. It clears dirty_, so the paint event that follows does not run Paint twice.
  if (dirty_) RenderSurface();
  viewport()->repaint();
}

// Nothing is repainted by this; the colour shows from the next erase on.
void Window::SetBkgndColor(int32_t color) { bkgndColor_ = color; }

DrawRect Window::ClientRect() const { return {0, 0, viewport()->width(), viewport()->height()}; }

void Window::EnsureSurface() {
  const QSize size = viewport()->size();
  if (surface_.size() == size && !surface_.isNull()) return;
  // An empty viewport still gets a 1 x 1 image, because a painter cannot begin on a null one.
  surface_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  surface_.fill(ColorFromRef(bkgndColor_));
  // The new image has lost the old drawing, so a full Paint is due whatever was asked before.
  dirty_ = true;
  erase_ = true;
}

void Window::RenderSurface() {
  EnsureSurface();
  // The flags are cleared before Paint runs, so an Invalidate made inside Paint is kept for the
  // next round.
  const bool erase = erase_;
  dirty_ = false;
  erase_ = false;
  QPainter painter(&surface_);
  if (erase) painter.fillRect(surface_.rect(), ColorFromRef(bkgndColor_));
  int32_t sx = 0, sy = 0;
  if (scroller_) {
    // Position 3 with a unit of 10 gives 30: client pixel 0 then shows scrolled pixel 30, and the
    // rectangle passed to Paint starts there.
    sx = scroller_->XPos() * scroller_->XUnit();
    sy = scroller_->YPos() * scroller_->YUnit();
  }
  painter.translate(-sx, -sy);
  PainterDrawContext dc(painter);
  Paint(dc, erase, {sx, sy, sx + viewport()->width(), sy + viewport()->height()});
}

std::unique_ptr<DrawContext> Window::GetClientDC() {
  // If the image has to be made here it is also marked dirty, and the next paint event runs Paint
  // over whatever the context drew.
  EnsureSurface();
  return std::make_unique<SurfaceContext>(surface_, viewport());
}

void Window::paintEvent(QPaintEvent*) {
  EnsureSurface();
  if (dirty_) RenderSurface();
  QPainter painter(viewport());
  painter.drawImage(0, 0, surface_);
}

void Window::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  EnsureSurface();
  Invalidate(true);
  // Called last, when the surface already has the new size, so a handler may draw or set a new
  // scroll range.
  EvSize(viewport()->width(), viewport()->height());
}

// ---- scrolling ----

void Window::SetScroller(std::unique_ptr<Scroller> scroller) {
  scroller_ = std::move(scroller);
  const Qt::ScrollBarPolicy policy = scroller_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  setHorizontalScrollBarPolicy(policy);
  setVerticalScrollBarPolicy(policy);
  if (scroller_) {
    // The callback holds a bare pointer to the window; the window owns the scroller, so the two go
    // together.
    scroller_->changed = [this] {
      SyncScrollBars();
      Invalidate(true);
    };
  }
  SyncScrollBars();
  Invalidate(true);
}

void Window::SyncScrollBars() {
  // Moving a bar makes Qt call scrollContentsBy at once. Without the flag, going from (0, 0) to
  // (5, 7) would set the horizontal bar first and write back (5, 0), losing the 7.
  syncing_ = true;
  if (scroller_) {
    // The range goes before the value, since a bar cuts a value to the range it has at that
    // moment.
    horizontalScrollBar()->setRange(0, scroller_->XRange());
    horizontalScrollBar()->setSingleStep(scroller_->XLine());
    horizontalScrollBar()->setPageStep(scroller_->XPage());
    horizontalScrollBar()->setValue(scroller_->XPos());
    verticalScrollBar()->setRange(0, scroller_->YRange());
    verticalScrollBar()->setSingleStep(scroller_->YLine());
    verticalScrollBar()->setPageStep(scroller_->YPage());
    verticalScrollBar()->setValue(scroller_->YPos());
  } else {
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
  }
  syncing_ = false;
}

void Window::scrollContentsBy(int, int) {
  if (syncing_ || !scroller_) return;
  // A bar the user moved sets the position, whose callback then sets the bars again and repaints
  // the window.
  scroller_->ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// ---- cursor ----

void Window::SetCursor(int resourceId) { viewport()->setCursor(LoadCursorResource(resourceId)); }

void Window::SetCursor(SystemCursor cursor) {
  viewport()->setCursor(cursor == SystemCursor::Wait ? Qt::WaitCursor : Qt::ArrowCursor);
}

// ---- events ----

void Window::EvLButtonDown(uint32_t, const DrawPoint&) {}
// The empty defaults let a window override just the events it needs.
void Window::EvLButtonUp(uint32_t, const DrawPoint&) {}
void Window::EvRButtonDown(uint32_t, const DrawPoint&) {}
void Window::EvMouseMove(uint32_t, const DrawPoint&) {}
void Window::EvKeyDown(uint32_t, uint32_t, uint32_t) {}
void Window::EvSize(int32_t, int32_t) {}
void Window::EvSetFocus() {}
void Window::EvKillFocus() {}

void Window::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    EvLButtonDown(MouseFlags(event), PointOf(event));
  else if (event->button() == Qt::RightButton)
    EvRButtonDown(MouseFlags(event), PointOf(event));
}

void Window::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) EvLButtonUp(MouseFlags(event), PointOf(event));
}

void Window::mouseMoveEvent(QMouseEvent* event) { EvMouseMove(MouseFlags(event), PointOf(event)); }

void Window::keyPressEvent(QKeyEvent* event) {
  const uint16_t key = forms::KeyCodeFromQt(event->key());
  if (key == 0) {
    // A key without a program code is left unhandled, so Qt offers it to the parent widget.
    event->ignore();
    return;
  }
  // The count does not add up repeats: 1 is a fresh press, 2 any automatic repeat.
  EvKeyDown(key, event->isAutoRepeat() ? 2 : 1, 0);
}

// Opening a menu or a pop-up keeps the window's focus, as far as the window
// is concerned: it does not lose its read-outs for a glance at the menu.
void Window::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  if (event->reason() != Qt::PopupFocusReason) EvSetFocus();
}

void Window::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason) EvKillFocus();
}
