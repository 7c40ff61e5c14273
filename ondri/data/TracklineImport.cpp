// LayerData: the NGDC trackline imports (MGD77, MGD77T, MAG88T) and the gap
// marking of the ship track. All three share one frame: read a line, parse it
// into a record (a rejected line leaves no trace), write its copy line, keep
// the record for the depth fill, and turn a record with a residual anomaly
// into a datum at a cumulative great-circle distance.
#include <cstring>
#include <new>

#include "kinematics/TextLines.h"
#include "ondri/data/ImportText.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ShipTrackBuild.h"
#include "ondri/data/StringTable.h"
#include "ondri/data/TrackDepthIndex.h"
#include "ondri/data/TracklineRecords.h"
#include "platform/io/File.h"
#include "platform/io/Path.h"
#include "platform/ui/Interaction.h"

using namespace trackline;
using shiptrack::AppendTrackDatum;
using shiptrack::NewDatum;
using shiptrack::TrackDistance;

namespace {

// The frame of all three imports. Format supplies Record, Parse(line, length,
// rec), AppendCopy(rec, out), Reserve(records), Datum(rec, datum) (false: no
// residual) and Keep(rec, datum) (whether it gave one). Copy lines are
// gathered and written in blocks; a failed write (or flush) ends the import
// with false all the same.
template <class Format>
bool ImportLines(io::File& input, io::File& copy, Format& format) {
  constexpr size_t kBlock = 64 * 1024;
  char line[textimport::kLineRoom];
  textimport::CopyBuffer out;
  typename Format::Record rec;
  TrackDistance distance;
  const int64_t size = input.Size();
  if (size > 0) format.Reserve(static_cast<size_t>(size / 100));  // lines of 100 bytes or more
  for (;;) {
    const char* text;
    uint32_t length;
    if (!TakeTextLineInPlace(input, text, length, textimport::kLineRoom)) {
      if (!ReadTextLine(input, line, textimport::kLineRoom)) return false;
      line[textimport::kLineRoom - 1] = '\0';
      text = line;
      length = static_cast<uint32_t>(std::strlen(line));
    }
    if (length == 0) break;  // the first empty line, or the end of the file
    if (!format.Parse(text, length, rec)) continue;
    format.AppendCopy(rec, out);
    out.Append("\r\n", 2);
    if (out.size() >= kBlock) {
      if (!copy.Write(out.data(), out.size())) return false;
      out.clear();
    }
    ShipTrackDatum datum;
    const bool isDatum = format.Datum(rec, datum);
    format.Keep(rec, isDatum);
    if (!isDatum) continue;
    datum.distance = distance.Next(datum.longitude, datum.latitude);
    if (!AppendTrackDatum(datum)) return false;
  }
  // Flushed here, so that a disk that fills up on the copy's last lines fails
  // the import instead of surfacing only when the caller closes the file.
  return copy.Write(out.data(), out.size()) && copy.Flush();
}

// A line of the TAB-separated formats, whose parsers read NUL-terminated text.
struct TerminatedLine {
  char text[textimport::kLineRoom];
  const char* Of(const char* line, uint32_t length) {
    std::memcpy(text, line, length);  // length < kLineRoom
    text[length] = '\0';
    return text;
  }
};

struct Mgd77Format {
  using Record = Mgd77Record;
  TrackDepthIndex records;
  void Reserve(size_t n) { records.Reserve(n); }
  static bool Parse(const char* line, uint32_t length, Record& r) { return ParseMgd77Line(line, length, r); }
  static void AppendCopy(const Record& r, textimport::CopyBuffer& out) { AppendMgd77Copy(r, out); }
  void Keep(const Record& r, bool datum) {
    if (datum)
      records.AddDatum();
    else
      records.AddOther(r.longitude, r.latitude, r.depth);
  }
  static bool Datum(const Record& r, ShipTrackDatum& d) {
    if (r.residual == kMissing5) return false;
    d = NewDatum(r.longitude, r.latitude);
    d.depth = r.depth;
    d.totalField = r.totalField1;
    d.anomaly = r.residual;
    d.year = r.year;
    d.month = r.month;
    d.day = r.day;
    d.hour = r.hour;
    return true;
  }
};

struct Mgd77tFormat {
  using Record = Mgd77tRecord;
  TrackDepthIndex records;
  void Reserve(size_t n) { records.Reserve(n); }
  TerminatedLine line;
  bool Parse(const char* text, uint32_t length, Record& r) { return ParseMgd77tLine(line.Of(text, length), r); }
  static void AppendCopy(const Record& r, textimport::CopyBuffer& out) { AppendMgd77tCopy(r, out); }
  void Keep(const Record& r, bool datum) {
    if (datum)
      records.AddDatum();
    else
      records.AddOther(r.longitude, r.latitude, r.corrDepth);
  }
  static bool Datum(const Record& r, ShipTrackDatum& d) {
    if (r.magRes == kMissing5) return false;
    d = NewDatum(r.longitude, r.latitude);
    d.depth = r.corrDepth;
    d.totalField = r.magTot;
    d.anomaly = r.magRes;
    d.year = r.year;
    d.month = r.month;
    d.day = r.day;
    d.hour = r.hour;
    return true;
  }
};

struct Mag88tFormat {
  using Record = Mag88tRecord;
  static void Reserve(size_t) {}
  TerminatedLine line;
  bool Parse(const char* text, uint32_t length, Record& r) { return ParseMag88tLine(line.Of(text, length), r); }
  static void AppendCopy(const Record& r, textimport::CopyBuffer& out) { AppendMag88tCopy(r, out); }
  static void Keep(const Record&, bool) {}  // no depth fill for aeromagnetic data
  static bool Datum(const Record& r, ShipTrackDatum& d) {
    if (r.residual == kMissing5) return false;
    d = NewDatum(r.longitude, r.latitude);
    d.depth = 0;
    d.totalField = Mag88tTotalField(r);
    d.anomaly = r.residual;
    d.year = r.year;
    d.month = r.month;
    d.day = r.day;
    d.hour = r.hour;
    return true;
  }
};

}  // namespace

