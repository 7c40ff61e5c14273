// Drawing of the editor map: canvas coordinates, spots and fields as picture
// items on the canvas, lineaments and blocks as paths in the drawing layer,
// and the node markers of the current element.
//
// Canvas frame: x grows east from 0 at OriginLon; y grows south, latitude -90
// lying at MaxY (= 180 x ScaleY - 1), so latitude 90 lies at y = -1. The
// drawing layer covers only the visible part of the canvas and sits at the
// viewport offset (vx, vy); what goes into its bitmap is placed at its canvas
// position minus (vx, vy).
#include <QPainter>
#include <QPolygonF>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "containers/SharedBlocks.h"
#include "containers/VectorUpperState.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/PenStyle.h"
#include "platform/forms/Picture.h"
#include "platform/forms/RectShape.h"
#include "platform/forms/ThinLines.h"
#include "rudova/core/EditorModes.h"
#include "rudova/core/SeamSplit.h"
#include "rudova/editor/MapEditor.h"
#include "rudova/map/MapPainter.h"
#include "rudova/map/SpotSymbol.h"

namespace {

constexpr uint32_t kCurrentNodeColor = 0xFFFF0000;
constexpr uint32_t kNodeColor = 0xFF000000;
constexpr uint32_t kSelectedNodeColor = 0xFF00FF00;
constexpr uint32_t kFieldFrameColor = 0xFFFF0000;
constexpr double kMarkerRadius = 3;
// Below this many points, finding the shapes out of view is not worth the
// threads it would start.
constexpr int64_t kFootprintPointsPerThread = 50000;
// ShapesInView's marks.
constexpr uint8_t kNotLookedAt = 0;
constexpr uint8_t kOutOfView = 1;
constexpr uint8_t kInView = 2;

// A filled disc in the 6 x 6 pixel square centred on (x, y).
void DrawNodeMarker(QPainter& p, double x, double y, uint32_t argb) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(argb));
  p.drawEllipse(QRectF(x - kMarkerRadius, y - kMarkerRadius, 2 * kMarkerRadius, 2 * kMarkerRadius));
}

// Starts a painter on the layer's bitmap, limited to `clip` (layer pixels)
// unless that is empty; false while the layer has no pixels.
bool BeginLayerPainter(QPainter& painter, forms::Picture* layer, const QRect& clip) {
  if (!layer || layer->Bitmap().isNull()) return false;
  painter.begin(&layer->Bitmap());
  painter.setRenderHint(QPainter::Antialiasing);
  if (!clip.isEmpty()) painter.setClipRect(clip);
  return true;
}

// A painter on the layer: the shared one of a redraw of many elements while
// it runs, else one of its own. Every drawing sets the pen and brush it
// needs, so sharing one leaves the pixels as separate painters would, and
// saves starting a painter per element. False while the layer has no pixels.
// With the shared painter comes the redraw's batch of thin lines: whatever
// is drawn through * or -> comes after the lines queued so far.
class LayerPainter {
 public:
  LayerPainter(forms::Picture* layer, const QRect& clip, QPainter* shared, forms::ThinLineBatch* batch)
      : painter_(shared), batch_(shared ? batch : nullptr) {
    if (!painter_ && BeginLayerPainter(own_, layer, clip)) painter_ = &own_;
  }
  // The painter hands back to the redraw's numbers: its own ends first, and
  // the vector state Qt's painting leaves is cleared either way.
  ~LayerPainter() {
    if (painter_ == &own_) own_.end();
    ClearVectorUpperState();
  }
  LayerPainter(const LayerPainter&) = delete;
  LayerPainter& operator=(const LayerPainter&) = delete;
  explicit operator bool() const { return painter_ != nullptr; }
  QPainter& operator*() const {
    Flush();
    return *painter_;
  }
  QPainter* operator->() const {
    Flush();
    return painter_;
  }
  // For StrokeVisible, which queues thin lines in Batch() and flushes it
  // before drawing anything else.
  QPainter& Lines() const { return *painter_; }
  forms::ThinLineBatch* Batch() const { return batch_; }

