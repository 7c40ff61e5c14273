#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "platform/windows/PainterDrawContext.h"
#include "platform/windows/Window.h"

namespace {

uint32_t Px(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }

// A window that draws a black 10 x 10 square at drawing position (20, 30)
// and records its events.
class TestWin : public Window {
 public:
  TestWin() { resize(200, 150); }
  void SetupWindow() override { ++setups; }
  void Paint(DrawContext& dc, bool erase, const DrawRect& rect) override {
    ++paints;
    lastErase = erase;
    lastRect = rect;
    dc.SelectBrush(DrawBrush::Solid(0));
    dc.Rectangle(20, 30, 30, 40);
  }
  void EvLButtonDown(uint32_t mk, const DrawPoint& p) override { Log("ldown", mk, p); }
  void EvLButtonUp(uint32_t mk, const DrawPoint& p) override { Log("lup", mk, p); }
  void EvRButtonDown(uint32_t mk, const DrawPoint& p) override { Log("rdown", mk, p); }
  void EvMouseMove(uint32_t mk, const DrawPoint& p) override { Log("move", mk, p); }
  void EvKeyDown(uint32_t key, uint32_t, uint32_t) override { keys.push_back(key); }
  void EvSize(int32_t w, int32_t h) override { sizes.push_back({w, h}); }

  void Log(const char* what, uint32_t mk, const DrawPoint& p) {
    events.push_back(std::string(what) + " " + std::to_string(mk) + " " + std::to_string(p.x) + "," +
                     std::to_string(p.y));
  }
  int setups = 0;
  int paints = 0;
  bool lastErase = false;
  DrawRect lastRect;
  std::vector<std::string> events;
  std::vector<uint32_t> keys;
  std::vector<DrawSize> sizes;
};

TEST(Window, PaintsOnceIntoItsSurfaceAndErasesOnlyWhenAsked) {
  TestWin w;
  w.SetBkgndColor(0x0000FF);  // red
  w.Create();
  w.Create();
  EXPECT_EQ(w.setups, 1);
  w.UpdateWindow();
  EXPECT_EQ(w.paints, 1);
  EXPECT_TRUE(w.lastErase);
  EXPECT_EQ(Px(w.Surface(), 25, 35), 0x000000u);
  EXPECT_EQ(Px(w.Surface(), 5, 5), 0xFF0000u);
  // Nothing invalid: showing again does not paint.
  w.UpdateWindow();
  EXPECT_EQ(w.paints, 1);

  // A mark drawn outside Paint stays through a repaint without erasing and
  // goes with one that erases.
  {
    auto dc = w.GetClientDC();
    dc->SelectBrush(DrawBrush::Solid(0xFF0000));
    dc->Rectangle(100, 100, 110, 110);
  }
  EXPECT_EQ(Px(w.Surface(), 105, 105), 0x0000FFu);
  w.Invalidate(false);
  w.UpdateWindow();
  EXPECT_EQ(w.paints, 2);
  EXPECT_FALSE(w.lastErase);
  EXPECT_EQ(Px(w.Surface(), 105, 105), 0x0000FFu);
  w.Invalidate(true);
  w.UpdateWindow();
  EXPECT_EQ(Px(w.Surface(), 105, 105), 0xFF0000u);
}

TEST(Window, RubberBandDrawnTwiceWithNotLeavesThePictureAsItWas) {
  TestWin w;
  w.Create();
  w.UpdateWindow();
  const QImage before = w.Surface().copy();
  // The client context closes its painter cleanly: Qt reports nothing.
  static int warnings = 0;
  warnings = 0;
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
        if (type != QtDebugMsg) ++warnings;
      });
  for (int pass = 0; pass < 2; ++pass) {
    auto dc = w.GetClientDC();
    dc->SetRasterOp(RasterOp::Not);
    dc->SelectBrush(DrawBrush::Hollow());
    dc->Rectangle(10, 10, 60, 50);
    dc->MoveTo(0, 0);
    dc->LineTo(120, 90);
    if (pass == 0) {
      // Drawn: white became black on the band, the black square's corner white.
      EXPECT_EQ(Px(w.Surface(), 10, 20), 0x000000u);
      EXPECT_EQ(Px(w.Surface(), 59, 20), 0x000000u);
    }
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(warnings, 0);
  EXPECT_EQ(w.Surface(), before);
}

