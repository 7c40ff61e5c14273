#pragma once
// SectionPlotWin: the base of the two modelling windows (the forward model
// and the theoretical profile), whose drawing is an anomaly panel over a
// section of magnetized blocks at a fixed scale (SectionPlotLayout), larger
// than the window and scrolled.
//
// A window derives from it, keeps a SectionPlotLayout of its model and:
// - returns it from Layout() (null while the model is not valid: no read-out,
//   no scroll range, no scrolling keys);
// - calls UpdateScroller() after every layout (the first creates the scroller,
//   1-pixel units, arrow steps 20 and page steps 40 pixels; every call sets
//   the range to the drawing's size less the client area's, never below 0);
// - paints: SelectFont(PlotFont()), PaintAxes, its curves, PaintBlocks, and
//   while PrintingFlag is set PaintPrintedLabels;
// - returns the age under the pointer from ReadOutAge.
// Save As, Print and the image are PlotWin's; the printed extent is the whole
// drawing, also what is scrolled out of view.
#include <cstdint>
#include <vector>

#include "containers/List.h"
#include "ondri/model/ModelRecords.h"
#include "ondri/model/SectionPlot.h"
#include "ondri/model/ui/PlotWin.h"

class SectionPlotWin : public PlotWin {
 public:
  SectionPlotWin();
  ~SectionPlotWin() override;

  // The layout as last computed; null while the model is not valid.
  virtual const SectionPlotLayout* Layout() const = 0;
  // Age (Ma) of the crust at profile x km, for the read-out.
  virtual double ReadOutAge(double x) = 0;

  // Creates the scroller on the first call; sets its range to the drawing's
  // size less the client area's.
  void UpdateScroller();
  // Drawing pixel under a client pixel (the scroll position added).
  DrawPoint DrawingPoint(const DrawPoint& client) const;

  // With a valid layout: the scroll range follows the new client size.
  void EvSize(int32_t width, int32_t height) override;
  // The scrolling keys (ScrollByKey).
  void EvKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags) override;
  // Status field 0 "T = %6.2f Ma" of the age; 1 "x = %6.1f Km"; 2 "dT = %5.1f
  // nT" over the anomaly panel, "Depth = %7.1f km" over the section. Right of
  // the profile's end: BlankReadOutsBeyondProfile only.
  void EvMouseMove(uint32_t modKeys, const DrawPoint& point) override;

  // The whole drawing.
  DrawSize PrintExtent() const override;

 protected:
  // Page Down and Page Up: 40 pixels down or up; Home: to x 0; End: to x
  // plotWidth; arrows: 20 pixels their way; the scroller keeps the position in
  // its range. False for other keys and while there is no scroller.
  bool ScrollByKey(uint32_t key);
  // Right of the profile: blanks status fields 1 and 2.
  virtual void BlankReadOutsBeyondProfile();

  // "Times New Roman", weight 500: 12 high and 4 wide, 20 and 8 while printing.
  static DrawFont PlotFont();
  // The separator between the panels, the zero line, the anomaly axis with
  // its ticks and "%5.0f" labels, the distance ticks on the zero line and at
  // the panel's bottom with "%4.0f" labels; in the context's current pen.
  void PaintAxes(DrawContext& dc);
  // A polyline through the points of a curve (profile x km, anomaly nT) in
  // the context's current pen.
  void PaintCurve(DrawContext& dc, List<ProfilePoint>& curve);
  // Every block (or every visible one) as a polygon in the current pen,
  // filled black for normal and with the context's previous brush for
  // reversed polarity; fills each block's screen points on the way.
  void PaintBlocks(DrawContext& dc, List<Block>& blocks, bool onlyVisible);
  // What only the printed page shows: "Km", "nT" and the depth ticks of the
  // section, "%2.0f km" of the depth.
  void PaintPrintedLabels(DrawContext& dc);

  // The control-bar read-outs of a picked block: chron, "M = %.0f A/m",
  // "Obl = %.0f°" and "v = %.2f mm/yr" of `rate`; and their blanking.
  static void ShowBlockReadOuts(const Block& block, double rate);
  static void BlankBlockReadOuts();

 private:
  std::vector<DrawPoint> polygon_;  // one block's vertices, kept between paints
  std::vector<DrawPoint> curve_;    // a curve's pixels, likewise
};