 private:
  void Flush() const {
    if (batch_) batch_->Flush();
  }
  QPainter own_;
  QPainter* painter_;
  forms::ThinLineBatch* batch_;
};

// `batch` as the batch of thin lines of a redraw of many elements, for its
// scope: lines queued before it are drawn first, and it is drawn when the
// scope ends. The batch is kept from one redraw to the next, with its room.
class ThinLineScope {
 public:
  ThinLineScope(forms::ThinLineBatch** slot, forms::ThinLineBatch& batch)
      : slot_(slot), previous_(*slot), batch_(batch) {
    if (previous_) previous_->Flush();
    *slot_ = &batch_;
  }
  ~ThinLineScope() {
    batch_.Flush();
    *slot_ = previous_;
  }
  ThinLineScope(const ThinLineScope&) = delete;
  ThinLineScope& operator=(const ThinLineScope&) = delete;

 private:
  forms::ThinLineBatch** slot_;
  forms::ThinLineBatch* previous_;
  forms::ThinLineBatch& batch_;
};

// Holds the shared painter of a redraw of many elements for its scope.
class SharedLayerPainter {
 public:
  SharedLayerPainter(forms::Picture* layer, const QRect& clip, QPainter** slot) : slot_(slot), previous_(*slot) {
    if (!previous_ && BeginLayerPainter(painter_, layer, clip)) *slot_ = &painter_;
  }
  ~SharedLayerPainter() {
    *slot_ = previous_;
    if (painter_.isActive()) painter_.end();
    ClearVectorUpperState();
  }
  SharedLayerPainter(const SharedLayerPainter&) = delete;
  SharedLayerPainter& operator=(const SharedLayerPainter&) = delete;

 private:
  QPainter painter_;
  QPainter** slot_;
  QPainter* previous_;
};

}  // namespace

TMapPainter::TMapPainter(QScrollArea* scrollBox, TMapEditor& editor, MapWorkspace& workspace)
    : scrollBox_(scrollBox),
      editor_(editor),
      workspace_(workspace),
      thinLines_(std::make_unique<forms::ThinLineBatch>()) {}

TMapPainter::~TMapPainter() = default;

bool TMapPainter::CreateCanvas() {
  MapCanvas = new forms::MapCanvas(scrollBox_);
  MapCanvas->setObjectName("MapCanvas");
  MapCanvas->SetCanvasSize(360 * 10, 180 * 10);
  MapCanvas->SetHitTest(true);
  MapCanvas->SetFillColor(0xFFFFFFFF);
  MapCanvas->setCursor(Qt::CrossCursor);
  scrollBox_->setWidget(MapCanvas);

  const double layerWidth = scrollBox_->width();
  const double layerHeight = scrollBox_->height();
  // A transparent layer over the canvas, as large as the scroll box; false
  // when its bitmap cannot be made.
  auto newLayer = [&](forms::Picture*& layer, const char* name) {
    layer = new forms::Picture(MapCanvas);
    layer->setObjectName(name);
    layer->SetHitTest(false);
    layer->setGeometry(0, 0, int(layerWidth), int(layerHeight));
    return layer->NewBitmap(layerWidth, layerHeight, 0);
  };
  if (!newLayer(DrawLayer, "DrawLayer")) return false;
  DrawLayer->show();
  if (!newLayer(PreviewLayer, "PreviewLayer")) return false;
  PreviewLayer->hide();

  RubberBand = new forms::RectShape(MapCanvas);
  RubberBand->setObjectName("RubberBand");
  RubberBand->setGeometry(0, 0, 5, 5);
  RubberBand->SetHitTest(false);
  RubberBand->SetFillColor(0);
  RubberBand->SetStroke(0xFF000000, 1);
  RubberBand->hide();
  return true;
}

