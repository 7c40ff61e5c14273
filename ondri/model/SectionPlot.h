#pragma once
// SectionPlotLayout: the drawing of the two modelling windows (the forward
// model and the theoretical profile) at a fixed scale: an anomaly panel (nT
// against profile km), a separator of 3 pixels and a section panel of
// `sectionHeight` pixels holding the magnetized blocks. The drawing is larger
// than a window and scrolls; all values here are drawing pixels (client pixel
// + scroll position), y down.
//
// Mapping, with nearest() = RoundToMultiple(v, 1):
//   profile x km        -> originX + nearest(x pxPerKm)
//   anomaly v nT        -> zeroLineY - nearest(v pxPerNt)
//   section elevation z -> sectionTop + nearest((zTop - z) pxPerKmDepth)
// and back without the rounding (the read-outs).
#include <cstdint>
#include <vector>

struct SectionPlotLayout {
  // Axis extents in data units, as laid out.
  double anomalyMax = 0, anomalyMin = 0;  // nT: the curves' extremes rounded to 10, widened by 10
  double xMin = 0, xMax = 0;              // km along the profile
  double zTop = 0, zBottom = 0;           // km elevation: top of the section scale and the lowest depth tick
  // Scales.
  double pxPerKm = 1;       // 1 / resolution
  double pxPerNt = 0.5;
  double pxPerKmDepth = 0;  // sectionHeight / ((zTop - zBottom) + thickness)
  // Pixels of the whole drawing.
  int32_t plotWidth = 0, plotHeight = 0;
  int32_t sectionHeight = 200;
  int32_t zeroLineY = 0;   // y of 0 nT
  int32_t originX = 0;     // x of 0 km
  int32_t sectionTop = 0;  // y of the top of the section panel

  int32_t X(double km) const;
  int32_t AnomalyY(double nT) const;
  int32_t SectionY(double z) const;
  // y of the anomaly panel's bottom (anomalyMin), truncated toward zero: the
  // distance ticks' lower row and the labels above it.
  int32_t AnomalyBottomY() const;
  // Top of the separator: the bottom of the anomaly panel's drawing.
  int32_t SeparatorTop() const { return plotHeight - sectionHeight - 3; }

  double KmAt(double px) const;
  double AnomalyAt(double py) const;
  double ElevationAt(double py) const;

  // Anomaly ticks from the top: step 500 nT when the axis spans 2000 or more,
  // else 100; from the multiple of the step nearest anomalyMax - step, plus
  // the step, down while above anomalyMin.
  std::vector<double> AnomalyTicks() const;
  // Distance ticks: step 5 km for a span below 100, 50 below 1000, 100 below
  // 5000, else 500; 0, step, 2 step, ... while below xMax, then -step,
  // -2 step, ... while above xMin.
  std::vector<double> DistanceTicks() const;
  // Depth ticks of the printed section: zTop - 1, zTop - 2, ... while at or
  // above zBottom.
  std::vector<double> DepthTicks() const;
};

// Lays out the drawing. lowest and highest: the extremes of every curve drawn
// (no curve: pass +inf and -inf; the axis then runs around 0); the profile from
// xMin to xMax km sampled every `resolution` km; the section scale from zTop
// down to zBottom, with `thickness` km of layer below.
//   plotWidth  = nearest((xMax - xMin + 1) / resolution)
//   plotHeight = nearest((anomalyMax - anomalyMin) 0.5) + sectionHeight + 3
//   zeroLineY  = nearest(anomalyMax 0.5), originX = nearest(-xMin / resolution - 1)
// Pixel counts are held within +-2e9 (a NaN gives 0).
SectionPlotLayout LayOutSectionPlot(double lowest, double highest, double xMin, double xMax,
                                    double resolution, double zTop, double zBottom, double thickness,
                                    int32_t sectionHeight = 200);
