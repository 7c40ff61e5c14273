#include "platform/forms/ThinLines.h"

#include "containers/SharedBlocks.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QRgb>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>

namespace forms {

namespace {

// Whether the path is on when the program starts (see the header on a Qt
// upgrade that breaks it).
constexpr bool kThinLinesByDefault = true;
std::atomic<bool> thinLinesEnabled{kThinLinesByDefault};

constexpr int kCapBegin = 1;
constexpr int kCapEnd = 2;
// The raster engine hands a polyline of more points to its general stroker.
constexpr qsizetype kMostPoints = 0xffff;
// Pixel positions in 16.16 fixed point (pixels times 65,536) stay within an
// int up to this side.
constexpr int kLargestSide = 16384;

// Each 8-bit channel of `x` times a / 255, rounded as the raster engine does.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
  uint32_t t = (x & 0xff00ffu) * a;
  t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
  t &= 0xff00ffu;
  x = ((x >> 8) & 0xff00ffu) * a;
  x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
  x &= 0xff00ff00u;
  return x | t;
}

// 16.16 quotient of two 26.6 lengths (pixels times 64), widened where the
// shift would overflow, as the stroker's own division does.
inline int FixedDiv(int x, int y) {
  if (std::abs(x) > 0x7fff) return static_cast<int>(static_cast<int64_t>(x) * 65536 / y);
  return x * 65536 / y;
}

// Truncated toward zero, as the stroker converts.
inline int To26Dot6(double v) { return static_cast<int>(v * 64.); }

inline int SwapCaps(int caps) { return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1); }

// How the painter takes the alpha out of a premultiplied pixel as it stores
// a pixel of a thin line into a plain ARGB image: channel v of a pixel of
// alpha a (1-254) becomes channel[a][v]. Its rounding is the framework's own
// and can differ from qUnpremultiply's (it depends on the processor), so it
// is read back from the painter once: one-pixel points of translucent grey,
// drawn into a premultiplied image (kept as blended) and a plain one.
struct PlainStore {
  uint8_t channel[256][256] = {};
};

const PlainStore& StoreOfThePainter() {
  static const PlainStore store = [] {
    PlainStore s;
    for (uint32_t a = 1; a < 255; ++a)
      for (uint32_t v = 0; v <= a; ++v) s.channel[a][v] = static_cast<uint8_t>(qRed(qUnpremultiply(qRgba(v, v, v, a))));
    QImage premultiplied(256, 256, QImage::Format_ARGB32_Premultiplied);
    QImage plain(256, 256, QImage::Format_ARGB32);
    premultiplied.fill(0);
    plain.fill(0);
    for (QImage* image : {&premultiplied, &plain}) {
      QPainter p(image);
      for (int a = 1; a < 255; ++a) {
        int last = -1;
        for (int grey = 0; grey < 256; ++grey) {
          // Greys that premultiply alike show nothing new.
          const int v = qRed(qPremultiply(qRgba(grey, grey, grey, a)));
          if (v == last) continue;
          last = v;
          p.setPen(QColor(grey, grey, grey, a));
          p.drawPoint(grey, a);
        }
      }
    }
    for (int a = 1; a < 255; ++a)
      for (int grey = 0; grey < 256; ++grey) {
        const QRgb blended = premultiplied.pixel(grey, a);
        if (qAlpha(blended) == a && qAlpha(plain.pixel(grey, a)) == a)
          s.channel[a][qRed(blended)] = static_cast<uint8_t>(qRed(plain.pixel(grey, a)));
      }
    return s;
  }();
  return store;
}

// Source-over of `color` (opaque) at `coverage` (0-255) on one pixel. Into a
// plain image the painter premultiplies the pixel, blends and takes the alpha
// out again, even where the coverage is 0.
template <bool premultiplied>
inline void Blend(uint32_t& pixel, uint32_t color, int coverage, const PlainStore* store) {
  const uint32_t d = pixel;
  const uint32_t below = d >> 24;
  // Nothing changes where nothing covers an empty or opaque pixel.
  if (coverage == 0 && (premultiplied || below == 0 || below == 255)) return;
  const uint32_t c = ByteMul(color, static_cast<uint32_t>(coverage));
  if (premultiplied || below == 255) {
    // An opaque pixel stays opaque: nothing to take out again.
    pixel = c + ByteMul(d, 255 - (c >> 24));
    return;
  }
  const uint32_t p = below == 0 ? c : c + ByteMul(qPremultiply(d), 255 - (c >> 24));
  const uint32_t a = p >> 24;
  if (a == 255 || a == 0) {
    pixel = a == 0 ? 0 : p;
    return;
  }
  const uint8_t* row = store->channel[a];
  pixel = a << 24 | uint32_t{row[(p >> 16) & 0xff]} << 16 | uint32_t{row[(p >> 8) & 0xff]} << 8 | row[p & 0xff];
}