// Reads the records and fills the missing depths. The depth index and the copy
// buffer grow with the cruise: running out of memory fails the import like any
// other failure, leaving what was appended for the caller to clear.
template <class Format>
bool ImportTrack(io::File& input, io::File& copy, Format& format) {
  try {
    if (!ImportLines(input, copy, format)) return false;
    if constexpr (requires { format.records; }) format.records.FillMissing(TrackDataList);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool LayerData::ImportMgd77(io::File& input, io::File& copy) {
  Mgd77Format format;
  if (!ImportTrack(input, copy, format)) return false;
  CheckShipTrack();
  Aeromag = 0;
  return true;
}

bool LayerData::ImportMgd77t(io::File& input, io::File& copy) {
  Mgd77tFormat format;
  if (!ImportTrack(input, copy, format)) return false;
  CheckShipTrack();
  Aeromag = 0;
  return true;
}

bool LayerData::ImportMag88t(io::File& input, io::File& copy) {
  Mag88tFormat format;
  if (!ImportTrack(input, copy, format)) return false;
  CheckShipTrack();
  Aeromag = 1;
  return true;
}

void LayerData::CheckShipTrack() {
  if (TrackDataList.count == 0) {
    ui::Ui().BeepMessage("No magnetic data in this track", LoadStringText(kIdsProductName),
                         ui::Icon::None);
    return;
  }
  shiptrack::MarkDataGaps(TrackDataList);
}

std::string LayerData::NgdcCopyPath(const std::string& sourcePath, int filterIndex) {
  static const char* const prefixes[] = {"a77_", "m77t_", "m88t_"};
  if (filterIndex < 1 || filterIndex > 3) return std::string();
  const std::string folder = io::FolderPart(sourcePath);
  std::string name = io::FileNamePart(sourcePath);
  size_t cut = filterIndex == 1 ? 3 : 4;
  if (name.size() >= cut)
    name.replace(name.size() - cut, cut, "txt");
  else
    name += ".txt";  // too short to lose its extension
  return folder + prefixes[filterIndex - 1] + name;
}
