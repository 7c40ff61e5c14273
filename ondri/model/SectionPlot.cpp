/*
 * Fixes the geometry of the two-panel drawing once and then converts between data units and
 * drawing pixels. LayOutSectionPlot has to fill the struct first, since the mappings, read-outs
 * and tick walks all use its extents, scales or origins; the default depth scale of 0 would make
 * ElevationAt divide by zero.
 */
#include "ondri/model/SectionPlot.h"

#include <cmath>
#include <limits>

#include "ondri/data/MapGeometry.h"
#include "ondri/model/AgeDistanceModel.h"
#include "ondri/model/PlotAxes.h"

SectionPlotLayout LayOutSectionPlot(double lowest, double highest, double xMin, double xMax,
                                    double resolution, double zTop, double zBottom, double thickness,
                                    int32_t sectionHeight) {
  SectionPlotLayout l;
  // Written negated so that a NaN extreme also falls back to 0.
  if (!(lowest <= highest)) lowest = highest = 0;  // no curve: a plot around 0 nT
  l.anomalyMin = RoundToMultiple(lowest, 10) - 10;
  l.anomalyMax = RoundToMultiple(highest, 10) + 10;
  l.xMin = xMin;
  l.xMax = xMax;
  l.zTop = zTop;
  l.zBottom = zBottom;
  l.sectionHeight = sectionHeight;
  l.plotWidth = RoundPixel((xMax - xMin + 1) / resolution);
  l.pxPerNt = 0.5;
  // Curves from -123 to 247 nT give an axis of -130 to 260, thus 195 pixels of panel, and 398 in
  // all with a 200-pixel section.
  l.plotHeight = RoundPixel((l.anomalyMax - l.anomalyMin) * l.pxPerNt) + sectionHeight + 3;
  l.pxPerKm = 1 / resolution;
  l.zeroLineY = RoundPixel(l.anomalyMax * l.pxPerNt);
  l.originX = RoundPixel(-xMin / resolution - 1);
  l.sectionTop = l.plotHeight - sectionHeight;
  // With zTop -2, zBottom -5, thickness 1 and 200 pixels this gives 50 per km, leaving the last 50
  // pixels for the layer below zBottom.
  l.pxPerKmDepth = sectionHeight / ((zTop - zBottom) + thickness);
  return l;
}

int32_t SectionPlotLayout::X(double km) const { return originX + RoundPixel(km * pxPerKm); }

int32_t SectionPlotLayout::AnomalyY(double nT) const { return zeroLineY - RoundPixel(nT * pxPerNt); }

int32_t SectionPlotLayout::SectionY(double z) const { return sectionTop + RoundPixel((zTop - z) * pxPerKmDepth); }

int32_t SectionPlotLayout::AnomalyBottomY() const {
  const double y = std::trunc(zeroLineY - anomalyMin * pxPerNt);
  // NaN fails the comparison too, so the cast sees only values that fit.
  return std::fabs(y) < 2e9 ? static_cast<int32_t>(y) : 0;
}

double SectionPlotLayout::KmAt(double px) const { return (px - originX) / pxPerKm; }

double SectionPlotLayout::AnomalyAt(double py) const { return (zeroLineY - py) / pxPerNt; }

double SectionPlotLayout::ElevationAt(double py) const { return zTop - (py - sectionTop) / pxPerKmDepth; }

std::vector<double> SectionPlotLayout::AnomalyTicks() const {
  const double step = AnomalyTickStep(anomalyMax - anomalyMin);
  return Ticks(FirstTick(anomalyMax, step), -step, [&](double v) { return v > anomalyMin; });
}

std::vector<double> SectionPlotLayout::DistanceTicks() const {
  const double step = DistanceTickStep(std::fabs(xMax - xMin));
  std::vector<double> ticks = Ticks(0, step, [&](double v) { return v < xMax; });
  // Both walks may reach kMaxTicks, so the joined list is capped again, keeping the ticks from 0
  // upward first.
  for (double v : Ticks(-step, -step, [&](double v) { return v > xMin && v <= xMax; }))
    if (ticks.size() < kMaxTicks) ticks.push_back(v);
  return ticks;
}

std::vector<double> SectionPlotLayout::DepthTicks() const {
  return Ticks(zTop - 1, -1, [&](double z) { return z >= zBottom; });
}