void TMapPainter::Reset() {
  for (forms::Picture* layer : {DrawLayer, PreviewLayer})
    if (layer) layer->ClearBitmap(0);
  OriginLat = -90;
  OriginLon = -180;
  SetScale(10);
  SetViewport(0, 0);
}

void TMapPainter::SetScale(double scale) {
  ScaleX = ScaleY = scale;
  MaxY = 180 * ScaleY - 1;
  if (MapCanvas) MapCanvas->SetCanvasSize(360 * ScaleX, 180 * ScaleY);
}

// ---- coordinates -------------------------------------------------------------------------

CanvasPoint TMapPainter::ViewportOffset() const {
  return {static_cast<float>(scrollBox_->horizontalScrollBar()->value()),
          static_cast<float>(scrollBox_->verticalScrollBar()->value())};
}

QSize TMapPainter::ViewSize() const { return scrollBox_->size(); }

void TMapPainter::SetViewport(double x, double y) {
  settingViewport_ = true;
  scrollBox_->horizontalScrollBar()->setValue(forms::CanvasPixel(x));
  scrollBox_->verticalScrollBar()->setValue(forms::CanvasPixel(y));
  settingViewport_ = false;
  LastScrollOffset = ViewportOffset();
}

GeoPoint* TMapPainter::EdgeCrossingWest(const GeoPoint& a, const GeoPoint& b) const {
  return EdgeCrossing(a, b, OriginLon);
}

GeoPoint* TMapPainter::EdgeCrossingEast(const GeoPoint& a, const GeoPoint& b) const {
  return EdgeCrossing(a, b, EastEdgeLon(OriginLon));
}

// ---- the whole map --------------------------------------------------------------------------

bool TMapPainter::RedrawMap() {
  if (!DrawLayer || !MapCanvas) return false;
  DrawLayer->ClearBitmap(0);  // asks for the whole layer to be repainted
  const CanvasPoint v = ViewportOffset();
  DrawLayer->move(static_cast<int>(v.x), static_cast<int>(v.y));
  const SharedLayerPainter shared(DrawLayer, layerClip_, &redrawPainter_);
  // Thin lines wait in a batch (drawn before anything else), so that long
  // runs of them are drawn on every core.
  const ThinLineScope lines(&thinBatch_, *thinLines_);
  bool ok = true;
  const Element* current = workspace_.CurrentElement();
  auto drawAll = [&](XList<Element>& elements, bool project) {
    // Walked by node so that the lists' cursors stay where their users left them.
    std::vector<Element*> list;
    list.reserve(static_cast<size_t>(elements.Count()));
    for (Node<Element>* n = elements.head; n; n = n->next) list.push_back(n->data);
    const std::vector<uint8_t> seen = ShapesInView(list, v.x, v.y);
    for (size_t i = 0; i < list.size(); ++i) {
      Element* e = list[i];
      if (!e) continue;
      if (!e->visible) {
        if (e->image) e->image->hide();
        continue;
      }
      if (seen[i] == kOutOfView) continue;  // its drawing would leave it out
      const uint8_t mode = project && e == current ? kCurrentMode : kOrdinaryMode;
      // A shape found in view need not be looked at again.
      inViewKnown_ = seen[i] == kInView;
      if (!DrawElement(e, mode)) ok = false;
      inViewKnown_ = false;
    }
  };
  drawAll(workspace_.DisplayedElements, true);
  drawAll(workspace_.OverlayElements, false);
  if (editor_.EditorMode == EditorState::Rotating) DrawElement(&editor_.PreviewElement, kOrdinaryMode);
  return ok;
}