// What a pen of one colour leaves on an empty pixel at each coverage, the
// pixels most of a map's lines fall on; kept for the last few colours drawn
// on this thread.
template <bool premultiplied>
const uint32_t* OnEmptyPixel(uint32_t color, const PlainStore* store) {
  struct Entry {
    bool made = false;
    uint32_t color = 0;
    uint32_t value[256] = {};
  };
  thread_local Entry entries[4];
  thread_local unsigned next = 0;
  for (const Entry& e : entries)
    if (e.made && e.color == color) return e.value;
  Entry& e = entries[next++ % 4];
  for (int coverage = 0; coverage < 256; ++coverage) {
    uint32_t pixel = 0;
    Blend<premultiplied>(pixel, color, coverage, store);
    e.value[coverage] = pixel;
  }
  e.color = color;
  e.made = true;
  return e.value;
}

// What the stepping writes into, held by value so that the compiler can keep
// it in registers while pixels are written.
struct Canvas {
  uint32_t* pixels;
  qsizetype pixelsPerLine;
  int left, top, right, bottom;  // the clip
  uint32_t color;
  const uint32_t* onEmpty;
  const PlainStore* store;
};

template <bool premultiplied>
class Stroker {
 public:
  explicit Stroker(const ThinLineTarget& t)
      : t_(t),
        store_(premultiplied ? nullptr : &StoreOfThePainter()),
        onEmpty_(OnEmptyPixel<premultiplied>(t.color, store_)),
        xmin_(t.device.left() - 1),
        xmax_(t.device.right() + 2),
        ymin_(t.device.top() - 1),
        ymax_(t.device.bottom() + 2) {}

  void Segment(double x1, double y1, double x2, double y2, int caps) {
    if (!RoughClip(x1, y1, x2, y2)) return;
    int ix1 = To26Dot6(x1), iy1 = To26Dot6(y1), ix2 = To26Dot6(x2), iy2 = To26Dot6(y2);
    const int dx = ix2 - ix1, dy = iy2 - iy1;
    // The steps reach at most a pixel and a half past the ends (caps, the
    // second pixel across): a segment that far inside the clip needs no test
    // at every pixel.
    const bool inside = std::min(x1, x2) - 2 >= t_.clip.left() && std::max(x1, x2) + 2 <= t_.clip.right() &&
                        std::min(y1, y2) - 2 >= t_.clip.top() && std::max(y1, y2) + 2 <= t_.clip.bottom();
    if (std::abs(dx) < std::abs(dy)) {
      if (inside)
        Walk<true, false>(iy1, iy2, ix1, ix2, FixedDiv(dx, dy), caps);
      else
        Walk<true, true>(iy1, iy2, ix1, ix2, FixedDiv(dx, dy), caps);
    } else if (dx != 0) {
      if (inside)
        Walk<false, false>(ix1, ix2, iy1, iy2, FixedDiv(dy, dx), caps);
      else
        Walk<false, true>(ix1, ix2, iy1, iy2, FixedDiv(dy, dx), caps);
    }
  }

 private:
  // Cuts the line roughly to the device grown by a pixel or two, in floating
  // point so that the fixed-point steps cannot overflow; false when nothing
  // is left.
  bool RoughClip(double& x1, double& y1, double& x2, double& y2) const {
    if (x1 < xmin_) {
      if (x2 <= xmin_) return false;
      y1 += (y2 - y1) / (x2 - x1) * (xmin_ - x1);
      x1 = xmin_;
    } else if (x1 > xmax_) {
      if (x2 >= xmax_) return false;
      y1 += (y2 - y1) / (x2 - x1) * (xmax_ - x1);
      x1 = xmax_;
    }
    if (x2 < xmin_) {
      y2 += (y2 - y1) / (x2 - x1) * (xmin_ - x2);
      x2 = xmin_;
    } else if (x2 > xmax_) {
      y2 += (y2 - y1) / (x2 - x1) * (xmax_ - x2);
      x2 = xmax_;
    }
    if (y1 < ymin_) {
      if (y2 <= ymin_) return false;
      x1 += (x2 - x1) / (y2 - y1) * (ymin_ - y1);
      y1 = ymin_;
    } else if (y1 > ymax_) {
      if (y2 >= ymax_) return false;
      x1 += (x2 - x1) / (y2 - y1) * (ymax_ - y1);
      y1 = ymax_;
    }
    if (y2 < ymin_) {
      x2 += (x2 - x1) / (y2 - y1) * (ymin_ - y2);
      y2 = ymin_;
    } else if (y2 > ymax_) {
      x2 += (x2 - x1) / (y2 - y1) * (ymax_ - y2);
      y2 = ymax_;
    }
    return true;
  }

