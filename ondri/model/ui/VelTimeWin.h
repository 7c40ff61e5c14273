#pragma once
// VelTimeWin: the project's spreading model as full spreading rate against
// time (VelocityPlot), fitted to the window: a bar over each chron's age
// interval at its rate, a circle at its mid age, and a line in the project's
// spreading-rate pen through the mid points. Built once from the lists as
// they are when the window is made.
//
// Without a model (Last_Chron not in the lists, or unmagnetized) the window
// stays empty, reads nothing out and ignores Save As and Print.
#include <cstdint>

#include "ondri/model/VelocityPlot.h"
#include "ondri/model/ui/PlotWin.h"

class VelTimeWin : public PlotWin, public VelocityPlot {
 public:
  // extent: km, the longer stretch of projected data on either side of the origin.
  explicit VelTimeWin(double extent);
  ~VelTimeWin() override;

  void Paint(DrawContext& dc, bool erase, const DrawRect& rect) override;
  // "%5.1f Ma" and "v = %5.1f mm/yr" under the pointer.
  void EvMouseMove(uint32_t modKeys, const DrawPoint& point) override;
  bool PlotGuard() const override { return noModel != 0; }
};
