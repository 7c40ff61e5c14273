#pragma once
// TMapPainter: the map room. It owns the editor canvas's drawing surfaces (the
// canvas, its drawing, spare and preview layers and the rubber band, made by
// CreateCanvas at start-up), the map's frame (scale, origin and extent, the
// conversions between degrees and canvas pixels) and the view's position on
// the canvas. It draws spots and fields as picture items on the canvas and
// lineaments and blocks into DrawLayer, cuts shapes at the map edge, and
// redraws the whole map or a region of the layer.
//
// It is given at construction what it reads and does not own: the scroll box
// of the Editor tab, whose viewport the layers cover; the editor, whose mode,
// current node, selected nodes and preview element decide what is drawn; and
// the workspace, whose displayed elements (the current one in current mode)
// and overlays it draws.
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

#include "containers/List.h"
#include "kinematics/GeoPoint.h"
#include "rudova/Element.h"
#include "rudova/MapWorkspace.h"
#include "rudova/core/MapFrame.h"

class QPainter;
class QScrollArea;
class TMapEditor;
namespace forms {
class MapCanvas;
class Picture;
class RectShape;
class ThinLineBatch;
}  // namespace forms

class TMapPainter {
 public:
  TMapPainter(QScrollArea* scrollBox, TMapEditor& editor, MapWorkspace& workspace);
  ~TMapPainter();
  TMapPainter(const TMapPainter&) = delete;
  TMapPainter& operator=(const TMapPainter&) = delete;

  // Makes the white canvas of 3600 x 1800 pixels in the scroll box, its
  // layers as large as the scroll box and the hidden rubber band. False when
  // one of them, or a layer's bitmap, cannot be made.
  bool CreateCanvas();
  // A new or closed project's map: the layers cleared, the map's scale 10
  // and origin -180 (the canvas sized with them), the view at the canvas's
  // top-left corner.
  void Reset();

  // The canvas and its layers; null until CreateCanvas has made them. While the
  // rotate tool turns an element, DrawLayer is the preview layer and
  // SpareLayer holds the usual one (BeginPreview, EndPreview).
  forms::MapCanvas* MapCanvas = nullptr;
  forms::RectShape* RubberBand = nullptr;
  forms::Picture* DrawLayer = nullptr;
  forms::Picture* SpareLayer = nullptr;
  forms::Picture* PreviewLayer = nullptr;
  // The viewport offset the layers were last placed at.
  CanvasPoint LastScrollOffset;

  // The map's frame (MapFrame.h) and its conversions.
  double ScaleX = 10;
  double ScaleY = 10;
  double OriginLon = -180;
  double OriginLat = -90;
  double MaxY = 1799;
  MapFrame Frame() const { return {ScaleX, ScaleY, OriginLon, OriginLat, MaxY}; }
  CanvasPosition GeoToCanvas(const GeoPoint& point) const { return Frame().ToCanvas(point); }
  GeoPoint CanvasToGeo(const CanvasPosition& point) const { return Frame().ToGeo(point); }
  // ScaleX = ScaleY = scale, MaxY and the canvas size with them.
  void SetScale(double scale);
  // The scroll box's viewport position (vx, vy), canvas pixels.
  CanvasPoint ViewportOffset() const;
  // The size of the view (the scroll box), pixels.
  QSize ViewSize() const;
  // Scrolls the view to canvas (x, y) without a redraw per scroll bar; the
  // caller redraws.
  void SetViewport(double x, double y);

  // Drawing modes of an element.
  static constexpr uint8_t kCurrentMode = 0;
  static constexpr uint8_t kOrdinaryMode = 1;

