#pragma once
// LayerData: the state of Ondri's project window and the data-layer routines
// that work on it (readers, writers, importers, geometry), without any window.
// The project window class LayerWin of the application derives from it, so
// these routines are LayerWin's members. Messages go through the ui seam with
// the string-table texts; which positions are degrees and which map units,
// LonLatPoint says (ondri/data/Records.h).
#include <array>
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "containers/XTree.h"
#include "kinematics/GeoPoint.h"
#include "ondri/data/ConfigKey.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/Records.h"

namespace io {
class File;
}
class BitmapFile;
struct UnreadLines;

// One project pen: width in pixels and a colour value 0x00BBGGRR.
struct PenRecord {
  int32_t width = 2;
  int32_t color = 0;
};

// The nine process-wide project pens in the order Flow Line, Ship-Track Line,
// Model Anomalies, Measured Anomalies, Full Spreading Rate Plot, Time-Distance
// Plot, its conjugate curve, Kp Index Plot, Bathymetric Plot; all solid. Made
// from a project's PenSizes and PenColors by LayerData::CreatePens; windows
// draw with them through SolidPen (platform/windows/PainterDrawContext.h).
extern PenRecord ProjectPens[9];

class LayerData {
 public:
  // New project (isNew) or the project file at `path`.
  LayerData(const std::string& path, bool isNew);
  // Clears the eight process-wide data lists (ClearProjectLists).
  virtual ~LayerData();
  LayerData(const LayerData&) = delete;
  LayerData& operator=(const LayerData&) = delete;

  // ---- state (fields of the project window that the data layer uses) ----
  std::string ProjectPath;          // project file
  std::string ProjectFolder;        // ends with a separator
  std::string BackgroundImagePath;
  std::string TimeScalePath;
  std::string RefFieldPath;         // geomagnetic-parameters file
  int32_t Version = 3;
  int32_t Data_Sorting = 0;         // 1 by longitude, 2 by latitude, 0 not projected
  double ProjectionDistance = 0;    // degrees
  int32_t OriginIndex = -1;         // flow-line node index, -1 = none
  int32_t SelectedIndex = -1;
  int32_t BackgroundColor = 0xC8C8C8;
  alignas(8) LonLatPoint Spr1{0, 0};           // ends of the projection line (map units)
  alignas(8) LonLatPoint Spr2{0, 0};
  uint8_t ShowBackground = 1;
  uint8_t ShowShipTrackPoints = 0;
  uint8_t ShowProjectedPoints = 0;
  uint8_t Aeromag = 0;
  int32_t PenSizes[9] = {2, 2, 2, 2, 2, 2, 2, 2, 2};
  int32_t PenColors[9] = {0xFFFFFF, 0xF8, 0xFF, 0, 0x800000, 0xF8, 0xF80000, 0, 0};
  uint8_t Modified = 0;
  uint8_t IsNew = 0;
  uint8_t LoadFailed = 0;
  // The map frame, set from the background image's header. Map units, the
  // frame of the project window's points, are pixels of the background image
  // at zoom 1: x = (longitude - XllCorner) * XScale east from the image's left
  // edge, y = latitude * YScale - YOffset north from its bottom edge.
  double XllCorner = 0;  // degrees, longitude of the frame's left edge
  double XScale = 1;     // pixels per degree
  double YScale = 1;
  double YOffset = 0;    // pixels: the lower edge's latitude times YScale
  double CellSize = 1;   // degrees
  BitmapFile* Background = nullptr;

  // Sets the new-project defaults of the fields above and of GlobalParameters.
  void SetNewProjectDefaults();

  // ---- key files and headers ----
  // Ondri's key type; a key list is an owning List<ConfigKey> that the caller clears.
  using ConfigKey = ondri::ConfigKey;

