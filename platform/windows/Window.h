#pragma once
// Window: the base of the program's windows (project window, plot and
// profile windows, child controls that paint themselves). It gives the
// window's life cycle (SetupWindow once before it is first shown, CanClose
// before it closes), painting through a DrawContext, the mouse, key, size and
// focus events as virtual Ev functions in client pixels, an optional Scroller
// with the two scroll bars, the window's cursor by resource number, and its
// command and message tables (CommandTarget).
//
// Painting works as with a device context: the window keeps a surface of its
// client area. Invalidate marks it for a new Paint (erase: filled with the
// background colour first; no erase: Paint draws over what is there); Paint
// then runs once when the window is next shown. A context from GetClientDC
// draws onto the same surface outside Paint (rubber bands with RasterOp::Not)
// and is shown without a Paint. While a Scroller is attached, Paint's context
// is moved by the scroll position, so Paint draws in scrolled pixels, and the
// rectangle it gets is the visible part in those pixels.
#include <QAbstractScrollArea>
#include <QImage>
#include <memory>
#include <string>

#include "platform/windows/DrawContext.h"
#include "platform/windows/QtTarget.h"
#include "platform/windows/Scroller.h"

class MdiChild;

// Flags of the mouse events: buttons held and modifier keys.
inline constexpr uint32_t kMkLButton = 0x0001;
inline constexpr uint32_t kMkRButton = 0x0002;
inline constexpr uint32_t kMkShift = 0x0004;
inline constexpr uint32_t kMkControl = 0x0008;
inline constexpr uint32_t kMkMButton = 0x0010;

enum class SystemCursor { Arrow, Wait };

class Window : public QtTarget<QAbstractScrollArea> {
 public:
  // parent: null for a window that a frame will adopt.
  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  // ---- life cycle ----
  // Runs SetupWindow (once) and shows the window; frames call it when they
  // create their own window.
  void Create();
  bool IsCreated() const { return created_; }
  // Set-up once the window exists, before it is first shown.
  virtual void SetupWindow() {}
  // Asked before the window closes; false keeps it open.
  virtual bool CanClose() { return true; }
  // Closes the window as its frame's close box would: CanClose decides.
  void CloseWindow();
  // The MDI child frame around the window; null when it has none.
  MdiChild* Frame() const;

  // ---- painting ----
  virtual void Paint(DrawContext& dc, bool erase, const DrawRect& rect);
  // Paint again at the next showing; erase fills the surface first.
  void Invalidate(bool erase = true);
  // Paints now what is invalid.
  void UpdateWindow();
  // Background colour of erasing, 0x00BBGGRR; white by default.
  void SetBkgndColor(int32_t color);
  int32_t BkgndColor() const { return bkgndColor_; }
  // A context in client pixels on the window's surface, shown when it is
  // destroyed; nothing is repainted.
  std::unique_ptr<DrawContext> GetClientDC();
  // (0, 0, client width, client height).
  DrawRect ClientRect() const;
  // The surface as last shown (client pixels), for tests and image export.
  const QImage& Surface() const { return surface_; }

  // ---- scrolling ----
  // Attaches (or, with null, removes) the window's scroller.
  void SetScroller(std::unique_ptr<Scroller> scroller);
  Scroller* GetScroller() const { return scroller_.get(); }

  // ---- cursor ----
  void SetCursor(int resourceId);
  void SetCursor(SystemCursor cursor);

  // ---- events (client pixels) ----
  virtual void EvLButtonDown(uint32_t modKeys, const DrawPoint& point);
  virtual void EvLButtonUp(uint32_t modKeys, const DrawPoint& point);
  virtual void EvRButtonDown(uint32_t modKeys, const DrawPoint& point);
  virtual void EvMouseMove(uint32_t modKeys, const DrawPoint& point);
  // key: the program's key code (46 Delete, 33 Page Up, ...; platform/forms/KeyCodes.h).
  virtual void EvKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags);
  virtual void EvSize(int32_t width, int32_t height);
  virtual void EvSetFocus();
  virtual void EvKillFocus();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void EnsureSurface();
  void RenderSurface();
  void SyncScrollBars();

  QImage surface_;
  bool dirty_ = true;
  bool erase_ = true;
  bool created_ = false;
  bool syncing_ = false;
  int32_t bkgndColor_ = 0xFFFFFF;
  std::unique_ptr<Scroller> scroller_;
};