  bool RedrawMap();
  bool DrawElement(Element* element, uint8_t mode);
  bool DrawSpot(Element* element, uint8_t mode);
  bool DrawScalarField(Element* element, uint8_t mode);
  bool DrawLineament(Element* element, uint8_t mode);
  bool DrawBlock(Element* element, uint8_t mode);
  bool DrawPolyline(Element* element, XList<GeoPoint>& points, double vx, double vy, uint8_t mode);
  // The polyline as layer pixels at viewport offset (vx, vy), in runs cut
  // where a segment crosses the map's edge; none when a crossing point
  // cannot be made.
  std::vector<QPolygonF> PolylineRuns(XList<GeoPoint>& points, double vx, double vy) const;
  // Whether a segment of a shape whose points span canvas x [minX, maxX] and
  // longitudes [minLon, maxLon] may cross the map's edge.
  bool MayCrossSeam(double minX, double maxX, double minLon, double maxLon) const;
  void DrawPiece(Element* element, XList<GeoPoint>& points, double vx, double vy, uint8_t mode);
  GeoPoint* EdgeCrossingWest(const GeoPoint& a, const GeoPoint& b) const;
  GeoPoint* EdgeCrossingEast(const GeoPoint& a, const GeoPoint& b) const;
  void DrawBlockOutline(Element* element, double vx, double vy, uint8_t mode);
  void SplitPolygonAtEdge(Element* element, double vx, double vy, uint8_t mode, int32_t crossings, double minLat,
                          double maxLat);

  // Canvas box of what a displayed or overlay element draws into the drawing
  // layer: empty for pictures (spots, fields other than the current one); the
  // whole width for a shape drawn in pieces at both ends of the map, and
  // kEverywhere for a block closed over a pole.
  QRectF LayerFootprint(const Element* element) const;
  static constexpr QRectF kEverywhere{-1e12, -1e12, 2e12, 2e12};
  // Redraws the part of the layer within `region` (canvas pixels) from the
  // elements whose footprints (index-parallel to DisplayedElements and
  // OverlayElements) meet it; the rest of the layer stays as it is.
  void RedrawLayerRegion(const QRectF& region, const std::vector<QRectF>& shown, const std::vector<QRectF>& overlays);

  // The rotate tool's preview: drawings go to PreviewLayer, cleared and shown
  // above the usual layer (kept in SpareLayer), so that the map as it was
  // stays beneath the turning preview; EndPreview puts the usual layer back
  // and hides the preview, cleared.
  void BeginPreview();
  void EndPreview();

  // The scroll box's handlers. The layers cover only the visible part of the
  // canvas, so a new size or a scroll needs a redraw; a scroll made by
  // SetViewport is redrawn by its caller, once.
  void EditorScrollBoxResize();
  void EditorScrollBoxPainting();

 private:
  void DrawNodeMarkers(QPainter& painter, Element* element, double vx, double vy);
  bool MayShowInLayer(const Element* element, double vx, double vy) const;
  // Index-parallel to `elements`: for each visible line or block of two or
  // more points, whether its footprint meets the layer at viewport offset
  // (vx, vy) (2) or lies wholly outside it (1), which its drawing would leave
  // it out for; 0 for the others.
  std::vector<uint8_t> ShapesInView(const std::vector<Element*>& elements, double vx, double vy) const;
  // Repaints the layer where drawings go (all of it, or the clip).
  void UpdateLayer();
  void DrawSinglePoint(Element* element, uint8_t mode);

  QScrollArea* scrollBox_;
  TMapEditor& editor_;
  MapWorkspace& workspace_;
  bool settingViewport_ = false;  // SetViewport is scrolling
  QRect layerClip_;  // layer pixels the drawings are limited to; empty: none
  // While a redraw of many elements runs, its one painter on the layer (with
  // the layer clip as its clip), which the drawings share; null otherwise.
  // The map is drawn on the GUI thread alone.
  QPainter* redrawPainter_ = nullptr;
  // While a redraw of the whole map runs, its batch of thin lines; null
  // otherwise.
  forms::ThinLineBatch* thinBatch_ = nullptr;
  std::unique_ptr<forms::ThinLineBatch> thinLines_;  // the whole redraw's, kept with its room
  // While a redraw draws a shape it has found in view: MayShowInLayer need
  // not look again.
  bool inViewKnown_ = false;
};