  // Shows the string-table text `id`, its "%s" replaced by `arg`, in a box
  // with the caption "Ondri", one OK button and no icon; a fault of a file's
  // field (kinematics/NumberFields.h) on a line of its own below it.
  void ShowStringMessage(int id, const std::string& arg, const std::string& fault = std::string());
  // Shows `text` (UTF-8) in the same box.
  void ShowMessageText(const std::string& text);
  // Reads ProjectPath as key lines (value = rest of the line) up to the first
  // empty line or the end. False after "Error: Unable to read file %s"; keys
  // read before a failure stay in the list.
  bool ReadKeyValueFile(List<ConfigKey>& keys);
  // Turns `path` (a grid or image) in place into its header's path (the
  // file-name part's last extension replaced by ".hdr", or ".hdr" appended)
  // and reads its key lines (value = first word). False after
  // "Error: Header file %s cannot be found" or "Error: Unable to read file %s".
  bool ReadHdrFile(std::string& path, List<ConfigKey>& keys);
  // The value of the first key equal to `key` (case-sensitive), or null. Moves
  // the list's cursor; the text lives until the list is cleared.
  const char* FindConfigValue(const char* key, List<ConfigKey>& keys);
  // The georeferencing of a float grid or a picture, from its header.
  struct RasterHeader {
    double xllcorner = 0;  // degrees, west edge, within +-360
    double yllcorner = 0;  // degrees, south edge, within +-90
    int32_t ncols = 0;     // > 0
    int32_t nrows = 0;     // > 0
    double cellsize = 0;   // degrees, > 0
    double nodata = 0;     // NODATA_value
  };
  enum class HeaderRead {
    kRead,
    kUnreadable,  // ReadHdrFile failed and has shown its message
    kBad,         // a key missing, a value no number in its range (with its fault), or no extent (with its key)
  };
  // Reads the header beside the grid or picture at `path` and takes xllcorner,
  // yllcorner, ncols, nrows, cellsize and, when `withNoData`, NODATA_value.
  // Shows nothing but ReadHdrFile's messages: each caller has its own for a
  // bad header, with *fault below it.
  HeaderRead ReadRasterHeader(const std::string& path, bool withNoData, RasterHeader& header, std::string* fault);

  // ---- project file and companions ----
  // Reads ProjectPath with its companions ("fl", "an", "pr", "md"), the time
  // scale and the reference-field file into the fields, GlobalParameters and
  // the lists (positions in degrees), which it empties first. Any failure
  // shows its message and sets LoadFailed; a value or field that is no number
  // (kinematics/NumberFields.h) is such a failure, its fault below the message.
  void ReadProject();
  // Writes the project file (always Version 3), the reference-field file and
  // the companions as one save: each beside its place first, then all put in
  // place, the project file last (io::PendingFileSet). A companion whose list
  // is empty is removed with the save, except "md" while a time scale is set.
  // True and Modified cleared when the save was done. Otherwise no file has
  // changed, Modified stays set, and one message (kIdsCannotSaveFile with the
  // project file) names below it each file that failed and why.
  bool WriteProject();
  // The companion readers. A field that is no number in its range (a
  // longitude within +-360, a latitude within +-90) fails like a malformed
  // line, with its fault in *fault. Their data end at an empty line: the
  // lines of text after it go into *unread (when given), as the time-scale
  // and geomagnetic readers below give them too.
  // "fl": lines of longitude, latitude (degrees) into FlowLineList.
  bool ReadFlowLineFile(io::File& file, std::string* fault = nullptr, UnreadLines* unread = nullptr);
  // "an"/"pr": eleven numbers a line (six reals, then Kp, year, month, day
  // and hour as whole numbers) into `data` (gap flags 0) and the positions
  // into `points`; a short line clears both and fails.
  bool ReadDataFile(io::File& file, List<ShipTrackDatum>& data, List<LonLatPoint>& points,
                    std::string* fault = nullptr, UnreadLines* unread = nullptr);
  // Reference field: longitude, latitude, D, I a line into RefFieldList
  // (cleared first); numbers a line lacks read as 0.
  bool ReadGeomagParamsFile(io::File& file, std::string* fault = nullptr, UnreadLines* unread = nullptr);
  // Writers; false when a write failed. The flow line is converted from map
  // units to degrees as it is written.
  bool WriteFlowLineFile(io::File& file);
  bool WriteDataFile(io::File& file, List<ShipTrackDatum>& data);
  bool WriteGeomagParamsFile(io::File& file);
  // The part of `path` after its last separator ("\\" or "/"); the whole
  // path when it has none.
  static std::string FileNameOfPath(const std::string& path);
  // The companions' folder (ProjectFolder, ProjectFolderPath when relative)
  // + prefix ("fl", "an", "pr", "md") + the project file's name.
  std::string CompanionPath(const char* prefix) const;
  // Where the project's relative names are found (ProjectNameFolders): the
  // start folder, the project file's folder and, for a relative
  // ProjectFolder that ends it, the folder before. Called as the project is
  // read and where ProjectPath or ProjectFolder change.
  void SetProjectNameFolders();
  // The names the project file holds of the files it names: background
  // image, time scale, basement grid, reference field and rotation model
  // (the grid's and the rotation model's are process-wide).
  std::array<std::string*, 5> FileNames();
  // Before the project file moves to `path` with the companions' folder
  // `folder` (Save as): each name found now becomes one found from there
  // wherever the program starts (NameFoundFrom). A name found nowhere stays
  // as typed. A reference field to be saved is the caller's: it moves with
  // the project (RefFieldSavedAs, PlaceRefField).
  void NamesFoundFrom(const std::string& path, const std::string& folder);
  // The whole path the reference field is written to with the project: the
  // file PlaceRefField gave for RefFieldPath, or where RefFieldPath is found,
  // or, found nowhere, RefFieldPath taken where the project's relative names
  // are taken (ProjectOutputPath).
  std::string RefFieldFilePath() const;
  // RefFieldPath := `name`, which stands for the file `file` (a whole path):
  // as it was read, or where an import's output goes.
  void PlaceRefField(const std::string& name, const std::string& file);
  // Where Save as to `path` writes the reference field: onto the project's
  // own name where it is now; else beside the new project file under its
  // file name, so that the project it was saved from keeps its own.
  std::string RefFieldSavedAs(const std::string& path) const;
  // Re-creates ProjectPens from PenSizes and PenColors.
  void CreatePens();

