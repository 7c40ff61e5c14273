#include "ondri/data/TracklineRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ondri/data/ImportText.h"
#include "ondri/data/LayerData.h"

using textimport::CopyLine;
using namespace trackline;

const char* LayerData::NextTabField(const char* pos, char* dest, size_t room) {
  if (!pos || !dest || room == 0) return nullptr;
  const char* end = pos;
  while (*end && *end != '\t') ++end;
  size_t n = static_cast<size_t>(end - pos);
  if (n >= room) return nullptr;
  std::memcpy(dest, pos, n);
  dest[n] = '\0';
  return *end == '\t' ? end + 1 : end;
}

namespace {

// ---- MGD77 columns ----

struct FixedLine {
  const char* text;
  size_t length;

  // Text of columns a..b (1-based, inclusive), blank where the line is short.
  void Text(int a, int b, char* dest) const {
    const size_t n = static_cast<size_t>(b - a + 1);
    if (static_cast<size_t>(b) <= length) {
      std::memcpy(dest, text + a - 1, n);
    } else {
      for (int c = a; c <= b; ++c) dest[c - a] = Char(c);
    }
    dest[n] = '\0';
  }
  char Char(int c) const { return static_cast<size_t>(c) <= length ? text[c - 1] : ' '; }
  // Unscaled value of columns a..b; `missing` when the line ends before b.
  double Number(int a, int b, double missing) const {
    if (static_cast<size_t>(b) > length) return missing;
    // The usual column: blanks, a sign and digits to its end; an exact integer.
    const char* p = text + a - 1;
    const char* const end = text + b;
    while (p < end && *p == ' ') ++p;
    bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    if (p < end) {
      int64_t v = 0;
      const char* q = p;
      while (q < end && *q >= '0' && *q <= '9') v = v * 10 + (*q++ - '0');
      if (q == end) return negative ? -static_cast<double>(v) : static_cast<double>(v);
    }
    return textimport::CDouble(text + a - 1, end);
  }
  // Marker kept, other values scaled.
  double Scaled(int a, int b, double marker, double scale) const {
    double v = Number(a, b, marker);
    return v == marker ? marker : v * scale;
  }
};

// ---- TAB-separated fields ----

struct TabLine {
  const char* pos;

  bool Text(char* dest, size_t room) {
    pos = LayerData::NextTabField(pos, dest, room);
    return pos != nullptr;
  }
  bool Number(double& v, double empty) {
    char field[256];
    pos = LayerData::NextTabField(pos, field, sizeof(field));
    if (!pos) return false;
    v = field[0] ? textimport::CDouble(field) : empty;
    return true;
  }
};

// Integer value of characters [a, b) of a text; pieces past its end give 0.
int Piece(const char* text, size_t a, size_t b) {
  size_t n = std::strlen(text);
  return textimport::CInt(text + std::min(a, n), text + std::min(b, n));
}

// Year, month and day from a yyyymmdd text, the hour from the first two
// characters of a time text; false when the hour is 24 or more.
bool DateAndHour(const char* date, const char* time, int& year, int& month, int& day, int& hour) {
  year = Piece(date, 0, 4);
  month = Piece(date, 4, 6);
  day = Piece(date, 6, 8);
  hour = Piece(time, 0, 2);
  return hour < 24;
}

void TextOr(CopyLine& out, const char* text, int width, const char* placeholder) {
  if (text[0]) {
    out.Text(text, width);
    out.Tab();
  } else {
    out.Literal(placeholder);
  }
}

void NumberOr(CopyLine& out, double v, bool missing, int width, int prec, const char* placeholder) {
  if (missing) {
    out.Literal(placeholder);
  } else {
    out.Fixed(v, width, prec);
    out.Tab();
  }
}

// 23 blanks, "--", 23 blanks and a TAB: an empty 48-character field.
const char* const kEmpty48 = "                       --                       \t";
// 11 blanks, "--", 11 blanks and a TAB: an empty 24-character field.
const char* const kEmpty24 = "           --           \t";

}  // namespace

bool BeginsNgdcFile(const char* firstLine, int filterIndex) {
  if (!firstLine[0]) return true;
  switch (filterIndex) {
    case 1: return std::strlen(firstLine) == 120;
    case 2: return std::strncmp(firstLine, "SURVEY_ID\t", 10) == 0;
    default: return true;
  }
}

