// LayerWin: the map view. Painting of the background image, the flow line
// with its origin and projection line, the ship track and the data points;
// the zoom box and the zoom history; scrolling, resizing and printing.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "ondri/app/project/LayerWin.h"
#include "ondri/data/BitmapFile.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ui/PrjPrn.h"
#include "ondri/model/ui/ResourceIds.h"
#include "ondri/model/ui/Shell.h"
#include "platform/forms/KeyCodes.h"
#include "platform/windows/Application.h"
#include "platform/windows/Printer.h"

namespace {

// Red sits in the low byte of these colour values, so 0x0000FF is full red and not blue.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGrey = 0x808080;
constexpr int32_t kMarkerRadius = 4;

// Rounded halves away from zero. Far beyond any screen the value is held at
// a bound: at a deep zoom a point far outside the view would not fit an int.
int32_t Rounded(double v) {
  // The bound stays well inside the int32_t range of about 2.1e9, so callers can still add a
  // marker radius or subtract a scroll offset without overflow. Clamping comes before lround,
  // whose result is unspecified for values that do not fit. 2.5 gives 3 and -2.5 gives -3.
  constexpr double kLimit = 1e9;
  return static_cast<int32_t>(std::lround(std::clamp(v, -kLimit, kLimit)));
}

bool Differ(const DrawPoint& a, const DrawPoint& b) { return a.x != b.x || a.y != b.y; }

// A line through the points; repeated points add nothing to it and are left
// out, which keeps long tracks cheap where many data share one pixel.
void DrawLine(DrawContext& dc, const std::vector<DrawPoint>& points) {
  std::vector<DrawPoint> line;
  line.reserve(points.size());
  // Just neighbouring repeats are dropped, so the line keeps its shape when it comes back to a
  // pixel: A, A, B, A becomes A, B, A.
  for (const DrawPoint& p : points)
    if (line.empty() || Differ(line.back(), p)) line.push_back(p);
  dc.Polyline(line.data(), static_cast<int32_t>(line.size()));
}

// A marker circle at every point that can touch the area, with the brush
// selected; a marker exactly on the one drawn before it changes nothing.
void DrawMarkers(DrawContext& dc, const std::vector<DrawPoint>& points, const DrawRect& area) {
  constexpr int32_t r = kMarkerRadius;
  std::vector<DrawPoint> shown;
  shown.reserve(points.size());
  // Rounded never yields INT32_MIN, so this start value cannot equal a converted point and the
  // first one is not taken for a repeat.
  DrawPoint last{INT32_MIN, INT32_MIN};
  for (const DrawPoint& p : points) {
    if (!Differ(p, last)) continue;
    // The radius widens the area on each side. With area.left at 100 and a radius of 4, a point at
    // x = 96 is kept because its edge touches the area, and one at 95 is dropped.
    if (p.x + r < area.left || p.x - r > area.right || p.y + r < area.top || p.y - r > area.bottom) continue;
    shown.push_back(p);
    last = p;
  }
  dc.Markers(shown.data(), static_cast<int32_t>(shown.size()), r);
}

// The printout of the project window: the whole map on one page, scaled to
// fit with its proportions kept.
class MapPrintout : public Printout {
 public:
  // The window is held by reference and must outlive the printout; CmPrint keeps the printout on
  // its stack for the length of the job.
  MapPrintout(const std::string& title, LayerWin& window, int32_t width, int32_t height)
      : Printout(title), window_(window), width_(width), height_(height) {}
  void PrintPage(int, const DrawRect&, unsigned) override {
    DrawContext& dc = *DC();
    // The logical extent is the map in image pixels and the physical one is the page, so
    // PaintForPrint can draw in image pixels and leave the scaling to the context.
    const MapMode old = dc.SetMapMode({true, width_, height_, PageSize().width, PageSize().height});
    // Paint reads this shared flag and branches to PaintForPrint. It must be cleared again
    // afterwards, or the next repaint of the window would take the print path too.
    PrintingFlag = true;
    window_.Paint(dc, false, {0, 0, width_, height_});
    PrintingFlag = false;
    dc.SetMapMode(old);
  }

 private:
  LayerWin& window_;
  int32_t width_;
  int32_t height_;
};

}  // namespace

// ---- coordinates ----