  // Steps one pixel at a time along the major axis (y when `steep`) from
  // a1 to a2 (26.6), the minor coordinate starting at b1 and changing by
  // `inc` (16.16) a step; each step covers the two pixels across the line in
  // proportion to where it passes between them, the end steps also in
  // proportion to how much of their pixel the line spans.
  template <bool steep, bool checked>
  void Walk(int a1, int a2, int b1, int b2, int inc, int caps) {
    if (a1 > a2) {
      std::swap(a1, a2);
      std::swap(b1, b2);
      caps = SwapCaps(caps);
    }
    // The minor coordinate in 16.16 (26.6 times 1024) less half a pixel, taken
    // back to the centre of the first pixel along the major axis.
    int b = (b1 - 32) * 1024;
    b -= (((a1 & 63) - 32) * inc) >> 6;
    if (caps & kCapBegin) {
      a1 -= 32;
      b -= inc >> 1;
    }
    if (caps & kCapEnd) a2 += 32;
    int a = a1 >> 6;
    const int last = a2 >> 6;
    int coverStart, coverEnd;
    if (a == last) {
      coverStart = a2 - a1;
      coverEnd = 0;
    } else {
      coverStart = 64 - (a1 & 63);
      coverEnd = a2 & 63;
    }
    const Canvas canvas{t_.pixels,       t_.pixelsPerLine, t_.clip.left(), t_.clip.top(), t_.clip.right(),
                        t_.clip.bottom(), t_.color,         onEmpty_,       store_};
    auto step = [&](int cover) {
      const uint32_t share = static_cast<uint8_t>(b >> 8);
      Put<steep, checked>(canvas, a, b >> 16, static_cast<int>((255 - share) * cover) >> 6);
      Put<steep, checked>(canvas, a, (b >> 16) + 1, static_cast<int>(share * cover) >> 6);
    };
    step(coverStart);
    b += inc;
    for (++a; a < last; ++a, b += inc) {
      const uint32_t share = static_cast<uint8_t>(b >> 8);
      Put<steep, checked>(canvas, a, b >> 16, static_cast<int>(255 - share));
      Put<steep, checked>(canvas, a, (b >> 16) + 1, static_cast<int>(share));
    }
    if (coverEnd) step(coverEnd);
  }

  // The pen at `coverage` on pixel (major, minor) when it lies within the clip.
  template <bool steep, bool checked>
  static void Put(const Canvas& c, int major, int minor, int coverage) {
    const int x = steep ? minor : major;
    const int y = steep ? major : minor;
    if (checked && (x < c.left || x > c.right || y < c.top || y > c.bottom)) return;
    uint32_t& pixel = c.pixels[x + c.pixelsPerLine * y];
    const uint32_t d = pixel;
    if (d == 0) {
      pixel = c.onEmpty[coverage];
    } else if (premultiplied || d >> 24 == 255) {
      // Premultiplied, or opaque and so staying opaque: nothing to take out.
      if (coverage == 0) return;
      const uint32_t pen = ByteMul(c.color, static_cast<uint32_t>(coverage));
      pixel = pen + ByteMul(d, 255 - (pen >> 24));
    } else {
      Blend<premultiplied>(pixel, c.color, coverage, c.store);
    }
  }

  const ThinLineTarget& t_;
  const PlainStore* store_;
  const uint32_t* onEmpty_;
  const double xmin_, xmax_, ymin_, ymax_;
};

}  // namespace

void SetThinLinesEnabled(bool enabled) { thinLinesEnabled.store(enabled, std::memory_order_relaxed); }

bool ThinLinesEnabled() { return thinLinesEnabled.load(std::memory_order_relaxed); }

bool ThinLineTargetOf(QPainter& painter, const QPen& pen, ThinLineTarget* target) {
  if (!ThinLinesEnabled()) return false;
  QPaintDevice* device = painter.device();
  if (!device || device->devType() != QInternal::Image) return false;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if ((format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_ARGB32) ||
      image->devicePixelRatio() != 1.0 || image->width() > kLargestSide || image->height() > kLargestSide)
    return false;
  if (!(painter.renderHints() & QPainter::Antialiasing) || painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver || !painter.deviceTransform().isIdentity())
    return false;
  const QColor color = pen.color();
  if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || color.alpha() != 255 ||
      (pen.widthF() != 0 && pen.widthF() != 1))
    return false;
  const QRect rect = image->rect();
  QRect clip = rect;
  if (painter.hasClipping()) {
    const QRegion region = painter.clipRegion();
    if (region.rectCount() != 1) return false;
    clip &= region.boundingRect();
    if (clip.isEmpty()) return false;
  }
  // Written where the painter writes: its image is not shared while it paints.
  target->pixels = reinterpret_cast<uint32_t*>(const_cast<uchar*>(image->constBits()));
  target->pixelsPerLine = image->bytesPerLine() / 4;
  target->device = rect;
  target->clip = clip;
  target->color = color.rgba();
  target->caps = pen.capStyle() != Qt::FlatCap;
  target->premultiplied = format == QImage::Format_ARGB32_Premultiplied;
  return true;
}

