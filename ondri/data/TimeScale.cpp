// LayerData: the polarity time scale, the default spreading model built from
// it, and the spreading-model ("md") lines. Ages in Ma, rates in mm/yr,
// asymmetry in %, magnetization in A/m, obliquity in degrees. Every number
// read is one finite decimal number (kinematics/NumberFields.h).
#include <cstring>
#include <string>
#include <string_view>

#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// Copies at most kChronNameMax characters of the run starting at p that ends at an
// end-of-run character; returns where the copy stopped.
template <class EndOfRun>
const char* CopyName(const char* p, char (&name)[12], EndOfRun endOfRun) {
  size_t n = 0;
  while (*p && !endOfRun(*p) && n < kChronNameMax) name[n++] = *p++;
  name[n] = 0;
  return p;
}

}  // namespace

bool LayerData::ReadTimeScale(io::File& file, std::string* fault, UnreadLines* unread) {
  TextLineReader lines(file);
  int lastPolarity = -1;
  TimeScaleChron previous{};
  for (;;) {
    if (!lines.Next(fault)) break;
    if (lines.Line().empty()) {
      if (lines.CountUnread(unread)) return true;
      break;
    }
    const char* const line = lines.Text();
    const int64_t number = lines.Number();

    const LineNumbers fields(number, fault);
    // A line that breaks a rule of the chrons says which, on its line.
    auto refuse = [fault, number](int id, const char* a = "", const char* b = "", const char* c = "") {
      if (fault) *fault = io::Format(LoadStringText(id), static_cast<long long>(number), a, b, c);
    };
    TimeScaleChron chron{};
    double ages[2];
    const char* p = line;
    bool ok = true;
    for (int k = 0; ok && k < 2; ++k) {
      while (*p == ' ') ++p;
      const char* end = std::strchr(p, ' ');  // null: the line ends before the next field
      const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
      ok = fields.Number(std::string_view(p, n), NumberRange::Any, {k + 1}, ages[k]);
      if (ok && !end) {
        ok = false;
        if (k == 0)
          fields.Refuse({2}, kNoNumber);
        else
          refuse(kIdsChronNameMissing);
      }
      p = end;
    }
    if (!ok) break;
    chron.youngAge = ages[0];
    chron.oldAge = ages[1];
    while (*p == ' ') ++p;
    // A longer name keeps its first 11 characters; the rest of the line is ignored.
    CopyName(p, chron.name, [](char c) { return c == ' '; });
    size_t n = std::strlen(chron.name);
    if (n == 0) {
      refuse(kIdsChronNameMissing);
      break;
    }
    char last = chron.name[n - 1];
    if (last == 'r' || last == 'R') {
      chron.polarity = 1;
    } else if (last == 'n' || last == 'N') {
      chron.polarity = 0;
    } else {
      refuse(kIdsChronNameNoPolarity, chron.name);
      break;
    }
    if (chron.polarity == lastPolarity) {
      refuse(kIdsChronsNotAlternating, chron.name, chron.polarity ? "reversed" : "normal", previous.name);
      break;
    }
    lastPolarity = chron.polarity;
    previous = chron;

    if (!AppendCopy(TimeScaleList, chron)) break;
  }
  // A malformed line or a failed read: no partial scale survives.
  TimeScaleList.Clear();
  return false;
}

void LayerData::BuildDefaultVelocityModel(List<ChronParams>& model) {
  const GlobalParams& g = GlobalParameters;
  bool first = true;
  for (TimeScaleChron* c = TimeScaleList.First(); TimeScaleList.status == 0 && c;
       c = TimeScaleList.Next()) {
    ChronParams m{};
    std::memcpy(m.name, c->name, sizeof m.name);
    m.name[kChronNameMax] = 0;
    m.velocity = g.Velocity;
    m.asymmetry = g.Asymmetry;
    m.magnetization = first ? g.Axial_Magnetization : g.Magnetization;
    m.obliquity = g.Obliquity;
    m.followsDefaults = 1;
    m.ridgeJump = 0;
    // Appending moves only the model list's cursor, not the time scale's.
    if (!AppendCopy(model, m)) return;
    first = false;
  }
}

bool LayerData::ReadVelocityModelFile(io::File& file, std::string* fault, UnreadLines* unread) {
  TextLineReader lines(file);
  for (;;) {
    if (!lines.Next(fault)) return false;  // records read so far stay
    if (lines.Line().empty()) return lines.CountUnread(unread);
    const char* const line = lines.Text();

    const LineNumbers fields(lines.Number(), fault);
    ChronParams m{};
    const char* p = line;
    while (IsBlankOrTab(*p)) ++p;
    p = CopyName(p, m.name, IsBlankOrTab);
    while (*p && !IsBlankOrTab(*p)) ++p;

    // Takes field `k`'s text; false, with the fault, when the line ends before it.
    std::string_view text;
    auto nextField = [&p, &text, &fields](int k) {
      while (IsBlankOrTab(*p)) ++p;
      const char* start = p;
      while (*p && !IsBlankOrTab(*p)) ++p;
      text = std::string_view(start, static_cast<size_t>(p - start));
      return !text.empty() || fields.Refuse({k}, kNoNumber);
    };

    // The record is packed: read into locals, not through member addresses.
    double reals[3] = {0, 0, 0};
    int32_t flag = 0, jumps = 0;
    double obliquity = 90;  // files before Version 2 had no obliquity column
    bool ok = true;
    for (int k = 0; ok && k < 3; ++k)
      ok = nextField(k + 2) && fields.Number(text, NumberRange::Any, {k + 2}, reals[k]);
    // The flag is 0 (edited) or 1 (follows the defaults).
    std::string problem;
    ok = ok && nextField(5) && (ReadIntegerField(text, 0, 1, flag, &problem) || fields.Refuse({5}, problem));
    ok = ok && nextField(6) && fields.Integer(text, {6}, jumps);
    if (ok && Version >= 2) ok = nextField(7) && fields.Number(text, NumberRange::Any, {7}, obliquity);
    if (!ok) {
      VelocityModelList.Clear();
      return false;
    }
    m.velocity = reals[0];
    m.asymmetry = reals[1];
    m.magnetization = reals[2];
    m.followsDefaults = static_cast<uint8_t>(flag);
    m.ridgeJump = jumps;
    m.obliquity = obliquity;
    if (!AppendCopy(VelocityModelList, m)) {
      VelocityModelList.Clear();
      return false;
    }
  }
}

bool LayerData::WriteVelocityModelFile(io::File& file) {
  const char* format = LoadStringText(kIdsSpreadingModelLine);
  for (ChronParams* m = VelocityModelList.First(); VelocityModelList.status == 0 && m;
       m = VelocityModelList.Next()) {
    char name[12];
    std::memcpy(name, m->name, sizeof name);
    name[kChronNameMax] = 0;
    std::string line = io::Format(format, name, double(m->velocity), double(m->asymmetry),
                                          double(m->magnetization), m->followsDefaults == 1 ? 1 : 0,
                                          int(m->ridgeJump), double(m->obliquity));
    line += "\r\n";
    if (!file.Write(line)) return false;
  }
  return true;
}