std::vector<uint8_t> TMapPainter::ShapesInView(const std::vector<Element*>& elements, double vx, double vy) const {
  // Every point of every shape is looked at, which on a crowded map takes
  // longer than drawing the few in view: the shapes are shared out over the
  // cores. Only lines and blocks of two or more points are looked at, where
  // their drawing makes the same test; reading the shapes is all that happens
  // off this thread.
  std::vector<uint8_t> seen(elements.size(), kNotLookedAt);
  int64_t points = 0;
  for (const Element* e : elements)
    if (e && e->visible && (e->kind == kLineament || e->kind == kBlock)) points += e->points.Count();
  ForSharedBlocks(elements.size(), ThreadsFor(points, kFootprintPointsPerThread), [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      const Element* e = elements[i];
      if (e && e->visible && (e->kind == kLineament || e->kind == kBlock) && e->points.Count() >= 2)
        seen[i] = MayShowInLayer(e, vx, vy) ? kInView : kOutOfView;
    }
  });
  return seen;
}

bool TMapPainter::DrawElement(Element* element, uint8_t mode) {
  if (!element || !MapCanvas) return false;
  const CanvasPoint v = ViewportOffset();
  if (DrawLayer) DrawLayer->move(static_cast<int>(v.x), static_cast<int>(v.y));
  switch (element->kind) {
    case kSpot:
      return DrawSpot(element, mode);
    case kScalarField:
      return DrawScalarField(element, mode);
    case kLineament:
      return DrawLineament(element, mode);
    case kBlock:
      return DrawBlock(element, mode);
  }
  return false;  // no kind: a number that is none is refused where it is read
}

// ---- pictures on the canvas ---------------------------------------------------------------------

bool TMapPainter::DrawSpot(Element* e, uint8_t mode) {
  const CanvasPosition at = GeoToCanvas({e->anchorLat, e->anchorLon});
  // A spot without a picture yet is given one whatever the mode.
  if (mode == kCurrentMode || !e->image) {
    if (!e->image) {
      e->image = new (std::nothrow) forms::Picture(MapCanvas);
      if (!e->image) return false;
    }
    const int size = e->symbolSize > 0 ? e->symbolSize : 0;
    // An icon spot that has its picture (read with its project, or set by its
    // properties) keeps it: the form's current icon would replace it with
    // whatever icon was shown last, and the next save would store that.
    const bool ownIcon = (e->symbolShape < 0 || e->symbolShape > 3) && !e->image->Bitmap().isNull();
    if (!ownIcon) e->image->SetBitmap(SpotSymbol(e->symbolShape, size, e->fillColor));
    MapCanvas->PlaceItem(e->image, 0, 0, size, size);
  } else {
    const QRect frame = e->image->Frame();
    MapCanvas->PlaceItem(e->image, 0, 0, frame.width(), frame.height());
  }
  // The picture is centred on its point, shifted by the offsets: a symbol of
  // symbolSize pixels as well as a velocity arrow of its own width and length
  // (turned or not).
  const double halfWidth = e->image->Frame().width() / 2.0;
  const double halfHeight = e->image->Frame().height() / 2.0;
  MapCanvas->MoveItem(e->image, at.x + e->offsetX - halfWidth, at.y + e->offsetY - halfHeight);
  e->image->setVisible(e->visible != 0);
  return true;
}

bool TMapPainter::DrawScalarField(Element* e, uint8_t mode) {
  if (!e->image) return true;
  const CanvasPosition corner = GeoToCanvas({e->anchorLat, e->anchorLon});
  const double width = e->width * ScaleX;
  const double height = e->height * ScaleY;
  MapCanvas->PlaceItem(e->image, corner.x, corner.y, width, height);
  e->image->setVisible(e->visible != 0);
  if (mode == kCurrentMode) {
    const CanvasPoint v = ViewportOffset();
    if (auto p = LayerPainter(DrawLayer, layerClip_, redrawPainter_, thinBatch_)) {
      QPen frame(QColor::fromRgba(kFieldFrameColor));
      frame.setWidthF(2);
      p->setPen(frame);
      p->setBrush(Qt::NoBrush);
      p->drawRoundedRect(QRectF(corner.x - v.x, corner.y - v.y, width, height), 2, 2);
    }
    UpdateLayer();
  }
  forms::MapCanvas::BringToFront(DrawLayer);
  return true;
}