DrawPoint LayerWin::ScrollPosition() const {
  // The position counts scroll units, so it is multiplied by the unit size to get pixels. A window
  // without a scroller counts as unscrolled.
  const Scroller* s = GetScroller();
  if (!s) return {0, 0};
  return {s->XPos() * s->XUnit(), s->YPos() * s->YUnit()};
}

// Map y grows upwards and pixel y downwards, hence YMax - p.y. With YMax 99, Zoom 2 and the view
// at 0, 0, the map point (10, 89) lands on (20, 20). The scroll position is not subtracted here;
// code that draws in client coordinates has to do that itself.
DrawPoint LayerWin::MapToScrolled(const LonLatPoint& p) const {
  return {Rounded((p.x - ViewX) * Zoom), Rounded(((YMax - p.y) - ViewY) * Zoom)};
}

// The inverse of MapToScrolled, with the scroll position added first. With YMax 99, Zoom 2, no
// scrolling and the view at 0, 0, client point (20, 20) gives (10, 89). Nothing is rounded, so a
// zoomed-in click can fall between image pixels.
LonLatPoint LayerWin::ClientToMap(const DrawPoint& p) const {
  const DrawPoint s = ScrollPosition();
  return {(p.x + s.x) / Zoom + ViewX, (YMax - ViewY) - (p.y + s.y) / Zoom};
}

// Puts the view back to one screen pixel per image pixel at the top-left corner. Without an image
// it changes nothing.
void LayerWin::FitViewToBackground() {
  if (!Background) return;
  ImageWidth = Background->Width();
  // A bitmap's height can be negative, which marks the order of its rows, so the size is taken
  // without the sign.
  ImageHeight = std::abs(Background->Height());
  // CmPrint falls back on this copy when the image is gone; ImageWidth and ImageHeight cannot
  // serve there because zooming changes them.
  fullWidth_ = ImageWidth;
  fullHeight_ = ImageHeight;
  YMax = ImageHeight - 1;
  ViewX = ViewY = 0.0;
  Zoom = 1.0;
  const DrawRect client = ClientRect();
  // The range is what does not fit in the window: an 800 pixel wide image in a 600 pixel client
  // area scrolls by 200. Units of 1 make scroll positions equal to pixels.
  auto scroller = std::make_unique<Scroller>(1, 1, ImageWidth - client.right, ImageHeight - client.bottom);
  scroller->SetKeySteps();
  scroller->ScrollTo(0, 0);
  SetScroller(std::move(scroller));
}

// ---- painting ----