TEST(Window, ScrolledPaintDrawsInScrolledPixelsAndTheBarsFollowTheScroller) {
  TestWin w;
  w.Create();
  w.SetScroller(std::make_unique<Scroller>(1, 1, 500, 400));
  Scroller* s = w.GetScroller();
  s->SetSteps(20, 20, 40, 40);
  s->ScrollTo(15, 25);
  w.UpdateWindow();
  // The square at drawing (20, 30) shows at client (5, 5).
  EXPECT_EQ(Px(w.Surface(), 6, 6), 0x000000u);
  EXPECT_EQ(Px(w.Surface(), 25, 35), 0xFFFFFFu);
  EXPECT_EQ(w.lastRect.left, 15);
  EXPECT_EQ(w.lastRect.top, 25);
  EXPECT_EQ(w.lastRect.right - w.lastRect.left, w.ClientRect().right);
  EXPECT_EQ(w.horizontalScrollBar()->value(), 15);
  EXPECT_EQ(w.verticalScrollBar()->maximum(), 400);
  EXPECT_EQ(w.verticalScrollBar()->pageStep(), 40);
  // The position stays inside the range, also when the range shrinks.
  s->ScrollTo(-5, 1000);
  EXPECT_EQ(s->XPos(), 0);
  EXPECT_EQ(s->YPos(), 400);
  s->SetRange(-10, 100);
  EXPECT_EQ(s->XRange(), 0);
  EXPECT_EQ(s->YPos(), 100);
  // Moving a bar moves the scroller.
  w.verticalScrollBar()->setValue(60);
  EXPECT_EQ(s->YPos(), 60);
}

TEST(Window, MouseAndKeysArriveInClientPixelsWithTheirFlagsAndCodes) {
  TestWin w;
  w.Create();
  QWidget* view = w.viewport();
  QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(12, 34));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(13, 35));
  QTest::mousePress(view, Qt::RightButton, Qt::ControlModifier, QPoint(40, 41));
  QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, QPoint(40, 41));
  QTest::mouseMove(view, QPoint(50, 60));
  ASSERT_GE(w.events.size(), 4u);
  EXPECT_EQ(w.events[0], "ldown 5 12,34");  // left button held, shift
  EXPECT_EQ(w.events[1], "lup 0 13,35");
  EXPECT_EQ(w.events[2], "rdown 10 40,41");  // right button held, control
  EXPECT_EQ(w.events.back(), "move 0 50,60");

  for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_Home, Qt::Key_Left, Qt::Key_Delete, Qt::Key_F13})
    QTest::keyClick(&w, k);
  // F13 has a code too (124); a key without one never reaches the window.
  QTest::keyClick(&w, Qt::Key_MediaPlay);
  EXPECT_EQ(w.keys, (std::vector<uint32_t>{34, 36, 37, 46, 124}));

  w.resize(260, 170);
  ASSERT_FALSE(w.sizes.empty());
  EXPECT_EQ(w.sizes.back().width, 260);
  EXPECT_EQ(w.sizes.back().height, 170);
}