// ---- lines and blocks ----------------------------------------------------------------------------

void TMapPainter::DrawNodeMarkers(QPainter& p, Element* e, double vx, double vy) {
  int32_t index = 0;
  for (const Node<GeoPoint>* n = e->points.head; n; n = n->next, ++index) {
    const CanvasPosition at = GeoToCanvas(*n->data);
    DrawNodeMarker(p, at.x - vx, at.y - vy, index == editor_.CurrentNode ? kCurrentNodeColor : kNodeColor);
  }
  for (const Node<int32_t>* s = editor_.SelectedNodes.head; s; s = s->next) {
    GeoPoint* point = e->points.GetAt(s->tag);
    if (!point) continue;
    const CanvasPosition at = GeoToCanvas(*point);
    DrawNodeMarker(p, at.x - vx, at.y - vy, kSelectedNodeColor);
  }
}

QRectF TMapPainter::LayerFootprint(const Element* e) const {
  const int32_t count = e->points.Count();
  if ((e->kind != kLineament && e->kind != kBlock) || count == 0) {
    // Pictures lie on the canvas, not in the layer; only the current field's
    // frame is drawn there.
    if (e->kind != kScalarField || e != workspace_.CurrentElement() || !e->image) return QRectF();
    const CanvasPosition corner = GeoToCanvas({e->anchorLat, e->anchorLon});
    return QRectF(corner.x, corner.y, e->width * ScaleX, e->height * ScaleY).adjusted(-2, -2, 2, 2);
  }
  const double markerReach = kMarkerRadius + 2;
  if (count == 1) {
    // The marker on the anchor of a lone point.
    const CanvasPosition at = GeoToCanvas({e->anchorLat, e->anchorLon});
    return QRectF(at.x - markerReach, at.y - markerReach, 2 * markerReach, 2 * markerReach);
  }
  const Node<GeoPoint>* first = e->points.head;
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  int32_t crossings = 0;
  auto take = [&](const GeoPoint& g) {
    const CanvasPosition at = GeoToCanvas(g);
    minX = std::min(minX, at.x);
    maxX = std::max(maxX, at.x);
    minY = std::min(minY, at.y);
    maxY = std::max(maxY, at.y);
  };
  const double margin = std::max(e->penWidth, 1) + markerReach;
  auto box = [&] { return QRectF(QPointF(minX, minY), QPointF(maxX, maxY)).adjusted(-margin, -margin, margin, margin); };
  double minLon = 180, maxLon = -180;
  for (const Node<GeoPoint>* n = first; n; n = n->next) {
    take(*n->data);
    minLon = std::min(minLon, n->data->lon);
    maxLon = std::max(maxLon, n->data->lon);
  }
  // A shape without points at both ends of the map (most of a crowded one)
  // is the box of its points, without a test of its segments.
  if (!MayCrossSeam(minX, maxX, minLon, maxLon)) return box();
  for (const Node<GeoPoint>* n = first; n; n = n->next) {
    const Node<GeoPoint>* next = n->next ? n->next : (e->kind == kLineament ? nullptr : first);
    if (!next || CrossingAtSeam(OriginLon, *n->data, *next->data) == SeamCrossing::None) continue;
    // Drawn in pieces at both ends of the map, through the points where it
    // meets the edges.
    ++crossings;
    std::unique_ptr<GeoPoint> west(EdgeCrossingWest(*n->data, *next->data));
    if (!west) return kEverywhere;
    take(*west);
  }
  // A block crossing an odd number of times is closed over a pole.
  if (e->kind == kBlock && crossings % 2 == 1) return kEverywhere;
  if (crossings > 0) {
    minX = std::min(minX, 0.0);
    maxX = std::max(maxX, static_cast<double>(MapCanvas->width()));
  }
  return box();
}

