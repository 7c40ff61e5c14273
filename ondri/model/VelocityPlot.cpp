#include "ondri/model/VelocityPlot.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "ondri/data/MapGeometry.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/PlotAxes.h"
#include "platform/io/Numbers.h"

namespace {
bool NameIs(const char* name, const std::string& wanted) {
  return wanted.size() < 12 && std::strncmp(name, wanted.c_str(), 12) == 0;
}
}  // namespace

VelocityPlot::VelocityPlot(double extent) {
  const GlobalParams& gp = GlobalParameters;
  const Node<ChronParams>* v = VelocityModelList.head;
  const Node<TimeScaleChron>* t = TimeScaleList.head;
  while (v && t && !NameIs(v->data->name, gp.Last_Chron)) {
    v = v->next;
    t = t->next;
  }
  if (!v || !t) return;

  minAge = std::floor(t->data->youngAge);
  maxRate = -std::numeric_limits<double>::infinity();
  double distance = 0;  // km of crust on one side
  int passed = 0;       // of First_ChronL and First_ChronR
  // The time-scale chron at which the walk stops sets the end of the time axis.
  const TimeScaleChron* last = t->data;
  while (v && t) {
    const ChronParams& p = *v->data;
    const TimeScaleChron& c = *t->data;
    last = &c;
    if (p.magnetization == 0.0) break;
    if (!AppendCopy(chronRates, ChronRate{p.velocity, (c.oldAge - c.youngAge) * 0.5, (c.oldAge + c.youngAge) * 0.5})) {
      chronRates.Clear();  // no part of a model: nothing at all
      return;
    }
    if (p.velocity > maxRate) maxRate = p.velocity;
    // Ma x mm/yr = km; one side gains half the full rate.
    distance += (c.oldAge - c.youngAge) * p.velocity * 0.5;
    if (distance >= extent) break;
    v = v->next;
    if (NameIs(c.name, gp.First_ChronL)) ++passed;
    if (NameIs(c.name, gp.First_ChronR)) ++passed;
    if (passed >= 2) break;
    // A spreading model longer than the time scale ends with the scale.
    if (!t->next) break;
    t = t->next;
  }
  // The Last_Chron chron itself unmagnetized: no bar, no rate range.
  if (chronRates.Count() == 0) return;
  noModel = 0;
  minAge = TruncToMultiple(minAge, 10);
  maxAge = RoundToMultiple(last->oldAge, 10);
  if (maxAge <= minAge) maxAge = minAge + 10;
  maxRate = RoundToMultiple(maxRate, 10) + 10;
}

VelocityPlot::~VelocityPlot() { chronRates.Clear(); }

double VelocityPlot::ScaleX(int w) const { return noModel ? 0 : AxisScale(w, minAge, maxAge); }
double VelocityPlot::ScaleY(int h) const { return noModel ? 0 : AxisScale(h, minRate, maxRate); }

bool VelocityPlot::ReadOut(int px, int py, int w, int h, std::string* age, std::string* rate) const {
  const double sx = ScaleX(w), sy = ScaleY(h);
  if (sx == 0 || sy == 0) return false;
  *age = io::Format("%5.1f Ma", minAge + px / sx);
  *rate = io::Format("v = %5.1f mm/yr", maxRate - py / sy);
  return true;
}
