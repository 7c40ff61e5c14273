// LayerData: the polarity time scale, the default spreading model built from
// it, and the spreading-model ("md") lines. Ages in Ma, rates in mm/yr,
// asymmetry in %, magnetization in A/m, obliquity in degrees.
#include <cstring>

#include "ondri/data/ConfigKey.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"

namespace {

constexpr size_t kNameMax = 11;  // chron names fit char[12] with their terminator

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// Copies at most kNameMax characters of the run starting at p that ends at an
// end-of-run character; returns where the copy stopped.
template <class EndOfRun>
const char* CopyName(const char* p, char (&name)[12], EndOfRun endOfRun) {
  size_t n = 0;
  while (*p && !endOfRun(*p) && n < kNameMax) name[n++] = *p++;
  name[n] = 0;
  return p;
}

}  // namespace

bool LayerData::ReadTimeScale(io::File& file) {
  char line[1024];
  int lastPolarity = -1;
  while (true) {
    if (!ondri::ReadKeyLine(file, line)) break;
    if (line[0] == 0) return true;

    TimeScaleChron chron{};
    const char* p = line;
    while (*p == ' ') ++p;
    chron.youngAge = io::StrToD(p);
    p = std::strchr(p, ' ');
    if (!p) break;
    while (*p == ' ') ++p;
    chron.oldAge = io::StrToD(p);
    p = std::strchr(p, ' ');
    if (!p) break;
    while (*p == ' ') ++p;
    // A longer name keeps its first 11 characters; the rest of the line is ignored.
    CopyName(p, chron.name, [](char c) { return c == ' '; });
    size_t n = std::strlen(chron.name);
    if (n == 0) break;
    char last = chron.name[n - 1];
    if (last == 'r' || last == 'R')
      chron.polarity = 1;
    else if (last == 'n' || last == 'N')
      chron.polarity = 0;
    else
      break;
    if (chron.polarity == lastPolarity) break;
    lastPolarity = chron.polarity;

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
    m.name[kNameMax] = 0;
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

bool LayerData::ReadVelocityModelFile(io::File& file) {
  char line[1024];
  while (true) {
    if (!ondri::ReadKeyLine(file, line)) return false;  // records read so far stay
    if (line[0] == 0) return true;

    ChronParams m{};
    bool ok = true;
    const char* p = line;
    while (IsBlankOrTab(*p)) ++p;
    p = CopyName(p, m.name, IsBlankOrTab);
    while (*p && !IsBlankOrTab(*p)) ++p;

    // Moves over the separators before the next field; false when the line
    // ends first.
    auto nextField = [&p]() {
      while (IsBlankOrTab(*p)) ++p;
      return *p != 0;
    };
    auto skipField = [&p]() {
      while (*p && !IsBlankOrTab(*p)) ++p;
    };

    // The record is packed: read into locals, not through member addresses.
    double reals[3] = {0, 0, 0};
    for (double& r : reals) {
      if (!nextField()) {
        ok = false;
        break;
      }
      r = io::StrToD(p);
      skipField();
    }
    m.velocity = reals[0];
    m.asymmetry = reals[1];
    m.magnetization = reals[2];
    if (ok && nextField()) {
      int32_t flag = io::StrToL(p);
      skipField();
      if (flag == 0 || flag == 1)
        m.followsDefaults = static_cast<uint8_t>(flag);
      else
        ok = false;
    } else {
      ok = false;
    }
    if (ok && nextField()) {
      m.ridgeJump = io::StrToL(p);
      skipField();
    } else {
      ok = false;
    }
    if (ok) {
      if (Version < 2)
        m.obliquity = 90;  // files before Version 2 had no obliquity column
      else if (nextField())
        m.obliquity = io::StrToD(p);
      else
        ok = false;
    }
    if (!ok) {
      VelocityModelList.Clear();
      return false;
    }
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
    name[kNameMax] = 0;
    std::string line = io::Format(format, name, double(m->velocity), double(m->asymmetry),
                                          double(m->magnetization), m->followsDefaults == 1 ? 1 : 0,
                                          int(m->ridgeJump), double(m->obliquity));
    line += "\r\n";
    if (!file.Write(line)) return false;
  }
  return true;
}