  // ---- time scale and spreading model ----
  // Time-scale lines "young old name" separated by blanks only (a TAB is no
  // separator); names cut to 11 characters, polarity from the last one
  // (n/N normal, r/R reversed); neighbours must alternate. Appends to
  // TimeScaleList; false with the list cleared on a malformed line, an age
  // that is no finite number (its fault in *fault) or a read error. An empty
  // first line gives an empty scale and true.
  bool ReadTimeScale(io::File& file, std::string* fault = nullptr, UnreadLines* unread = nullptr);
  // One ChronParams per chron of TimeScaleList from GlobalParameters: the
  // first chron takes Axial_Magnetization, the others Magnetization.
  // The modelling window's Reset Current Model builds its own copy the same way.
  static void BuildDefaultVelocityModel(List<ChronParams>& model = VelocityModelList);
  // "md" lines "name rate asymmetry magnetization flag jumps obliquity"
  // (obliquity absent and 90 before Version 2) appended to VelocityModelList.
  // A malformed line, or a field that is no number (its fault in *fault),
  // clears the list and fails; after a read error the records read stay.
  bool ReadVelocityModelFile(io::File& file, std::string* fault = nullptr, UnreadLines* unread = nullptr);
  bool WriteVelocityModelFile(io::File& file);

  // ---- geomagnetic files ----
  // Readers of external geomagnetic text files. Each appends its records to
  // `out` and returns true when the data ended normally (an empty line or the
  // end of the file); false on a malformed line, a field that is no number in
  // its range (the fault in *fault: every number read is one finite decimal
  // number, a latitude within +-90, a longitude within +-360) or a read error,
  // with `out` cleared (a failure among the skipped header lines leaves `out`
  // as it was). The lines of text after the empty line that ended the data
  // go into *unread (when given). Fields are separated by blanks only: a TAB
  // belongs to its field. None of them shows a message; the import commands do.

  // Kp index file: 8 header lines, then "year month day hhmmss x Kp" lines.
  bool ReadKpFile(io::File& file, List<KpRecord>& out, std::string* fault = nullptr, UnreadLines* unread = nullptr);
  // Field calculator output: fields 4 latitude, 5 longitude, 14 total field F
  // (1-based runs of non-blanks counted from the line start; a line that
  // begins with a blank has an empty first field).
  bool ReadIgrfTotalField(io::File& file, List<IgrfFieldPoint>& out, std::string* fault = nullptr,
                          UnreadLines* unread = nullptr);
  // Field calculator output with one title line: fields 4 latitude,
  // 5 longitude, 6/7 declination degrees/minutes, 8/9 inclination
  // degrees/minutes; angle = deg + min/60 for deg >= 0 (-0 included), else
  // deg - min/60. Shows the wait cursor while it reads.
  bool ReadIgrfDeclInc(io::File& file, List<ReferenceFieldPoint>& out, std::string* fault = nullptr,
                       UnreadLines* unread = nullptr);
  // Lines of a distance (km) and an anomaly (nT) separated by blanks, TABs or
  // commas; a missing anomaly reads as 0.
  bool ReadDistanceAnomaly(io::File& file, List<DistanceAnomalyPair>& out, std::string* fault = nullptr,
                           UnreadLines* unread = nullptr);

