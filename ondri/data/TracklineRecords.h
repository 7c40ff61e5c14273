#pragma once
// The data records of the three NGDC trackline exchange formats as the
// importers parse them, and the TAB-separated converted copy line of each.
//
// MGD77: the fixed-column record of 120 characters (columns 1-based below).
// Numeric columns hold scaled integers; a column that holds its missing-value
// marker (compared before scaling) keeps the marker, any other value is scaled.
// A line shorter than 120 characters reads as if blank-padded, except that a
// numeric column not wholly within the line is missing (its marker, or 0 where
// the format has none): a line cut in mid-record yields no made-up values.
// A numeric column within the line holds a whole number (blanks around it
// allowed); latitude within +-90 and longitude within +-180 once scaled. The
// year, month, day and hour columns hold whole numbers too, or blanks (0).
//
// MGD77T (26 fields) and MAG88T (25 fields): TAB-separated; an empty numeric
// field takes its marker, or 0 where it has none; fields missing at the end of
// a line read as empty; a field longer than its room rejects the line. Any
// other numeric field is one finite decimal number, LAT within +-90 and LON
// within +-180; a DATE that is not empty is a whole number (yyyymmdd), a TIME
// a number (hhmm and decimals of the minute).
//
// Numbers are read as kinematics/NumberFields.h says: a column or field that
// is no number in its range refuses the whole file.
//
// Copy lines are returned without their CR LF.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ondri/data/ImportText.h"

namespace io {
class File;
}

namespace trackline {

// Missing-value markers, as they stand in the files.
constexpr double kMissing6 = 999999;   // travel time, depth, total fields
constexpr double kMissing5 = 99999;    // residual field, Eotvos correction
constexpr double kMissing4 = 9999;     // diurnal correction, free-air anomaly, sensor depth (MGD77T)
constexpr double kMissing7 = 9999999;  // observed gravity

}  // namespace trackline

// The numeric columns of an MGD77 record, in record order.
enum class Mgd77Column {
  kMinutes,      // 23-27, minutes x 1000
  kLatitude,     // 28-35, degrees north x 1e5
  kLongitude,    // 36-44, degrees east x 1e5
  kTravelTime,   // 46-51, s x 1e4; 999999 missing
  kDepth,        // 52-57, m x 10; 999999 missing
  kTotalField1,  // 61-66, nT x 10; 999999 missing
  kTotalField2,  // 67-72, nT x 10; 999999 missing
  kResidual,     // 73-78, nT x 10; 99999 missing
  kDiurnal,      // 80-84, nT x 10; 9999 missing
  kSensorDepth,  // 85-90, m; no marker
  kGravity,      // 91-97, mGal x 10; 9999999 missing
  kEotvos,       // 98-103, mGal x 10; 99999 missing
  kFreeAir,      // 104-108, mGal x 10; 9999 missing
  kCount
};

// An MGD77 record as read: the values the import uses, and the columns,
// from which the copy reads the rest. The columns are the line
// itself, or `padded` when the line is short; the record therefore lives no
// longer than the line it was parsed from, and is not copied.
struct Mgd77Record {
  Mgd77Record() = default;
  Mgd77Record(const Mgd77Record&) = delete;
  Mgd77Record& operator=(const Mgd77Record&) = delete;

  // Column c (1-based) of the record.
  char Column(int c) const { return columns[c - 1]; }

  // A numeric column as read: `usual` when it is a sign and digits or digits
  // alone, filling the column (at most eight digits, the line holding it
  // whole); its digits then as eight characters in one word (zeros in front,
  // the first at the lowest byte) and its sign. What the copy writes from.
  struct ReadColumn {
    uint64_t digits;
    bool negative;
    bool usual;
  };

  double latitude;     // degrees north
  double longitude;    // degrees east
  double depth;        // m; 999999 missing
  double totalField1;  // nT; 999999 missing
  double residual;     // nT; 99999 missing
  int year, month, day, hour;  // the integers of columns 13-16, 17-18, 19-20, 21-22 (blanks: 0)

  // Every numeric column as read, in the order of Mgd77Column.
  ReadColumn read[static_cast<int>(Mgd77Column::kCount)];
  const char* columns = nullptr;  // the 120 columns
  size_t length = 0;              // of the line; columns past it are blank
  char padded[120];
};