namespace {

bool Drawable(const QPointF* points, qsizetype count) {
  if (count < 2 || count > kMostPoints) return false;
  for (qsizetype i = 0; i < count; ++i)
    if (!std::isfinite(points[i].x()) || !std::isfinite(points[i].y())) return false;
  return true;
}

}  // namespace

bool DrawThinPolyline(const ThinLineTarget& target, const QPointF* points, qsizetype count) {
  if (!Drawable(points, count)) return false;
  // The pixels of a map's lines lie scattered over a layer larger than the
  // processor's nearer caches: asking for those around every point at once,
  // before the stepping waits on them one by one, saves most of the waiting.
  const QRect& clip = target.clip;
  for (qsizetype i = 0; i < count; ++i) {
    const double x = points[i].x(), y = points[i].y();
    if (x < clip.left() || x > clip.right() || y < clip.top() || y + 1 > clip.bottom()) continue;
    const uint32_t* at = target.pixels + static_cast<qsizetype>(y) * target.pixelsPerLine + static_cast<qsizetype>(x);
    __builtin_prefetch(at, 1);
    __builtin_prefetch(at + target.pixelsPerLine, 1);
  }
  const QPointF& first = points[0];
  const QPointF& end = points[count - 1];
  const bool closed = first.x() == end.x() && first.y() == end.y();
  auto draw = [&](auto stroker) {
    int caps = !closed && target.caps ? kCapBegin : 0;
    for (qsizetype i = 1; i < count; ++i) {
      if (!closed && target.caps && i == count - 1) caps |= kCapEnd;
      stroker.Segment(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), caps);
      caps = 0;
    }
  };
  if (target.premultiplied)
    draw(Stroker<true>(target));
  else
    draw(Stroker<false>(target));
  return true;
}

namespace {

// Below this many segments a batch is drawn on this thread: bands would cost
// more than they save.
constexpr int64_t kSegmentsPerThread = 8000;

}  // namespace

bool ThinLineBatch::Add(const ThinLineTarget& target, const QPointF* points, qsizetype count) {
  if (!Drawable(points, count)) return false;
  // Made here, on the caller's thread, before any band needs it.
  if (!target.premultiplied) StoreOfThePainter();
  double top = points[0].y(), bottom = top;
  for (qsizetype i = 1; i < count; ++i) {
    top = std::min(top, points[i].y());
    bottom = std::max(bottom, points[i].y());
  }
  // Out of memory inside a redraw is answered, not thrown: the caller draws
  // the line another way.
  const size_t first = points_.size();
  try {
    points_.insert(points_.end(), points, points + count);
    lines_.push_back({target, first, count, top, bottom});
  } catch (const std::bad_alloc&) {
    points_.resize(first);
    return false;
  }
  return true;
}

void ThinLineBatch::Flush() {
  if (lines_.empty()) return;
  int64_t segments = 0;
  bool oneImage = true;
  for (const Line& line : lines_) {
    segments += line.count - 1;
    oneImage = oneImage && line.target.pixels == lines_.front().target.pixels &&
               line.target.device == lines_.front().target.device;
  }
  const unsigned threads = oneImage ? ThreadsFor(segments, kSegmentsPerThread) : 1;
  if (threads <= 1) {
    for (const Line& line : lines_) DrawThinPolyline(line.target, points_.data() + line.first, line.count);
  } else {
    // A polyline's pixels lie within two pixels of its points' rows.
    const QRect device = lines_.front().target.device;
    const size_t bands = size_t{threads} * 4;
    ForSharedBlocks(bands, threads, [&](size_t from, size_t to) {
      for (size_t band = from; band < to; ++band) {
        const int top = device.top() + static_cast<int>(device.height() * band / bands);
        const int bottom = device.top() + static_cast<int>(device.height() * (band + 1) / bands);  // past the band
        if (top >= bottom) continue;
        const QRect rows(device.left(), top, device.width(), bottom - top);
        for (const Line& line : lines_) {
          if (line.bottom + 2 < top || line.top - 2 >= bottom) continue;
          ThinLineTarget inBand = line.target;
          inBand.clip &= rows;
          if (!inBand.clip.isEmpty()) DrawThinPolyline(inBand, points_.data() + line.first, line.count);
        }
      }
    });
  }
  lines_.clear();
  points_.clear();
}

}  // namespace forms
