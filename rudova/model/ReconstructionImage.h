#pragma once
// The reconstruction image of the "Reconstructions" tab: how it is fitted
// into its panel, and its bitmap as the reconstruction's projection sees it.
#include <cstdint>

#include "kinematics/Projection.h"

namespace forms {
class Picture;
}

// The largest 2:1 rectangle centred in a panel of w x h pixels.
struct FitRect {
  float x = 0, y = 0, width = 0, height = 0;
};
FitRect FitTwoToOne(float panelWidth, float panelHeight);

// A picture's bitmap as a projection sees it: its present size in pixels.
class PictureBitmap : public ProjectedImage {
 public:
  const forms::Picture* picture = nullptr;
  int32_t Width() const override;
  int32_t Height() const override;
};
