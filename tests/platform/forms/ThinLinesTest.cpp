#include "platform/forms/ThinLines.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "tests/support/FailingAllocations.h"

namespace {

constexpr int kWidth = 97;
constexpr int kHeight = 61;

// The thin-line path on or off for a test's lifetime.
class ThinLinesSwitched {
 public:
  explicit ThinLinesSwitched(bool enabled) : saved_(forms::ThinLinesEnabled()) { forms::SetThinLinesEnabled(enabled); }
  ~ThinLinesSwitched() { forms::SetThinLinesEnabled(saved_); }
  ThinLinesSwitched(const ThinLinesSwitched&) = delete;
  ThinLinesSwitched& operator=(const ThinLinesSwitched&) = delete;

 private:
  bool saved_;
};

// An image with a translucent wash over part of it and faint pixels in
// another, so that lines also blend over pixels that are neither empty nor
// opaque.
QImage Background(QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
  QImage image(kWidth, kHeight, format);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.fillRect(QRect(10, 5, 50, 40), QColor(30, 160, 90, 128));
  p.fillRect(QRect(50, 30, 40, 25), QColor(200, 100, 50, 3));
  return image;
}

struct Case {
  const char* name;
  QImage::Format format;
  double width;
  Qt::PenCapStyle cap;
  QRect clip;  // empty: none
};

// Random polylines of many short steps (as a crowded map draws), long
// spans, points on pixel corners and off the image, closed rings, repeated
// points and lines along an axis: the pixels equal the painter's, bit for bit.
TEST(ThinLines, DrawTheSamePixelsAsThePainter) {
  // Turned off by default when the painter of this Qt draws otherwise
  // (ThinLines.h): the programs then draw with the painter alone.
  if (!forms::ThinLinesEnabled()) GTEST_SKIP() << "the thin-line path is off by default";
  const Case cases[] = {
      {"width 1, square caps", QImage::Format_ARGB32_Premultiplied, 1, Qt::SquareCap, QRect()},
      {"width 0", QImage::Format_ARGB32_Premultiplied, 0, Qt::SquareCap, QRect()},
      {"flat caps", QImage::Format_ARGB32_Premultiplied, 1, Qt::FlatCap, QRect()},
      {"clipped to a rectangle", QImage::Format_ARGB32_Premultiplied, 1, Qt::RoundCap, QRect(20, 8, 40, 30)},
      {"plain ARGB", QImage::Format_ARGB32, 1, Qt::SquareCap, QRect()},
      {"plain ARGB, clipped", QImage::Format_ARGB32, 0, Qt::FlatCap, QRect(20, 8, 40, 30)},
  };
  std::mt19937 gen(17);
  std::uniform_real_distribution<double> x(-30, kWidth + 30), y(-30, kHeight + 30), step(-2.5, 2.5), unit(0, 1);
  std::uniform_int_distribution<int> count(2, 40), colour(0, 0xFFFFFF);
  for (const Case& c : cases) {
    for (int round = 0; round < 300; ++round) {
      QPolygonF line;
      QPointF at(x(gen), y(gen));
      const int points = count(gen);
      const int kind = round % 6;
      for (int k = 0; k < points; ++k) {
        line << at;
        if (kind == 0) at = QPointF(x(gen), y(gen));                                   // long spans
        else if (kind == 1) at += QPointF(std::round(step(gen)), std::round(step(gen)));  // whole pixels
        else if (kind == 2) at += QPointF(step(gen) / 8, step(gen));                   // steep
        else if (kind == 3 && unit(gen) < 0.2) continue;                               // repeated points
        else if (kind == 4) at += QPointF(std::round(step(gen) * 4) / 4, 0);              // along an axis
        else at += QPointF(step(gen), step(gen));
      }
      if (round % 5 == 0) line << line.front();  // a closed ring
      QPen pen(QColor::fromRgb(static_cast<QRgb>(colour(gen)) | 0xFF000000u));
      pen.setWidthF(c.width);
      pen.setCapStyle(c.cap);

      QImage byPainter = Background(c.format), direct = Background(c.format);
      {
        QPainter p(&byPainter);
        p.setRenderHint(QPainter::Antialiasing);
        if (!c.clip.isEmpty()) p.setClipRect(c.clip);
        p.setPen(pen);
        p.drawPolyline(line);
      }
      {
        QPainter p(&direct);
        p.setRenderHint(QPainter::Antialiasing);
        if (!c.clip.isEmpty()) p.setClipRect(c.clip);
        forms::ThinLineTarget target;
        ASSERT_TRUE(forms::ThinLineTargetOf(p, pen, &target)) << c.name;
        ASSERT_TRUE(forms::DrawThinPolyline(target, line.constData(), line.size())) << c.name;
      }
      int differing = 0;
      for (int row = 0; row < kHeight; ++row)
        differing += std::memcmp(byPainter.constScanLine(row), direct.constScanLine(row), kWidth * 4) != 0;
      ASSERT_EQ(differing, 0) << c.name << ", round " << round;
    }
  }
}

// What the painter would draw otherwise is left to it, and so is every line
// while the path is switched off.
TEST(ThinLines, LeavesOtherPensAndPaintersToThePainter) {
  const ThinLinesSwitched on(true);
  QImage image = Background();
  QImage other(kWidth, kHeight, QImage::Format_RGB32);
  forms::ThinLineTarget target;
  const QPen solid(Qt::black, 1);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    EXPECT_TRUE(forms::ThinLineTargetOf(p, solid, &target));
    {
      const ThinLinesSwitched off(false);
      EXPECT_FALSE(forms::ThinLineTargetOf(p, solid, &target));
    }
    EXPECT_FALSE(forms::ThinLineTargetOf(p, QPen(Qt::black, 2), &target));
    EXPECT_FALSE(forms::ThinLineTargetOf(p, QPen(QColor(0, 0, 0, 128), 1), &target));
    EXPECT_FALSE(forms::ThinLineTargetOf(p, QPen(Qt::black, 1, Qt::DashLine), &target));
    p.setClipRegion(QRegion(0, 0, 10, 10) + QRegion(20, 20, 10, 10));
    EXPECT_FALSE(forms::ThinLineTargetOf(p, solid, &target));
    p.setClipping(false);
    p.translate(0.5, 0);
    EXPECT_FALSE(forms::ThinLineTargetOf(p, solid, &target));
    p.resetTransform();
    p.setOpacity(0.5);
    EXPECT_FALSE(forms::ThinLineTargetOf(p, solid, &target));
    p.setOpacity(1);
    p.setRenderHint(QPainter::Antialiasing, false);
    EXPECT_FALSE(forms::ThinLineTargetOf(p, solid, &target));
  }
  {
    QPainter p(&other);
    p.setRenderHint(QPainter::Antialiasing);
    EXPECT_FALSE(forms::ThinLineTargetOf(p, solid, &target));  // no alpha
  }
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ASSERT_TRUE(forms::ThinLineTargetOf(p, solid, &target));
    const QPointF one[] = {{1, 1}};
    EXPECT_FALSE(forms::DrawThinPolyline(target, one, 1));
    const QPointF bad[] = {{1, 1}, {std::numeric_limits<double>::quiet_NaN(), 3}};
    EXPECT_FALSE(forms::DrawThinPolyline(target, bad, 2));
  }
  EXPECT_EQ(image, Background());
}