void LayerWin::Paint(DrawContext& dc, bool, const DrawRect& rect) {
  if (LoadFailed) return;
  if (PrintingFlag) {
    PaintForPrint(dc);
    return;
  }
  const int32_t sx = rect.left, sy = rect.top;
  const int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;

  if (ShowBackground && Background) {
    // The repaint area is taken back to image pixels. With Zoom 2, ViewY 10, sy 40 and h 100, rows
    // 30 to 80 are stretched over it. The far edges start from the rounded near ones, so both ends
    // share the same rounding.
    const int32_t top = Rounded(sy / Zoom + ViewY);
    const int32_t bottom = Rounded(h / Zoom + top);
    const int32_t left = Rounded(sx / Zoom + ViewX);
    const int32_t right = Rounded(w / Zoom + left);
    Background->StretchDraw(dc, {sx, sy, sx + w, sy + h}, {left, top, right, bottom});
  } else if (!ShowBackground && BkgndColor() != BackgroundColor) {
    // The colour may have changed since this paint's erase: fill with it now.
    SetBkgndColor(BackgroundColor);
    const DrawBrush oldBrush = dc.SelectBrush(DrawBrush::Solid(BackgroundColor));
    // The pen takes the fill colour as well, otherwise the rectangle would get an outline in
    // whatever pen was selected.
    const DrawPen oldPen = dc.SelectPen({1, BackgroundColor});
    dc.Rectangle(sx, sy, sx + w, sy + h);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
  }

  // Points come out in list order, so an index into the result is also the node's index in the
  // list. The comparison with SelectedIndex below depends on that.
  auto convert = [this](List<LonLatPoint>& list) {
    std::vector<DrawPoint> out;
    out.reserve(static_cast<size_t>(list.Count()));
    for (const Node<LonLatPoint>* n = list.head; n; n = n->next) out.push_back(MapToScrolled(*n->data));
    return out;
  };
  const std::vector<DrawPoint> nodes = convert(FlowLineList);
  const std::vector<DrawPoint> track = convert(TrackPointList);
  const DrawRect area{sx, sy, sx + w, sy + h};

  const DrawPen ownPen = dc.SelectPen({ProjectPens[0].width, ProjectPens[0].color});
  const DrawBrush ownBrush = dc.SelectBrush(DrawBrush::Solid(kRed));
  DrawLine(dc, nodes);

  const DrawPen redPen{2, kRed};
  // A negative OriginIndex means that no origin is set, and the line from Spr1 to Spr2 is then
  // left out.
  if (OriginIndex >= 0) {
    dc.SelectPen(redPen);
    const DrawPoint a = MapToScrolled(Spr1), b = MapToScrolled(Spr2);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
  }
  // The cross marks where the measurement began. Its arms are 5 pixels long at any zoom, since the
  // offsets are added after the conversion.
  if (Mode == kModeMeasuring) {
    dc.SelectPen(redPen);
    const DrawPoint c = MapToScrolled(MeasureStart);
    dc.MoveTo(c.x - 5, c.y);
    dc.LineTo(c.x + 5, c.y);
    dc.MoveTo(c.x, c.y - 5);
    dc.LineTo(c.x, c.y + 5);
  }

  // Marker outlines use the context's own pen, so it goes back in before the markers are drawn.
  dc.SelectPen(ownPen);
  constexpr int32_t r = kMarkerRadius;
  // Nodes and projected points exclude each other. Nodes are drawn singly because the selected one
  // differs in colour.
  if (!ShowProjectedPoints) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      const bool selected = static_cast<int32_t>(i) == SelectedIndex;
      if (selected && Mode == kModeNodeDrag) continue;  // it is being dragged
      dc.SelectBrush(DrawBrush::Solid(selected ? kRed : kGrey));
      dc.Ellipse(nodes[i].x - r, nodes[i].y - r, nodes[i].x + r, nodes[i].y + r);
    }
  } else {
    dc.SelectBrush(DrawBrush::Solid(kGrey));
    DrawMarkers(dc, convert(ProjPointList), area);
  }

  dc.SelectPen({ProjectPens[1].width, ProjectPens[1].color});
  DrawLine(dc, track);
  dc.SelectPen(ownPen);
  if (ShowShipTrackPoints) {
    dc.SelectBrush(DrawBrush::Solid(kGrey));
    DrawMarkers(dc, track, area);
  }

  // The rubber bands last, over everything else, so that the next mouse
  // move, which inverts them again, finds them exactly as drawn here.
  const DrawPoint none{0, 0};
  // The offset is zero because this context already counts in scrolled pixels, as the points above
  // do.
  if (Mode == kModeZoomBox) DrawZoomBand(dc, none);
  if (Mode == kModeNodeDrag) DrawNodeBand(dc, none);
  if (Mode == kModeMeasuring) DrawMeasureBand(dc, none);

  dc.SelectBrush(ownBrush);
  dc.SelectPen(ownPen);
}

// Draws in image pixels and ignores Zoom, ViewX and ViewY, so the whole map is printed whatever
// part is on screen. The selected node is not highlighted and no rubber band is drawn.
void LayerWin::PaintForPrint(DrawContext& dc) {
  auto imagePixel = [this](const LonLatPoint& p) { return DrawPoint{Rounded(p.x), Rounded(YMax - p.y)}; };
  auto convert = [&](List<LonLatPoint>& list) {
    std::vector<DrawPoint> out;
    out.reserve(static_cast<size_t>(list.Count()));
    for (const Node<LonLatPoint>* n = list.head; n; n = n->next) out.push_back(imagePixel(*n->data));
    return out;
  };
  if (ShowBackground && Background)
    Background->StretchDibits(dc, 0, 0, Background->Width() - 1, std::abs(Background->Height()) - 1);

  const std::vector<DrawPoint> nodes = convert(FlowLineList);
  const std::vector<DrawPoint> track = convert(TrackPointList);
  // Half the int32_t range is about 1.07e9, beyond the 1e9 bound of Rounded plus a marker radius,
  // so DrawMarkers leaves out no point for its position.
  const DrawRect everywhere{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};

  const DrawPen ownPen = dc.SelectPen({ProjectPens[0].width, ProjectPens[0].color});
  const DrawBrush ownBrush = dc.SelectBrush(DrawBrush::Solid(kGrey));
  DrawLine(dc, nodes);
  if (OriginIndex >= 0) {
    dc.SelectPen({2, kRed});
    const DrawPoint a = imagePixel(Spr1), b = imagePixel(Spr2);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
  }
  dc.SelectPen(ownPen);
  DrawMarkers(dc, ShowProjectedPoints ? convert(ProjPointList) : nodes, everywhere);
  dc.SelectPen({ProjectPens[1].width, ProjectPens[1].color});
  DrawLine(dc, track);
  dc.SelectPen(ownPen);
  if (ShowShipTrackPoints) DrawMarkers(dc, track, everywhere);
  dc.SelectBrush(ownBrush);
}