bool ParseMgd77Line(const char* line, Mgd77Record& r) {
  FixedLine f{line, std::strlen(line)};
  f.Text(21, 22, r.hour);
  if (std::strcmp(r.hour, "24") >= 0) return false;
  r.recordType = f.Char(1);
  f.Text(2, 9, r.surveyId);
  f.Text(10, 12, r.timeZone);
  f.Text(13, 16, r.year);
  f.Text(17, 18, r.month);
  f.Text(19, 20, r.day);
  // Columns without a marker read as 0 when the line is too short for them.
  r.minutes = f.Number(23, 27, 0) * 0.001;
  r.latitude = f.Number(28, 35, 0) * 0.00001;
  r.longitude = f.Number(36, 44, 0) * 0.00001;
  r.positionType = f.Char(45);
  r.travelTime = f.Scaled(46, 51, kMissing6, 0.0001);
  r.depth = f.Scaled(52, 57, kMissing6, 0.1);
  f.Text(58, 59, r.bathyCorrection);
  r.bathyType = f.Char(60);
  r.totalField1 = f.Scaled(61, 66, kMissing6, 0.1);
  r.totalField2 = f.Scaled(67, 72, kMissing6, 0.1);
  r.residual = f.Scaled(73, 78, kMissing5, 0.1);
  r.residualSensor = f.Char(79);
  r.diurnal = f.Scaled(80, 84, kMissing4, 0.1);
  r.sensorDepth = f.Number(85, 90, 0);
  r.gravity = f.Scaled(91, 97, kMissing7, 0.1);
  r.eotvos = f.Scaled(98, 103, kMissing5, 0.1);
  r.freeAir = f.Scaled(104, 108, kMissing4, 0.1);
  f.Text(109, 113, r.seismicLine);
  f.Text(114, 119, r.shotPoint);
  r.navQuality = f.Char(120);
  return true;
}

void AppendMgd77Copy(const Mgd77Record& r, std::string& text) {
  CopyLine out(text);
  out.Char(r.recordType);
  out.Tab();
  out.Text(r.surveyId, 8);
  out.Tab();
  out.Text(r.timeZone, 3);
  out.Tab();
  out.Text(r.year, 4);
  out.Tab();
  out.Text(r.month, 2);
  out.Tab();
  out.Text(r.day, 2);
  out.Tab();
  out.Text(r.hour, 2);
  out.Tab();
  out.Fixed(r.minutes, 5, 0);
  out.Tab();
  out.Fixed(r.latitude, 9, 5);
  out.Tab();
  out.Fixed(r.longitude, 10, 5);
  out.Tab();
  out.Char(r.positionType);
  out.Tab();
  out.Fixed(r.travelTime, 11, 4);
  out.Tab();
  out.Fixed(r.depth, 8, 1);
  out.Tab();
  out.Text(r.bathyCorrection, 2);
  out.Tab();
  out.Char(r.bathyType);
  out.Tab();
  out.Fixed(r.totalField1, 8, 1);
  out.Tab();
  out.Fixed(r.totalField2, 8, 1);
  out.Tab();
  out.Fixed(r.residual, 8, 1);
  out.Tab();
  out.Char(r.residualSensor);
  out.Tab();
  out.Fixed(r.diurnal, 6, 1);
  out.Tab();
  out.Fixed(r.sensorDepth, 7, 1);
  out.Tab();
  out.Fixed(r.gravity, 9, 1);
  out.Tab();
  out.Fixed(r.eotvos, 7, 1);
  out.Tab();
  out.Fixed(r.freeAir, 6, 1);
  out.Tab();
  out.Text(r.seismicLine, 5);
  out.Tab();
  out.Text(r.shotPoint, 6);
  out.Tab();
  out.Char(r.navQuality);
}

bool ParseMgd77tLine(const char* line, Mgd77tRecord& r) {
  TabLine t{line};
  bool ok = t.Text(r.surveyId, sizeof r.surveyId) && t.Text(r.timeZone, sizeof r.timeZone) &&
            t.Text(r.date, sizeof r.date) && t.Text(r.time, sizeof r.time) &&
            t.Number(r.latitude, 0) && t.Number(r.longitude, 0) &&
            t.Text(r.posType, sizeof r.posType) && t.Text(r.navQualco, sizeof r.navQualco) &&
            t.Number(r.batTtime, kMissing6) && t.Number(r.corrDepth, kMissing6) &&
            t.Text(r.batCpco, sizeof r.batCpco) && t.Text(r.batTypco, sizeof r.batTypco) &&
            t.Text(r.batQualco, sizeof r.batQualco) && t.Number(r.magTot, kMissing6) &&
            t.Number(r.magTot2, kMissing6) && t.Number(r.magRes, kMissing5) &&
            t.Text(r.magRessen, sizeof r.magRessen) && t.Number(r.magDicorr, kMissing4) &&
            t.Number(r.magSdepth, kMissing4) && t.Text(r.magQualco, sizeof r.magQualco) &&
            t.Number(r.graObs, kMissing7) && t.Number(r.eotvos, kMissing5) &&
            t.Number(r.freeAir, kMissing4) && t.Text(r.graQualco, sizeof r.graQualco) &&
            t.Text(r.lineId, sizeof r.lineId) && t.Text(r.pointId, sizeof r.pointId);
  return ok && DateAndHour(r.date, r.time, r.year, r.month, r.day, r.hour);
}