  // ---- trackline and ASCII imports ----
  // NGDC trackline imports (MGD77, MGD77T, MAG88T; record layouts in
  // TracklineRecords.h). Every accepted line is written to `copy` as a TAB-
  // separated line with CR LF; every record with a residual anomaly appends a
  // ShipTrackDatum (distance cumulative great-circle km from the first datum,
  // Kp 90) to TrackDataList and its position in degrees to TrackPointList,
  // which the caller has cleared. Then missing depths are filled (MGD77 and
  // MGD77T), CheckShipTrack runs and Aeromag is set (true only for MAG88T).
  // Reading ends at the first empty line or the end of the file: true, with
  // the lines of text after that empty line, which were not read, counted in
  // *unread (when given). False at once on a read or write failure, on a
  // line too long (kinematics/TextLines.h) or on a column or field that is
  // no number in its range (TracklineRecords.h); its fault, with the line, in
  // *fault; what was appended stays for the caller to clear, and Aeromag
  // keeps its value. Neither file is closed.
  bool ImportMgd77(io::File& input, io::File& copy, std::string* fault = nullptr, UnreadLines* unread = nullptr);
  bool ImportMgd77t(io::File& input, io::File& copy, std::string* fault = nullptr, UnreadLines* unread = nullptr);
  bool ImportMag88t(io::File& input, io::File& copy, std::string* fault = nullptr, UnreadLines* unread = nullptr);
  // Copies the field at `pos` (up to the next TAB or the end of the line) into
  // dest of `room` bytes and returns where the next field begins: behind the
  // TAB, or the terminating NUL itself at the end of the line. Null when the
  // field has `room` characters or more.
  static const char* NextTabField(const char* pos, char* dest, size_t room);
  // With no data: beep and "No magnetic data in this track". Otherwise sets
  // the gap flag of every datum but the last whose step to the next exceeds
  // 10 x (distance of the last datum) / (number of data); set flags stay set.
  void CheckShipTrack();
  // After an import whose data ended at an empty line with lines of text
  // after it (unread.count > 0): beep and say which line and how many lines
  // were not read, as CheckShipTrack warns; nothing otherwise.
  static void ShowUnreadLines(const UnreadLines& unread);
  // Path of the converted copy of an NGDC file chosen with filter index 1
  // (MGD77), 2 (MGD77T) or 3 (MAG88T): in the same folder, the prefix "a77_",
  // "m77t_" or "m88t_", and the name's last 3 (MGD77) or 4 characters replaced
  // by "txt" (track.a77 -> a77_track.txt); a name too short for that keeps its
  // whole name and gets ".txt".
  static std::string NgdcCopyPath(const std::string& sourcePath, int filterIndex);

  // ASCII imports. Lines of numbers separated by blanks, TABs or commas
  // (leading blanks and TABs skipped; text after the last number needed
  // ignored) up to the first empty line or the end of the file: true, with
  // the lines of text after that empty line counted in *unread (when given).
  // False on a read failure, a line too long, or a field that is no number
  // in its range (a longitude within +-360, a latitude within +-90; a missing
  // anomaly reads 0, a missing position is a fault) with the fault in *fault;
  // what was appended stays for the caller to clear.
  // XYZ: longitude, latitude, anomaly per line into TrackDataList (depth
  // 999999, total field 0, Kp 90, no date, cumulative km) and TrackPointList
  // (degrees); then CheckShipTrack.
  bool ReadXyzTrack(io::File& input, std::string* fault = nullptr, UnreadLines* unread = nullptr);
  // The same, and every position also into FlowLineList (degrees).
  bool ReadProjectedXyz(io::File& input, std::string* fault = nullptr, UnreadLines* unread = nullptr);
  // XY: longitude, latitude per line into FlowLineList (degrees); no check.
  bool ReadXyFlowLine(io::File& input, std::string* fault = nullptr, UnreadLines* unread = nullptr);
  // Rebuilds ProjDataList and ProjPointList from TrackDataList (degrees):
  // copies with gap 0 and cumulative km along the copies; points converted to
  // map units and ShowProjectedPoints set. Fewer than 2 data leave both empty.
  void CopyTrackToProjected();