// A batch long enough to be drawn in bands on several threads leaves the
// pixels of drawing its lines one by one, in order, over translucent pixels
// and where lines cross bands and one another.
TEST(ThinLines, ABatchDrawsAsEachLineInTurn) {
  const ThinLinesSwitched on(true);
  for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
    QImage inTurn = Background(format), batched = Background(format);
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> x(-10, kWidth + 10), y(-10, kHeight + 10), step(-3, 3);
    std::vector<QPolygonF> lines;
    for (int i = 0; i < 400; ++i) {
      QPolygonF line;
      QPointF at(x(gen), y(gen));
      for (int k = 0; k < 60; ++k, at += QPointF(step(gen), step(gen))) line << at;
      if (i % 9 == 0) line << line.front();
      lines.push_back(line);
    }
    const QPen pens[] = {QPen(QColor(20, 40, 200), 1), QPen(QColor(200, 90, 10), 0)};
    {
      QPainter p(&inTurn);
      p.setRenderHint(QPainter::Antialiasing);
      for (size_t i = 0; i < lines.size(); ++i) {
        forms::ThinLineTarget target;
        ASSERT_TRUE(forms::ThinLineTargetOf(p, pens[i % 2], &target));
        ASSERT_TRUE(forms::DrawThinPolyline(target, lines[i].constData(), lines[i].size()));
      }
    }
    {
      QPainter p(&batched);
      p.setRenderHint(QPainter::Antialiasing);
      forms::ThinLineBatch batch;
      for (size_t i = 0; i < lines.size(); ++i) {
        forms::ThinLineTarget target;
        ASSERT_TRUE(forms::ThinLineTargetOf(p, pens[i % 2], &target));
        ASSERT_TRUE(batch.Add(target, lines[i].constData(), lines[i].size()));
      }
      const QPointF one[] = {{1, 1}};
      forms::ThinLineTarget target;
      ASSERT_TRUE(forms::ThinLineTargetOf(p, pens[0], &target));
      EXPECT_FALSE(batch.Add(target, one, 1));
      batch.Flush();
    }
    EXPECT_TRUE(inTurn == batched) << format;
  }
}

// Memory running out as a line is queued, for its points or for its entry,
// refuses that line and leaves the batch as it was: a flush then draws what
// was queued before, as it would have.
TEST(ThinLines, ABatchOutOfMemoryRefusesTheLineAndKeepsTheRest) {
  const ThinLinesSwitched on(true);
  const QPolygonF before({{3.5, 4}, {80, 50}, {90, 7}});
  const QPolygonF refused({{5, 55}, {60, 2.5}, {20, 30}, {95, 40}});
  const QPen pen(QColor(200, 30, 60), 1);
  auto drawn = [&](const std::vector<const QPolygonF*>& lines) {
    QImage image = Background();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    forms::ThinLineTarget target;
    EXPECT_TRUE(forms::ThinLineTargetOf(p, pen, &target));
    for (const QPolygonF* line : lines) EXPECT_TRUE(forms::DrawThinPolyline(target, line->constData(), line->size()));
    p.end();
    return image;
  };
  const QImage withoutIt = drawn({&before}), withIt = drawn({&before, &refused});
  ASSERT_FALSE(withIt == withoutIt);
  for (int budget = 0;; ++budget) {
    ASSERT_LT(budget, 100);
    QImage image = Background();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    forms::ThinLineTarget target;
    ASSERT_TRUE(forms::ThinLineTargetOf(p, pen, &target));
    forms::ThinLineBatch batch;
    ASSERT_TRUE(batch.Add(target, before.constData(), before.size()));
    bool queued;
    {
      const MemoryRunsOutAfter limit(budget, Allocations::kEvery);
      queued = batch.Add(target, refused.constData(), refused.size());
    }
    batch.Flush();
    p.end();
    EXPECT_TRUE(image == (queued ? withIt : withoutIt)) << "budget " << budget;
    if (queued) {
      EXPECT_GE(budget, 2);  // the points' room and the line's entry each ran out once
      break;
    }
  }
}

}  // namespace