TEST(Window, PostedMessagesWaitForTheEventLoopSentOnesRunAtOnce) {
  struct Target : Window {
    std::vector<int> got;
    Target() {
      OnMessage(kWmUser + 1, [this](uintptr_t w, intptr_t) {
        got.push_back(int(w));
        return intptr_t(7);
      });
    }
  };
  auto* t = new Target;
  t->PostMessage(kWmUser + 1, 1);
  EXPECT_EQ(t->SendMessage(kWmUser + 1, 2), 7);
  EXPECT_EQ(t->got, std::vector<int>{2});
  QCoreApplication::processEvents();
  EXPECT_EQ(t->got, (std::vector<int>{2, 1}));
  // A message still queued when its target goes is dropped with it.
  t->PostMessage(kWmUser + 1, 3);
  delete t;
  QCoreApplication::processEvents();
}

TEST(PainterDrawContext, ShapesKeepTheirBoxAndTheSelectedToolsComeBack) {
  QImage img(40, 40, QImage::Format_RGB32);
  img.fill(0xFFFFFFFF);
  {
    QPainter painter(&img);
    PainterDrawContext dc(painter);
    const DrawPen oldPen = dc.SelectPen({1, 0x0000FF});  // red outline
    EXPECT_EQ(oldPen.width, 1);
    EXPECT_EQ(oldPen.color, 0);
    const DrawBrush oldBrush = dc.SelectBrush(DrawBrush::Solid(0x00FF00));  // green fill
    EXPECT_EQ(oldBrush.color, 0xFFFFFF);
    dc.Rectangle(2, 2, 12, 12);          // columns and rows 2..11
    dc.Ellipse(20, 20, 36, 36);
    const DrawPoint tri[3] = {{2, 20}, {14, 20}, {2, 32}};
    dc.Polygon(tri, 3);
    dc.SelectPen(oldPen);
  }
  EXPECT_EQ(Px(img, 2, 2), 0xFF0000u);    // outline, first row and column
  EXPECT_EQ(Px(img, 11, 11), 0xFF0000u);  // outline, last row and column inside the box
  EXPECT_EQ(Px(img, 12, 12), 0xFFFFFFu);  // right and bottom lie outside
  EXPECT_EQ(Px(img, 6, 6), 0x00FF00u);
  EXPECT_EQ(Px(img, 28, 28), 0x00FF00u);  // ellipse centre
  EXPECT_EQ(Px(img, 21, 21), 0xFFFFFFu);  // outside the ellipse, inside its box
  EXPECT_EQ(Px(img, 5, 23), 0x00FF00u);   // inside the triangle
  EXPECT_EQ(Px(img, 12, 30), 0xFFFFFFu);  // beyond its hypotenuse
}

TEST(PainterDrawContext, TextSitsBelowItsOriginAndIsotropicMappingKeepsProportions) {
  QImage img(200, 100, QImage::Format_RGB32);
  img.fill(0xFFFFFFFF);
  {
    QPainter painter(&img);
    PainterDrawContext dc(painter);
    DrawFont font;
    font.height = 20;
    font.face = "Times New Roman";
    dc.SelectFont(font);
    dc.SetTextColor(0x0000FF);
    const DrawSize size = dc.TextExtent("Km");
    EXPECT_GT(size.width, 10);
    EXPECT_GE(size.height, 18);
    dc.TextOut(10, 10, "Km");
    // A drawing 100 x 100 onto a 200 x 50 viewport: scale 0.5 both ways.
    dc.SetMapMode({true, 100, 100, 200, 50});
    dc.SelectBrush(DrawBrush::Solid(0));
    dc.SelectPen({1, 0});
    dc.Rectangle(200, 0, 300, 100);  // lands at 100..150 x 0..50
  }
  // The text is red, inside its cell below the origin.
  int redPixels = 0, above = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 60; ++x)
      if (Px(img, x, y) == 0xFF0000u) {
        ++redPixels;
        above += y < 10;
      }
  EXPECT_GT(redPixels, 10);
  EXPECT_EQ(above, 0);
  EXPECT_EQ(Px(img, 120, 25), 0x000000u);
  EXPECT_EQ(Px(img, 160, 25), 0xFFFFFFu);
  EXPECT_EQ(Px(img, 120, 60), 0xFFFFFFu);
}

}  // namespace