void LayerWin::CmPrint() {
  Application* app = Application::Current();
  Printer* printer = app ? app->GetPrinter() : nullptr;
  if (!printer) return;
  // The whole map: the image's size, or the drawing's own when the image
  // could not be loaded again after a change.
  int32_t width = Background ? Background->Width() : fullWidth_;
  int32_t height = Background ? std::abs(Background->Height()) : fullHeight_;
  if (width <= 0 || height <= 0) return;
  MapPrintout printout(LoadStringUtf8(kIdsProjectPrintTitle), *this, width, height);
  printout.SetBanding(true);
  PrintOnPrinter(*printer, this, printout);
}

// ---- rubber bands ----

void LayerWin::DrawZoomBand(DrawContext& dc, const DrawPoint& offset) const {
  // The Not operation inverts what is on screen, so drawing the same band a second time removes
  // it. The hollow brush keeps the inside of the box from being inverted.
  const RasterOp oldOp = dc.SetRasterOp(RasterOp::Not);
  const DrawBrush oldBrush = dc.SelectBrush(DrawBrush::Hollow());
  const DrawPen oldPen = dc.SelectPen(DrawPen{});
  dc.Rectangle(ZoomBoxStart.x - offset.x, ZoomBoxStart.y - offset.y, DragPoint.x - offset.x,
               DragPoint.y - offset.y);
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
  dc.SetRasterOp(oldOp);
}

void LayerWin::DrawNodeBand(DrawContext& dc, const DrawPoint& offset) {
  // During a node drag DragPoint holds map coordinates, unlike in the zoom box, where it holds
  // scrolled pixels. It therefore has to be converted here.
  const DrawPoint to = MapToScrolled(LonLatPoint{double(DragPoint.x), double(DragPoint.y)});
  const RasterOp oldOp = dc.SetRasterOp(RasterOp::Not);
  const DrawPen oldPen = dc.SelectPen(DrawPen{});
  // The band joins the dragged position to both neighbours. An end node has just one: for index 0
  // the neighbour -1 is skipped.
  for (int32_t i : {SelectedIndex - 1, SelectedIndex + 1}) {
    if (i < 0 || i >= FlowLineList.Count()) continue;
    const DrawPoint from = MapToScrolled(*FlowLineList.GetAt(i));
    dc.MoveTo(from.x - offset.x, from.y - offset.y);
    dc.LineTo(to.x - offset.x, to.y - offset.y);
  }
  dc.SelectPen(oldPen);
  dc.SetRasterOp(oldOp);
}

void LayerWin::DrawMeasureBand(DrawContext& dc, const DrawPoint& offset) const {
  // Both ends are kept in map coordinates, so the band stays on its places in the map when the
  // view scrolls.
  const DrawPoint a = MapToScrolled(MeasureStart), b = MapToScrolled(MeasureEnd);
  const RasterOp oldOp = dc.SetRasterOp(RasterOp::Not);
  const DrawPen oldPen = dc.SelectPen(DrawPen{});
  dc.MoveTo(a.x - offset.x, a.y - offset.y);
  dc.LineTo(b.x - offset.x, b.y - offset.y);
  dc.SelectPen(oldPen);
  dc.SetRasterOp(oldOp);
}

// ---- zoom ----

void LayerWin::CmZoomIn() {
  // EndZoomBox returns to this mode once the box is finished.
  PreviousMode = Mode;
  Mode = kModeZoomArmed;
  SetCursor(kCursorZoom);
}

