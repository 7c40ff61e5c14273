#include "ondri/model/TheoParams.h"

#include <cstring>

#include "ondri/data/GlobalParamsCheck.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ModelRecords.h"
#include "platform/io/Numbers.h"

namespace {

// A numeric field holds at most 31 characters; the rest is not read.
// Text that gives no finite number reads as NaN, which every test refuses.
double ReadNumber(const std::string& text) { return io::StrToFiniteD(text.substr(0, 31).c_str()); }

}  // namespace

int32_t ReadTheoParams(const TheoParamTexts& t, const List<TimeScaleChron>& timeScale, TheoParams* p) {
  if (!((p->depth = ReadNumber(t.depth)) > 0)) return kIdsBadDepth;
  // The fields the Global parameters share keep their rules and the bounds
  // that the model and its window can carry.
  p->rate = ReadNumber(t.rate);
  if (const int32_t id = GlobalParamRefusal(&GlobalParams::Velocity, p->rate)) return id;
  p->magnetization = ReadNumber(t.magnetization);
  if (const int32_t id = GlobalParamRefusal(&GlobalParams::Magnetization, p->magnetization)) return id;
  p->thickness = ReadNumber(t.thickness);
  if (const int32_t id = GlobalParamRefusal(&GlobalParams::Thickness, p->thickness)) return id;
  p->altitude = ReadNumber(t.altitude);
  if (const int32_t id = GlobalParamRefusal(&GlobalParams::Altitude, p->altitude)) return id;
  p->paleoStrike = ReadNumber(t.paleoStrike);
  if (!(p->paleoStrike >= 0 && p->paleoStrike < 360)) return kIdsBadStrike;
  p->paleoLatitude = ReadNumber(t.paleoLatitude);
  if (!(p->paleoLatitude >= -90 && p->paleoLatitude <= 90)) return kIdsBadLatitude;
  p->presentStrike = ReadNumber(t.presentStrike);
  if (!(p->presentStrike >= 0 && p->presentStrike < 360)) return kIdsBadStrike;
  p->fieldDeclination = ReadNumber(t.fieldDeclination);
  if (!DeclinationAccepted(p->fieldDeclination)) return kIdsBadFieldDeclination;
  p->fieldInclination = ReadNumber(t.fieldInclination);
  if (!(p->fieldInclination >= -90 && p->fieldInclination <= 90)) return kIdsBadFieldInclination;
  CopyChronName(p->lastChron, t.lastChron.c_str());
  CopyChronName(p->oldestChron, t.oldestChron.c_str());
  const Node<TimeScaleChron>* n = timeScale.head;
  while (n && std::strcmp(n->data->name, p->lastChron) != 0) n = n->next;
  if (!n) return kIdsBadChronName;
  while (n && std::strcmp(n->data->name, p->oldestChron) != 0) n = n->next;
  if (!n) return kIdsBadChronName;
  // A resolution too fine for the profile's length would sample it for ever
  // (or until memory runs out): refused as a resolution that is no use.
  p->resolution = ReadNumber(t.resolution);
  if (!ModelEngine::SamplesFit(p->rate * n->data->oldAge * 0.5, p->resolution)) return kIdsBadResolution;
  p->obliquity = ReadNumber(t.obliquity);
  if (!(p->obliquity >= 30 && p->obliquity <= 150)) return kIdsBadObliquity;
  return 0;
}