struct Mgd77tRecord {
  char surveyId[9];     // SURVEY_ID
  char timeZone[4];     // TIMEZONE
  char date[9];         // DATE yyyymmdd
  char time[10];        // TIME hhmm...
  double latitude;      // LAT
  double longitude;     // LON
  char posType[2];      // POS_TYPE
  char navQualco[2];    // NAV_QUALCO
  double batTtime;      // BAT_TTIME, 999999 missing
  double corrDepth;     // CORR_DEPTH, m, 999999 missing
  char batCpco[3];      // BAT_CPCO
  char batTypco[2];     // BAT_TYPCO
  char batQualco[2];    // BAT_QUALCO
  double magTot;        // MAG_TOT, nT, 999999 missing
  double magTot2;       // MAG_TOT2, nT, 999999 missing
  double magRes;        // MAG_RES, nT, 99999 missing
  char magRessen[2];    // MAG_RESSEN
  double magDicorr;     // MAG_DICORR, 9999 missing
  double magSdepth;     // MAG_SDEPTH, 9999 missing
  char magQualco[2];    // MAG_QUALCO
  double graObs;        // GRA_OBS, 9999999 missing
  double eotvos;        // EOTVOS, 99999 missing
  double freeAir;       // FREEAIR, 9999 missing
  char graQualco[2];    // GRA_QUALCO
  char lineId[49];      // LINEID
  char pointId[49];     // POINTID
  int year, month, day, hour;  // from DATE and TIME; missing pieces 0
};

struct Mag88tRecord {
  char name[25];        // 1
  char date[9];         // 2, yyyymmdd
  char time[10];        // 3, hh...
  double latitude;      // 4, degrees
  double longitude;     // 5, degrees
  double lengthFeet[3];  // 6-8, feet (0 = none); copied in metres
  char text9[2];        // 9
  char text10[49];      // 10
  char text11[25];      // 11
  double value12;       // 12 (0 = none)
  char text13[2];       // 13
  double totalField14;  // 14, nT, 999999 missing
  double totalField15;  // 15, nT, 999999 missing
  double residual;      // 16, nT, 99999 missing
  double values17[6];   // 17-22 (0 = none)
  double value23;       // 23, 9999 missing
  double value24;       // 24 (0 = none)
  char text25[2];       // 25
  int year, month, day, hour;  // from fields 2 and 3; missing pieces 0
};

// What became of a line.
enum class LineRead {
  kRecord,      // parsed into the record
  kPassedOver,  // no record, as the formats allow: an MGD77 line that is no
                // data record (of type 5 or 3 in column 1), an hour not before
                // 24, a field longer than its room
  kRefused,     // a numeric column or field that is no number in its range:
                // the file is refused, *fault (when given) says which, without its line
};

// Parses one line; unless it gives kRecord, `rec` is not to be used. An MGD77
// line is its `length` characters, with no NUL among them; the others are
// NUL-terminated.
LineRead ParseMgd77Line(const char* line, size_t length, Mgd77Record& rec, std::string* fault = nullptr);
LineRead ParseMgd77tLine(const char* line, Mgd77tRecord& rec, std::string* fault = nullptr);
LineRead ParseMag88tLine(const char* line, Mag88tRecord& rec, std::string* fault = nullptr);

// Whether the file, read from its current position, can be a file of the
// format chosen by filter index, told before it is read as that format:
// 1 MGD77: its first data record (type 5 or 3) is a line of exactly 120
// characters, after the file's header if it has one (up to 24 records of 80
// or 120 characters that are no data records); 2 MGD77T: the first line is the
// header of TAB-separated field names, SURVEY_ID first; 3 MAG88T: any line.
// An empty file passes: it simply holds no record. False otherwise, with the
// text to show in `error`: "Bad import" and, for a file of another format,
// what the chosen type reads. Leaves the file's position where it stopped.
bool BeginsNgdcFile(io::File& input, int filterIndex, std::string* error = nullptr);

// Appends the converted copy line of a parsed record to `out`.
void AppendMgd77Copy(const Mgd77Record& rec, textimport::CopyBuffer& out);
void AppendMgd77tCopy(const Mgd77tRecord& rec, textimport::CopyBuffer& out);
void AppendMag88tCopy(const Mag88tRecord& rec, textimport::CopyBuffer& out);

// The total field a MAG88T record gives: field 15 unless it is exactly 0, then field 14.
double Mag88tTotalField(const Mag88tRecord& rec);
