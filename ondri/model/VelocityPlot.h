#pragma once
// VelocityPlot: the spreading model as full spreading rate against time, as
// the velocity-model window shows it, without the window. From the chron
// named by Last_Chron toward older chrons, each chron is a bar over its age
// interval at its full rate, until the crust laid at half the rate covers
// `extent`, both First_ChronL and First_ChronR have been passed, a chron has
// no magnetization, or either of the project's lists ends.
#include <cstdint>
#include <string>

#include "containers/List.h"

struct ChronRate {
  double rate;      // full spreading rate, mm/yr
  double halfSpan;  // half the chron's duration, Myr
  double midAge;    // Ma
};

class VelocityPlot {
 public:
  // Reads VelocityModelList and TimeScaleList side by side (the n-th record
  // of one belongs to the n-th of the other) and Last_Chron, First_ChronL
  // and First_ChronR. extent: km, the longer stretch of projected data.
  explicit VelocityPlot(double extent);
  ~VelocityPlot();
  VelocityPlot(const VelocityPlot&) = delete;
  VelocityPlot& operator=(const VelocityPlot&) = delete;

  double maxRate = 0;  // mm/yr, top of the rate axis
  double minRate = 0;  // always 0
  double maxAge = 0;   // Ma, right end of the time axis
  double minAge = 0;   // Ma, left end
  // 1 when there is nothing to plot: Last_Chron is not in both lists, its
  // own chron has no magnetization, or memory ran out (chronRates then
  // empty). The window then stays empty.
  uint8_t noModel = 1;
  List<ChronRate> chronRates;  // youngest first

  // Pixels per Myr and per mm/yr over a client area of w x h; 0 without a model.
  double ScaleX(int w) const;
  double ScaleY(int h) const;
  // Read-outs at client pixel (px, py): "%5.1f Ma" and "v = %5.1f mm/yr".
  // False, texts untouched, without a model.
  bool ReadOut(int px, int py, int w, int h, std::string* age, std::string* rate) const;
};