void AppendMgd77tCopy(const Mgd77tRecord& r, std::string& text) {
  CopyLine out(text);
  out.Text(r.surveyId, 24);
  out.Tab();
  out.Text(r.timeZone, 3);
  out.Tab();
  out.Text(r.date, 8);
  out.Tab();
  out.Text(r.time, 9);
  out.Tab();
  out.Fixed(r.latitude, 10, 6);
  out.Tab();
  out.Fixed(r.longitude, 11, 6);
  out.Tab();
  TextOr(out, r.posType, 1, "-\t");
  TextOr(out, r.navQualco, 1, "-\t");
  NumberOr(out, r.batTtime, r.batTtime == kMissing6, 7, 4, "   -   \t");
  NumberOr(out, r.corrDepth, r.corrDepth == kMissing6, 5, 0, "  -  \t");
  TextOr(out, r.batCpco, 2, "--\t");
  TextOr(out, r.batTypco, 1, "-\t");
  TextOr(out, r.batQualco, 1, "-\t");
  NumberOr(out, r.magTot, r.magTot == kMissing6, 5, 0, "  -  \t");
  NumberOr(out, r.magTot2, r.magTot2 == kMissing6, 5, 0, "  -  \t");
  NumberOr(out, r.magRes, r.magRes == kMissing5, 4, 1, " -- \t");
  TextOr(out, r.magRessen, 1, "-\t");
  NumberOr(out, r.magDicorr, r.magDicorr == kMissing4, 5, 2, "  -  \t");
  NumberOr(out, r.magSdepth, r.magSdepth == kMissing4, 7, 1, "   -   \t");
  TextOr(out, r.magQualco, 1, "-\t");
  NumberOr(out, r.graObs, r.graObs == kMissing7, 9, 1, "    -    \t");
  NumberOr(out, r.eotvos, r.eotvos == kMissing5, 7, 1, "   -   \t");
  NumberOr(out, r.freeAir, r.freeAir == kMissing4, 6, 1, "  -  \t");
  TextOr(out, r.graQualco, 1, "-\t");
  TextOr(out, r.lineId, 48, kEmpty48);
  if (r.pointId[0])
    out.Text(r.pointId, 48);  // the line ends with the value
  else
    out.Literal(kEmpty48);
}

bool ParseMag88tLine(const char* line, Mag88tRecord& r) {
  TabLine t{line};
  bool ok = t.Text(r.name, sizeof r.name) && t.Text(r.date, sizeof r.date) &&
            t.Text(r.time, sizeof r.time) && t.Number(r.latitude, 0) &&
            t.Number(r.longitude, 0) && t.Number(r.lengthFeet[0], 0) &&
            t.Number(r.lengthFeet[1], 0) && t.Number(r.lengthFeet[2], 0) &&
            t.Text(r.text9, sizeof r.text9) && t.Text(r.text10, sizeof r.text10) &&
            t.Text(r.text11, sizeof r.text11) && t.Number(r.value12, 0) &&
            t.Text(r.text13, sizeof r.text13) && t.Number(r.totalField14, kMissing6) &&
            t.Number(r.totalField15, kMissing6) && t.Number(r.residual, kMissing5);
  for (int k = 0; ok && k < 6; ++k) ok = t.Number(r.values17[k], 0);
  ok = ok && t.Number(r.value23, kMissing4) && t.Number(r.value24, 0) &&
       t.Text(r.text25, sizeof r.text25);
  return ok && DateAndHour(r.date, r.time, r.year, r.month, r.day, r.hour);
}

void AppendMag88tCopy(const Mag88tRecord& r, std::string& text) {
  CopyLine out(text);
  const char* const none8 = "   --   \t";
  out.Text(r.name, 24);
  out.Tab();
  out.Text(r.date, 8);
  out.Tab();
  out.Text(r.time, 9);
  out.Tab();
  out.Fixed(r.latitude, 10, 6);
  out.Tab();
  out.Fixed(r.longitude, 11, 6);
  out.Tab();
  for (double feet : r.lengthFeet) NumberOr(out, feet * 0.3048, feet == 0, 8, 2, none8);
  TextOr(out, r.text9, 1, "-\t");
  TextOr(out, r.text10, 48, kEmpty48);
  TextOr(out, r.text11, 24, kEmpty24);
  NumberOr(out, r.value12, r.value12 == 0, 8, 2, none8);
  TextOr(out, r.text13, 1, "-\t");
  NumberOr(out, r.totalField14, r.totalField14 == kMissing6, 8, 2, "  -  \t");
  NumberOr(out, r.totalField15, r.totalField15 == kMissing6, 8, 2, "  -  \t");
  NumberOr(out, r.residual, r.residual == kMissing5, 7, 2, " -- \t");
  for (double v : r.values17) NumberOr(out, v, v == 0, 8, 2, none8);
  NumberOr(out, r.value23, r.value23 == kMissing4, 5, 2, "  -  \t");
  NumberOr(out, r.value24, r.value24 == 0, 8, 2, none8);
  TextOr(out, r.text25, 1, "-\t");
}

double Mag88tTotalField(const Mag88tRecord& r) {
  return r.totalField15 == 0 ? r.totalField14 : r.totalField15;
}
