#include "ondri/model/TheoParams.h"

#include <cstring>

#include "kinematics/NumberFields.h"
#include "ondri/data/ChronNames.h"
#include "ondri/data/GlobalParamsCheck.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ModelRecords.h"
#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"

namespace {

// A numeric field holds at most 31 characters; the rest is not read.
// Text that gives no finite number reads as NaN, which every test refuses.
double ReadNumber(const std::string& text) { return io::StrToFiniteD(text.substr(0, 31).c_str()); }

const Node<TimeScaleChron>* FindChron(const Node<TimeScaleChron>* from, const char* name) {
  while (from && std::strcmp(from->data->name, name) != 0) from = from->next;
  return from;
}

}  // namespace

double TheoProfileLength(double rate, const TimeScaleChron& oldest) { return rate * oldest.oldAge * 0.5; }

int32_t ReadTheoParams(const TheoParamTexts& t, const List<TimeScaleChron>& timeScale, TheoParams* p,
                       std::string* message) {
  // The message of the first failure, with what it tells below it.
  auto refuse = [message](int32_t id, const std::string& text = std::string()) {
    if (message) *message = text.empty() ? LoadStringUtf8(id) : text;
    return id;
  };
  if (!((p->depth = ReadNumber(t.depth)) > 0)) return refuse(kIdsBadDepth);
  // The fields the Global parameters share keep their rules and the bounds
  // that the model and its window can carry.
  p->rate = ReadNumber(t.rate);
  if (const int32_t id = GlobalParamRefusal(&GlobalParams::Velocity, p->rate)) return refuse(id);
  p->magnetization = ReadNumber(t.magnetization);
  if (const int32_t id = GlobalParamRefusal(&GlobalParams::Magnetization, p->magnetization)) return refuse(id);
  p->thickness = ReadNumber(t.thickness);
  if (const int32_t id = GlobalParamRefusal(&GlobalParams::Thickness, p->thickness)) return refuse(id);
  p->altitude = ReadNumber(t.altitude);
  if (const int32_t id = GlobalParamRefusal(&GlobalParams::Altitude, p->altitude)) return refuse(id);
  p->paleoStrike = ReadNumber(t.paleoStrike);
  if (!(p->paleoStrike >= 0 && p->paleoStrike < 360)) return refuse(kIdsBadStrike);
  p->paleoLatitude = ReadNumber(t.paleoLatitude);
  if (!(p->paleoLatitude >= -90 && p->paleoLatitude <= 90)) return refuse(kIdsBadLatitude);
  p->presentStrike = ReadNumber(t.presentStrike);
  if (!(p->presentStrike >= 0 && p->presentStrike < 360)) return refuse(kIdsBadStrike);
  p->fieldDeclination = ReadNumber(t.fieldDeclination);
  if (!DeclinationAccepted(p->fieldDeclination)) return refuse(kIdsBadFieldDeclination);
  p->fieldInclination = ReadNumber(t.fieldInclination);
  if (!(p->fieldInclination >= -90 && p->fieldInclination <= 90)) return refuse(kIdsBadFieldInclination);
  CopyChronName(p->lastChron, t.lastChron.c_str());
  CopyChronName(p->oldestChron, t.oldestChron.c_str());
  // A name refused says which field holds it and what the scale holds
  // around it: the chrons named like it, or the chron the oldest must follow.
  auto badChron = [&](const std::string& detail) {
    return refuse(kIdsBadChronName, WithDetail(LoadStringUtf8(kIdsBadChronName), detail));
  };
  const Node<TimeScaleChron>* last = FindChron(timeScale.head, p->lastChron);
  if (!last) return badChron(ChronNotInScaleText("Last Chron", p->lastChron, timeScale));
  const Node<TimeScaleChron>* n = FindChron(last, p->oldestChron);
  if (!n) {
    if (!FindChron(timeScale.head, p->oldestChron))
      return badChron(ChronNotInScaleText("Oldest Chron", p->oldestChron, timeScale));
    return badChron(io::Format(LoadStringText(kIdsOldestBeforeLast), io::ShownText(p->oldestChron).c_str(),
                               io::ShownText(p->lastChron).c_str()));
  }
  // A resolution too fine for the profile's length would sample it for ever
  // (or until memory runs out); one longer than the profile samples it once.
  // Both are refused with the step the profile allows.
  p->resolution = ReadNumber(t.resolution);
  if (!(p->resolution > 0)) return refuse(kIdsBadResolution);
  const double length = TheoProfileLength(p->rate, *n->data);
  if (!ModelEngine::SamplesFit(length, p->resolution))
    return refuse(kIdsResolutionTooFine, FormatStringText(kIdsResolutionTooFine,
                                                          io::FormatGeneral(ModelEngine::FinestStepFor(length))));
  if (length > 0 && p->resolution > length)
    return refuse(kIdsResolutionTooCoarse, FormatStringText(kIdsResolutionTooCoarse,
                                                            io::FormatGeneral(ModelEngine::CoarsestStepFor(length))));
  p->obliquity = ReadNumber(t.obliquity);
  if (!(p->obliquity >= 30 && p->obliquity <= 150)) return refuse(kIdsBadObliquity);
  return 0;
}
