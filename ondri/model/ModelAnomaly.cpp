// ModelEngine: the total-field anomaly of the block model along the profile.
#include <cmath>

#include "kinematics/Constants.h"
#include "ondri/data/MapGeometry.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/BlockField.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ProfileGeometry.h"
#include "ondri/model/Progress.h"

namespace {
using geo::kDegree;
}

bool ModelEngine::CalcAnomalies() {
  const GlobalParams& gp = GlobalParameters;
  // The regional field of the parameters holds for the whole run; reference
  // points replace it sample by sample.
  double cosD0 = 0, sinD0 = 0, cosI0 = 0, sinI0 = 0;
  const bool regionalFromPoints = RefFieldList.Count() > 0;
  if (!regionalFromPoints) {
    cosD0 = std::cos(gp.D * kDegree);
    sinD0 = std::sin(gp.D * kDegree);
    cosI0 = std::cos(gp.I * kDegree);
    sinI0 = std::sin(gp.I * kDegree);
  }
  // A step that does not advance would never reach xMax; one too small would
  // fill memory with samples. Checked on the whole profile: the step is then
  // at least a millionth of its span, far above the rounding of any x in it
  // (the profile holds 0, so no x exceeds the span).
  if (!SamplesFit(xMax - xMin, gp.Mod_Res)) return false;
  ProgressScope progress(CreateProgress(true, "Calculating Model Anomalies"));
  const int64_t first = static_cast<int64_t>(RoundToMultiple(xMin, 1));
  const int64_t last = static_cast<int64_t>(RoundToMultiple(xMax, 1));

  if (regionalFromPoints) KeepReferencePoints();
  size_t sample = 0;
  for (double x = xMin; x <= xMax; x += gp.Mod_Res) {
    FieldSum field;
    for (const Node<Block>* b = blocks.head; b; b = b->next)
      AddBlockField(*b->data, x, gp.Altitude, gp.Cutoff, field);
    if (regionalFromPoints) {
      const ReferenceFieldPoint* nearest = NearestReferencePoint(sample++, x);
      cosD0 = std::cos(nearest->declination * kDegree);
      sinD0 = std::sin(nearest->declination * kDegree);
      cosI0 = std::cos(nearest->inclination * kDegree);
      sinI0 = std::sin(nearest->inclination * kDegree);
    }
    const double dT = cosI0 * (cosD0 * field.X + sinD0 * field.Y) + sinI0 * field.Z;
    if (!AppendCurveSample(modelCurve, x, dT)) return false;
    progress.Step(static_cast<int64_t>(RoundToMultiple(x, 1)) - first, last - first);
  }
  return true;
}