void TMapPainter::UpdateLayer() {
  // A redraw of many elements asks for its whole area once.
  if (redrawPainter_) return;
  if (layerClip_.isEmpty())
    DrawLayer->update();
  else
    DrawLayer->update(layerClip_);
}

bool TMapPainter::MayShowInLayer(const Element* e, double vx, double vy) const {
  if (inViewKnown_) return true;
  const QRectF footprint = LayerFootprint(e);
  const QRectF layer(QPointF(vx, vy), QSizeF(DrawLayer->Bitmap().size()));
  // Touching counts: a box of no width still holds a straight line.
  return footprint.right() >= layer.left() && footprint.left() <= layer.right() &&
         footprint.bottom() >= layer.top() && footprint.top() <= layer.bottom();
}

void TMapPainter::RedrawLayerRegion(const QRectF& region, const std::vector<QRectF>& shown,
                                 const std::vector<QRectF>& overlays) {
  if (!DrawLayer || DrawLayer->Bitmap().isNull()) return;
  const CanvasPoint v = ViewportOffset();
  const QRect inLayer =
      region.translated(-v.x, -v.y).toAlignedRect() & QRect(QPoint(0, 0), DrawLayer->Bitmap().size());
  if (inLayer.isEmpty()) return;
  DrawLayer->move(static_cast<int>(v.x), static_cast<int>(v.y));
  {
    QPainter clear(&DrawLayer->Bitmap());
    clear.setCompositionMode(QPainter::CompositionMode_Source);
    clear.fillRect(inLayer, Qt::transparent);
  }
  // What falls in the region is drawn as the whole redraw draws it, in the
  // same order; the clip keeps every pixel outside it as it was.
  layerClip_ = inLayer;
  std::optional<SharedLayerPainter> shared(std::in_place, DrawLayer, layerClip_, &redrawPainter_);
  const QRectF area = QRectF(inLayer).translated(v.x, v.y);
  const Element* current = workspace_.CurrentElement();
  auto drawAll = [&](XList<Element>& elements, const std::vector<QRectF>& footprints, bool project) {
    size_t i = 0;
    for (Node<Element>* n = elements.head; n && i < footprints.size(); n = n->next, ++i) {
      Element* e = n->data;
      if (!e || !e->visible || !footprints[i].intersects(area)) continue;
      DrawElement(e, project && e == current ? kCurrentMode : kOrdinaryMode);
    }
  };
  drawAll(workspace_.DisplayedElements, shown, true);
  drawAll(workspace_.OverlayElements, overlays, false);
  shared.reset();
  layerClip_ = QRect();
  DrawLayer->update(inLayer);  // if nothing was drawn there
}

// A lone point shows as a red marker on the anchor while it is the current
// element or while a point is dragged; otherwise it shows nothing.
void TMapPainter::DrawSinglePoint(Element* e, uint8_t mode) {
  if (editor_.EditorMode != EditorState::PointDrag && mode != kCurrentMode) return;
  const CanvasPosition at = GeoToCanvas({e->anchorLat, e->anchorLon});
  const CanvasPoint v = ViewportOffset();
  if (auto p = LayerPainter(DrawLayer, layerClip_, redrawPainter_, thinBatch_)) DrawNodeMarker(*p, at.x - v.x, at.y - v.y, kCurrentNodeColor);
  UpdateLayer();
}

bool TMapPainter::DrawLineament(Element* e, uint8_t mode) {
  const int32_t count = e->points.Count();
  if (count == 0) return true;
  if (count == 1) {
    DrawSinglePoint(e, mode);
    return true;
  }
  const CanvasPoint v = ViewportOffset();
  if (!MayShowInLayer(e, v.x, v.y)) return true;
  return DrawPolyline(e, e->points, v.x, v.y, mode);
}

