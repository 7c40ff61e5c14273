// LayerData: readers of Kp index, field-calculator and distance-anomaly files.
// Lines come from the shared line reader (kinematics/TextLines.h); the first
// empty line or the end of the file ends the data. Every number read
// is one finite decimal number (kinematics/NumberFields.h), a latitude within
// +-90 and a longitude within +-360.
#include <cstdint>
#include <string>
#include <string_view>

#include "containers/List.h"
#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "ondri/data/LayerData.h"
#include "platform/io/File.h"
#include "platform/ui/Interaction.h"

namespace {

// Skips `count` lines; false on a read error or a line too long (*fault
// then names it).
bool SkipLines(TextLineReader& lines, int count, std::string* fault) {
  for (int k = 0; k < count; ++k)
    if (!lines.Next(fault)) return false;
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

// The text of the field that starts at p: up to the next blank or the end.
std::string_view BlankRun(const char* p) {
  const char* e = p;
  while (*e && *e != ' ') ++e;
  return std::string_view(p, static_cast<size_t>(e - p));
}

// Degrees and minutes: the minutes are added for degrees of 0 or more (a
// written -0 included) and subtracted for negative degrees; a sign of the
// minutes themselves enters unchanged.
double DegreesMinutes(double degrees, double minutes) {
  return degrees >= 0 ? degrees + minutes / 60 : degrees - minutes / 60;
}

// Reads lines until the data end, parsing each into a record with `parse`,
// which answers false for a malformed line or a field that is no number in
// its range (its fault then in *fault). Records go to `out`, and the lines of
// text after the empty line that ended the data to *unread (when given); a
// malformed line, a line too long or a read error clears `out` and gives false.
template <class T, class Parse>
bool ReadRecords(TextLineReader& lines, List<T>& out, std::string* fault, UnreadLines* unread, Parse parse) {
  if (ReadDataLines(lines, fault,
                    [&](const char* line, int64_t number) {
                      T record;
                      return parse(line, LineNumbers(number, fault), record) && AppendCopy(out, record);
                    }) &&
      lines.CountUnread(unread))
    return true;
  out.Clear();
  return false;
}

constexpr int kKpHeaderLines = 8;
constexpr int kDeclIncHeaderLines = 1;

}  // namespace

bool LayerData::ReadKpFile(io::File& file, List<KpRecord>& out, std::string* fault, UnreadLines* unread) {
  TextLineReader lines(file);
  if (!SkipLines(lines, kKpHeaderLines, fault)) return false;
  return ReadRecords(lines, out, fault, unread,
                     [](const char* line, const LineNumbers& fields, KpRecord& r) {
    // year month day hhmmss (ignored) Kp, separated by blanks.
    const char* field[6];
    const char* p = line;
    while (*p == ' ') ++p;
    field[0] = p;
    for (int k = 1; k < 6; ++k) {
      while (*p && *p != ' ') ++p;
      while (*p == ' ') ++p;
      if (!*p) return fields.Refuse({k + 1}, kNoNumber);  // the line ends before field k + 1
      field[k] = p;
    }
    int32_t v[6] = {};
    for (int k : {0, 1, 2, 3, 5})
      if (!fields.Integer(BlankRun(field[k]), {k + 1}, v[k])) return false;
    r.year = v[0];
    r.month = v[1];
    r.day = v[2];
    r.hour = v[3] / 10000;  // 213000 is 21 h
    r.kp = v[5];
    return true;
  });
}

bool LayerData::ReadIgrfTotalField(io::File& file, List<IgrfFieldPoint>& out, std::string* fault,
                                   UnreadLines* unread) {
  TextLineReader lines(file);
  return ReadRecords(lines, out, fault, unread, [](const char* line, const LineNumbers& fields, IgrfFieldPoint& r) {
    const char* lat = BlankField(line, 4);
    const char* lon = BlankField(line, 5);
    const char* f = BlankField(line, 14);
    // The first field the line lacks is named.
    if (!lat || !lon || !f) return fields.Refuse({!lat ? 4 : !lon ? 5 : 14}, kNoNumber);
    double v[3];
    if (!fields.Number(BlankRun(lat), NumberRange::Latitude, {4}, v[0]) ||
        !fields.Number(BlankRun(lon), NumberRange::Longitude, {5}, v[1]) ||
        !fields.Number(BlankRun(f), NumberRange::Any, {14}, v[2]))
      return false;
    r.latitude = v[0];
    r.longitude = v[1];
    r.totalField = v[2];
    return true;
  });
}

bool LayerData::ReadIgrfDeclInc(io::File& file, List<ReferenceFieldPoint>& out, std::string* fault,
                                UnreadLines* unread) {
  ui::WaitCursor wait;
  TextLineReader lines(file);
  if (!SkipLines(lines, kDeclIncHeaderLines, fault)) return false;
  return ReadRecords(lines, out, fault, unread,
                     [](const char* line, const LineNumbers& fields, ReferenceFieldPoint& r) {
    // Fields 4 to 9: latitude, longitude, declination and inclination in
    // degrees and minutes.
    constexpr NumberRange ranges[6] = {NumberRange::Latitude, NumberRange::Longitude, NumberRange::Any,
                                       NumberRange::Any, NumberRange::Any, NumberRange::Any};
    const char* field[6];
    for (int k = 0; k < 6; ++k)
      if (!(field[k] = BlankField(line, k + 4))) return fields.Refuse({k + 4}, kNoNumber);
    double v[6];
    for (int k = 0; k < 6; ++k)
      if (!fields.Number(BlankRun(field[k]), ranges[k], {k + 4}, v[k])) return false;
    r.latitude = v[0];
    r.longitude = v[1];
    r.declination = DegreesMinutes(v[2], v[3]);
    r.inclination = DegreesMinutes(v[4], v[5]);
    return true;
  });
}

bool LayerData::ReadDistanceAnomaly(io::File& file, List<DistanceAnomalyPair>& out, std::string* fault,
                                    UnreadLines* unread) {
  TextLineReader lines(file);
  return ReadRecords(lines, out, fault, unread, [](const char* line, const LineNumbers& fields, DistanceAnomalyPair& r) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    auto fieldEnd = [&](const char* p) {
      while (*p && !isSpace(*p) && *p != ',') ++p;
      return p;
    };
    const char* p = line;
    while (isSpace(*p)) ++p;
    const char* end = fieldEnd(p);
    double distance = 0, anomaly = 0;  // the anomaly a line lacks reads 0
    if (!fields.Number(std::string_view(p, static_cast<size_t>(end - p)), NumberRange::Any, {1}, distance))
      return false;
    p = end;
    while (isSpace(*p) || *p == ',') ++p;
    if (*p) {
      end = fieldEnd(p);
      if (!fields.Number(std::string_view(p, static_cast<size_t>(end - p)), NumberRange::Any, {2}, anomaly))
        return false;
    }
    r.distance = distance;
    r.anomaly = anomaly;
    return true;
  });
}