  // ---- projection onto the flow line ----
  // Foot of the perpendicular from `p` (degrees; a longitude above 180 is
  // taken minus 360) onto the great-circle arc between the flow-line nodes
  // `a` and `b` (map units; copies are converted). True and `foot` written in
  // degrees, longitude in (-180, 180], when the foot lies on the arc and at
  // most `maxAngle` degrees from `p` (FootOnArc, with no slack past the
  // nodes); false, `foot` untouched, otherwise: a null pointer, coincident or
  // antipodal nodes, `p` at the pole of the arc.
  bool ProjectOntoSegment(const LonLatPoint* a, const LonLatPoint* b, const LonLatPoint* p,
                          LonLatPoint* foot, double maxAngle);
  // Foot of one datum at `p` (degrees) on the flow line (FlowLineList, map
  // units), within ProjectionDistance: on the segment from the node nearest to
  // `p` (the first of equals, by GreatCircleKm) to the next node, else to the
  // previous one (OnSegmentBesideNearestVertex). True and `foot` in degrees;
  // false, `foot` untouched, when neither holds.
  bool ProjectOntoFlowLine(const LonLatPoint& p, LonLatPoint* foot);
  // Longitude order with wrap used to sort projected data: for b < 180, true
  // when a < b or a > b + 180; for b >= 180, true when b - 180 < a < b.
  // Equal longitudes give false.
  static bool IsEastOf(double a, double b);
  // Merges runs of ProjDataList (distances in km) lying less than `distance`
  // beyond the first datum of their bin into that datum, removing them and
  // their points from ProjPointList. The bin's datum takes the anomaly
  // weighted by 1/Kp (Kp 0 weighs 1e6), the harmonic mean of Kp rounded, the
  // mean of the depths that are not missing and the plain mean total field;
  // it keeps its distance, position and date, and carries a gap flag of any
  // datum merged into it.
  void DecimateProjectedData(double distance);

  // ---- background image ----
  // Georeferences the picture at BackgroundImagePath from its header (keys
  // xllcorner, yllcorner, ncols, nrows, cellsize), sets the map frame and
  // CellSize, then creates the picture. True on failure: the header reader
  // has shown its message; a missing key fails without one, ncols, nrows or
  // cellsize of 0 or less with "Error: Bad header file" and the key below
  // it; the frame stays as it was.
  bool LoadBackgroundImage();
  // Creates Background from BackgroundImagePath. True on failure, after
  // "Insufficient Memory", with Background null and ShowBackground 0.
  bool CreateBackgroundBitmap();
  // The two answers of LoadBackgroundImage and CreateBackgroundBitmap.
  static constexpr bool kBackgroundFailed = true;
  static constexpr bool kBackgroundReady = false;

  // ---- map geometry ----
  // "Screen" in the names of the two conversions is map units (the map frame
  // above), never the pixels of the zoomed view.

  // Map units to degrees in place; a longitude above 180 loses 360.
  void ScreenToGeo(LonLatPoint* p) const;
  void ScreenToGeoList(List<LonLatPoint>& points) const;
  // Degrees to map units in place; longitudes are taken as they are (no wrap).
  void GeoToScreen(LonLatPoint* p) const;
  void GeoToScreenList(List<LonLatPoint>& points) const;
  // Great-circle distance of two points in degrees, in km on the sphere of
  // radius 6371.204 km (one degree = 111.1985 km); antipodes give exactly 180 degrees.
  static double GreatCircleKm(const LonLatPoint* a, const LonLatPoint* b);
  // The same between unit vectors (GeoPoint's), for a caller that keeps them.
  static double GreatCircleKm(const Vec3& a, const Vec3& b);
  // The same distance in degrees of arc (AngularDistance, by which the
  // projection onto the flow line measures).
  static double GreatCircleDeg(const LonLatPoint* a, const LonLatPoint* b);
  // Pole of the great circle through a and b (GreatCirclePole): the normalised
  // b x a, so the pole of (0, 0) then (90, 0) is the south pole; longitude in
  // [0, 360). False, pole untouched, when the points are equal or exactly antipodal.
  static bool PoleOfTwoPoints(const LonLatPoint* a, const LonLatPoint* b, LonLatPoint* pole);
  // Straight distance in map units.
  static double PlaneDistance(const LonLatPoint* a, const LonLatPoint* b);
  // Rotates p (degrees) in place about the pole by `angle` degrees, counter-
  // clockwise seen from above the pole; longitude in (-180, 180]. An angle of
  // exactly 0 leaves p untouched.
  static void RotatePointAboutPole(LonLatPoint* p, double poleLat, double poleLon, double angle);

 private:
  // The name PlaceRefField was given and the file it stands for.
  std::string refFieldName_;
  std::string refFieldFile_;
};