bool TMapPainter::MayCrossSeam(double minX, double maxX, double minLon, double maxLon) const {
  // A segment crosses the edge only from the 90 degrees west of the cut
  // (canvas x from 270 x ScaleX) to the 90 east of it (x below 90 x ScaleX)
  // or back. Longitudes beyond +-180 are left to the test of each segment.
  const bool plainLongitudes = minLon >= -180 && maxLon <= 180;
  return !(plainLongitudes && (minX >= 90 * ScaleX + 1 || maxX <= 270 * ScaleX - 1));
}

bool TMapPainter::DrawPolyline(Element* e, XList<GeoPoint>& points, double vx, double vy, uint8_t mode) {
  const Node<GeoPoint>* n = points.head;
  if (!n) return true;
  // The path as runs of connected points: a segment over the map's edge ends
  // one run at the edge it leaves by and starts the next at the one it enters
  // by. Most lines cannot reach the edge: they are one run, found without a
  // test of each segment.
  std::vector<QPolygonF> runs(1);
  runs.back().reserve(points.Count());
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minLon = 180, maxLon = -180;
  for (const Node<GeoPoint>* m = n; m; m = m->next) {
    const CanvasPosition at = GeoToCanvas(*m->data);
    runs.back() << QPointF(at.x - vx, at.y - vy);
    minX = std::min(minX, at.x);
    maxX = std::max(maxX, at.x);
    minLon = std::min(minLon, m->data->lon);
    maxLon = std::max(maxLon, m->data->lon);
  }
  if (MayCrossSeam(minX, maxX, minLon, maxLon)) runs = PolylineRuns(points, vx, vy);
  if (runs.empty()) return false;

  if (auto p = LayerPainter(DrawLayer, layerClip_, redrawPainter_, thinBatch_)) {
    if (mode == kCurrentMode) DrawNodeMarkers(*p, e, vx, vy);
    const QPen pen = forms::DashPen(e->penColor, e->penWidth, e->penType);
    const QRectF visible(QPointF(0, 0), QSizeF(DrawLayer->Bitmap().size()));
    for (const QPolygonF& run : runs) forms::StrokeVisible(p.Lines(), run, pen, visible, p.Batch());
  }
  UpdateLayer();
  return true;
}

std::vector<QPolygonF> TMapPainter::PolylineRuns(XList<GeoPoint>& points, double vx, double vy) const {
  const Node<GeoPoint>* n = points.head;
  auto layer = [&](const GeoPoint& g) {
    const CanvasPosition c = GeoToCanvas(g);
    return QPointF(c.x - vx, c.y - vy);
  };
  std::vector<QPolygonF> runs(1);
  runs.back() << layer(*n->data);
  for (const GeoPoint* prev = n->data; (n = n->next); prev = n->data) {
    const GeoPoint& next = *n->data;
    const SeamCrossing crossing = CrossingAtSeam(OriginLon, *prev, next);
    if (crossing != SeamCrossing::None) {
      std::unique_ptr<GeoPoint> east(EdgeCrossingEast(*prev, next));
      std::unique_ptr<GeoPoint> west(EdgeCrossingWest(*prev, next));
      if (!east || !west) return {};
      const bool eastward = crossing == SeamCrossing::Eastward;
      runs.back() << layer(eastward ? *east : *west);
      runs.emplace_back();
      runs.back() << layer(eastward ? *west : *east);
    }
    runs.back() << layer(next);
  }
  return runs;
}

void TMapPainter::DrawPiece(Element* e, XList<GeoPoint>& points, double vx, double vy, uint8_t mode) {
  if (!points.head) return;
  QPolygonF polygon;
  for (const Node<GeoPoint>* n = points.head; n; n = n->next) {
    const CanvasPosition at = GeoToCanvas(*n->data);
    polygon << QPointF(at.x - vx, at.y - vy);
  }
  polygon << polygon.front();
  if (auto p = LayerPainter(DrawLayer, layerClip_, redrawPainter_, thinBatch_)) {
    if (mode != kCurrentMode) {
      p->setPen(Qt::NoPen);
      p->setBrush(forms::FillBrush(e->fillColor));
      p->drawPolygon(polygon);
    }
    const QRectF visible(QPointF(0, 0), QSizeF(DrawLayer->Bitmap().size()));
    forms::StrokeVisible(p.Lines(), polygon, forms::DashPen(e->penColor, e->penWidth, e->penType), visible,
                         p.Batch());
  }
  UpdateLayer();
}

