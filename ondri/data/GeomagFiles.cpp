// LayerData: readers of Kp index, field-calculator and distance-anomaly files.
// Lines come from the shared line reader in pieces of at most 1023 bytes; the
// first empty line or the end of the file ends the data. Numbers are read with
// a decimal point whatever the user's locale.
#include <cstdint>
#include <new>

#include "containers/List.h"
#include "kinematics/TextLines.h"
#include "ondri/data/LayerData.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"

namespace {

constexpr uint32_t kLineLimit = 1024;

// One line (or a 1023-byte piece of a longer one) into buf; false on a read error.
bool ReadLine(io::File& file, char* buf) { return ReadTextLine(file, buf, kLineLimit); }

// Skips `count` lines; false on a read error.
bool SkipLines(io::File& file, int count) {
  char buf[kLineLimit];
  for (int k = 0; k < count; ++k)
    if (!ReadLine(file, buf)) return false;
  return true;
}

// Field `n` (1-based) of a line whose fields are runs of non-blanks, the
// first starting at the line's first byte (so a line that begins with a
// blank has an empty first field). Null when the line ends before it.
const char* BlankField(const char* line, int n) {
  const char* p = line;
  for (int k = 1; k < n; ++k) {
    while (*p && *p != ' ') ++p;
    while (*p == ' ') ++p;
    if (!*p) return nullptr;
  }
  return p;
}

// Degrees and minutes: the minutes are added for degrees of 0 or more (a
// written -0 included) and subtracted for negative degrees; a sign of the
// minutes themselves enters unchanged.
double DegreesMinutes(double degrees, double minutes) {
  return degrees >= 0 ? degrees + minutes / 60 : degrees - minutes / 60;
}

// Reads lines until the data end, parsing each with `parse`, which returns a
// new record or null for a malformed line. Records go to `out`; a malformed
// line or a read error clears `out` and gives false.
template <class T, class Parse>
bool ReadRecords(io::File& file, List<T>& out, Parse parse) {
  char line[kLineLimit];
  while (true) {
    if (!ReadLine(file, line)) break;
    if (line[0] == 0) return true;
    if (!AppendOwned(out, parse(line))) break;
  }
  out.Clear();
  return false;
}

}  // namespace

bool LayerData::ReadKpFile(io::File& file, List<KpRecord>& out) {
  if (!SkipLines(file, 8)) return false;
  return ReadRecords(file, out, [](const char* line) -> KpRecord* {
    // year month day hhmmss (ignored) Kp, separated by blanks.
    const char* field[6];
    const char* p = line;
    while (*p == ' ') ++p;
    field[0] = p;
    for (int k = 1; k < 6; ++k) {
      while (*p && *p != ' ') ++p;
      while (*p == ' ') ++p;
      if (!*p) return nullptr;
      field[k] = p;
    }
    KpRecord* r = new (std::nothrow) KpRecord;
    if (!r) return nullptr;
    r->year = io::StrToL(field[0]);
    r->month = io::StrToL(field[1]);
    r->day = io::StrToL(field[2]);
    r->hour = io::StrToL(field[3]) / 10000;  // 213000 is 21 h
    r->kp = io::StrToL(field[5]);
    return r;
  });
}

bool LayerData::ReadIgrfTotalField(io::File& file, List<IgrfFieldPoint>& out) {
  return ReadRecords(file, out, [](const char* line) -> IgrfFieldPoint* {
    const char* lat = BlankField(line, 4);
    const char* lon = BlankField(line, 5);
    const char* f = BlankField(line, 14);
    if (!lat || !lon || !f) return nullptr;
    IgrfFieldPoint* r = new (std::nothrow) IgrfFieldPoint;
    if (!r) return nullptr;
    r->longitude = io::StrToD(lon);
    r->latitude = io::StrToD(lat);
    r->totalField = io::StrToD(f);
    return r;
  });
}

bool LayerData::ReadIgrfDeclInc(io::File& file, List<ReferenceFieldPoint>& out) {
  ui::WaitCursor wait;
  if (!SkipLines(file, 1)) return false;
  return ReadRecords(file, out, [](const char* line) -> ReferenceFieldPoint* {
    const char* field[10];
    for (int k = 4; k <= 9; ++k)
      if (!(field[k] = BlankField(line, k))) return nullptr;
    ReferenceFieldPoint* r = new (std::nothrow) ReferenceFieldPoint;
    if (!r) return nullptr;
    r->latitude = io::StrToD(field[4]);
    r->longitude = io::StrToD(field[5]);
    r->declination = DegreesMinutes(io::StrToD(field[6]), io::StrToD(field[7]));
    r->inclination = DegreesMinutes(io::StrToD(field[8]), io::StrToD(field[9]));
    return r;
  });
}

bool LayerData::ReadDistanceAnomaly(io::File& file, List<DistanceAnomalyPair>& out) {
  return ReadRecords(file, out, [](const char* line) -> DistanceAnomalyPair* {
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    const char* p = line;
    while (isSpace(*p)) ++p;
    DistanceAnomalyPair* r = new (std::nothrow) DistanceAnomalyPair;
    if (!r) return nullptr;
    r->distance = io::StrToD(p);
    while (*p && !isSpace(*p) && *p != ',') ++p;
    while (isSpace(*p) || *p == ',') ++p;
    r->anomaly = io::StrToD(p);  // 0 when the line holds one number
    return r;
  });
}