void LayerWin::StartZoomBox(const DrawPoint& point) {
  const DrawPoint s = ScrollPosition();
  // The box is kept in scrolled pixels, and both corners start at the same point, so it is empty
  // until the mouse moves.
  ZoomBoxStart = DragPoint = {point.x + s.x, point.y + s.y};
  Mode = kModeZoomBox;
}

void LayerWin::EndZoomBox() {
  const int32_t x0 = ZoomBoxStart.x, y0 = ZoomBoxStart.y, x1 = DragPoint.x, y1 = DragPoint.y;
  // A box without width or height, such as a plain click, changes no view; this also keeps the
  // division by its height below from being one by zero.
  if (x0 != x1 && y0 != y1) {
    const DrawRect client = ClientRect();
    const DrawPoint s = ScrollPosition();
    // The present view is saved before anything changes. If memory runs out, the zoom goes ahead
    // without a step to return to.
    auto* saved = new (std::nothrow) ZoomView{ViewX, ViewY, Zoom, ImageWidth, ImageHeight, s.x, s.y};
    if (saved && ZoomStack) {
      ZoomStack->Push(saved);
      if (ZoomStack->status != 0) delete saved;  // the history is full: zoom without saving
    } else {
      delete saved;
    }
    // The new corner is worked out with the old Zoom, so these lines must stay ahead of the one
    // that changes it.
    ViewX = Rounded(std::min(x0, x1) / Zoom + ViewX);
    ViewY = Rounded(std::min(y0, y1) / Zoom + ViewY);
    const double bw = std::abs(x1 - x0) * CellSize / Zoom;
    const double bh = std::abs(y1 - y0) * CellSize / Zoom;
    // The box is enlarged until its height fills the window, and its width may need scrolling. A
    // 200 x 100 box at Zoom 1 in a window 500 high gives Zoom 5 and an image of 1000 x 500.
    // CellSize cancels out of the image size.
    Zoom = double(client.bottom) / std::abs(y1 - y0) * Zoom;
    ImageWidth = Rounded(bw * Zoom / CellSize);
    ImageHeight = Rounded(bh * Zoom / CellSize);
    if (Scroller* scroller = GetScroller()) {
      scroller->SetRange(ImageWidth - client.right, ImageHeight - client.bottom);
      scroller->SetKeySteps();
      scroller->ScrollTo(0, 0);
    }
    Invalidate(true);
  }
  Mode = PreviousMode;
  SetModeCursor();
}

void LayerWin::CmZoomOut() {
  if (!ZoomStack) return;
  // The popped view belongs to this method and is deleted at the end. An empty history yields null
  // and leaves the view alone.
  ZoomView* saved = ZoomStack->Pop();
  if (!saved) return;
  ViewX = saved->ViewX;
  ViewY = saved->ViewY;
  Zoom = saved->Zoom;
  ImageWidth = saved->ImageWidth;
  ImageHeight = saved->ImageHeight;
  if (Scroller* scroller = GetScroller()) {
    const DrawRect client = ClientRect();
    // The range uses the present window size, which may differ from the one at the time of saving.
    // It is set before scrolling, since the saved position belongs to the restored image size.
    scroller->SetRange(ImageWidth - client.right, ImageHeight - client.bottom);
    scroller->SetKeySteps();
    scroller->ScrollTo(saved->ScrollX, saved->ScrollY);
  }
  delete saved;
  Invalidate(true);
}

// ---- size and keys ----

void LayerWin::EvSize(int32_t width, int32_t height) {
  if (LoadFailed) return;
  // Resizing changes how far the view can scroll; the zoom factor stays as it is.
  if (Scroller* scroller = GetScroller()) scroller->SetRange(ImageWidth - width, ImageHeight - height);
}

void LayerWin::EvKeyDown(uint32_t key, uint32_t, uint32_t) {
  if (LoadFailed) return;
  // Delete is used up here in every mode, so it never reaches the scroller, even when nothing is
  // cleared.
  if (key == forms::kKeyDelete) {
    // Only while nodes may be edited: not during a drag, a zoom box or a measurement.
    if (Mode == kModePick) ClearFlowLine();
    return;
  }
  if (Scroller* scroller = GetScroller()) scroller->ScrollByKey(key, ImageWidth);
}