bool TMapPainter::DrawBlock(Element* e, uint8_t mode) {
  const int32_t count = e->points.Count();
  if (count == 0) return true;
  if (count == 1) {
    DrawSinglePoint(e, mode);
    return true;
  }
  const CanvasPoint v = ViewportOffset();
  if (!MayShowInLayer(e, v.x, v.y)) return true;
  // The markers belong to the element, not to each of its pieces.
  if (mode == kCurrentMode)
    if (auto p = LayerPainter(DrawLayer, layerClip_, redrawPainter_, thinBatch_)) DrawNodeMarkers(*p, e, v.x, v.y);

  const RingSurvey survey = SurveyRing(e->points, OriginLon);
  if (survey.crossings == 0) {
    DrawPiece(e, e->points, v.x, v.y, mode);
  } else if (survey.crossings == 1) {
    RingPieces pieces;
    if (CloseRingOverPole(e->points, OriginLon, SouthCap(survey.minLat, survey.maxLat), &pieces))
      DrawPiece(e, pieces[0], v.x, v.y, mode);
  } else if (survey.crossings % 2 == 0) {
    DrawBlockOutline(e, v.x, v.y, mode);
  } else {
    SplitPolygonAtEdge(e, v.x, v.y, mode, survey.crossings, survey.minLat, survey.maxLat);
  }
  // Failures inside the cutting leave the block undrawn without a word.
  return true;
}

void TMapPainter::DrawBlockOutline(Element* e, double vx, double vy, uint8_t mode) {
  RingPieces pieces;
  if (!SplitRingEven(e->points, OriginLon, &pieces)) return;
  for (int32_t i = 0; i < pieces.Count(); ++i) DrawPiece(e, pieces[i], vx, vy, mode);
}

void TMapPainter::SplitPolygonAtEdge(Element* e, double vx, double vy, uint8_t mode, int32_t crossings,
                                  double minLat, double maxLat) {
  RingPieces pieces;
  if (!SplitRingOdd(e->points, OriginLon, crossings, SouthCap(minLat, maxLat), &pieces)) return;
  for (int32_t i = 0; i < pieces.Count(); ++i) DrawPiece(e, pieces[i], vx, vy, mode);
}

// ---- the scroll box ------------------------------------------------------------------------------
// The layers cover only the visible part of the canvas, so a new size or a
// scroll needs a redraw.

void TMapPainter::EditorScrollBoxResize() {
  if (!DrawLayer) return;
  const int width = scrollBox_->width();
  const int height = scrollBox_->height();
  for (forms::Picture* layer : {DrawLayer, PreviewLayer}) {
    if (!layer) continue;
    layer->resize(width, height);
    layer->NewBitmap(width, height, 0);
  }
  RedrawMap();
}

void TMapPainter::EditorScrollBoxPainting() {
  if (!DrawLayer || settingViewport_) return;
  const CanvasPoint v = ViewportOffset();
  if (v.x == LastScrollOffset.x && v.y == LastScrollOffset.y) return;
  LastScrollOffset = v;
  RedrawMap();
}

// ---- the rotate tool's preview ------------------------------------------------------------

void TMapPainter::BeginPreview() {
  SpareLayer = DrawLayer;
  DrawLayer = PreviewLayer;
  PreviewLayer->ClearBitmap(0);
  PreviewLayer->show();
  forms::MapCanvas::BringToFront(PreviewLayer);
}

void TMapPainter::EndPreview() {
  DrawLayer = SpareLayer;
  SpareLayer = nullptr;
  PreviewLayer->hide();
  PreviewLayer->ClearBitmap(0);
}
