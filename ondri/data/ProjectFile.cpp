// LayerData: the project key file and its companions. The key file holds one
// "key = value" line per value; the companions are named by a two-letter
// prefix before the project file's name in the project folder: "fl" flow line,
// "an" ship-track data, "pr" projected data, "md" spreading model. Positions
// are degrees in every file; the flow line is in map units while the window
// is open and is converted as it is written. The projection distance is held
// in degrees and stored in km.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "kinematics/Constants.h"
#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "ondri/data/ConfigKey.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/ProjectNames.h"
#include "ondri/data/ShipTrackBuild.h"
#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/ui/Interaction.h"

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The run of characters at p up to the first one for which `ends` holds (or
// the end of the line); p moves behind it.
template <class Ends>
std::string_view TakeRun(const char*& p, Ends ends) {
  const char* start = p;
  while (*p && !ends(*p)) ++p;
  return std::string_view(start, static_cast<size_t>(p - start));
}

// Why the file at `path` cannot be opened for reading, as the system says it:
// "No such file or directory", "Permission denied".
std::string OpenReason(const std::string& path) {
  const std::string native = io::NativePath(path);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(native, error);
  if (error) return error.message();
  if (std::filesystem::is_directory(status)) return io::SystemReason(EISDIR);
  errno = 0;
  std::FILE* file = std::fopen(native.c_str(), "rb");
  const int reason = errno;
  if (file) std::fclose(file);
  return io::SystemReason(reason);
}

// A companion that the project was saved with, and that cannot be opened.
std::string NotThereText(int role, const std::string& path) {
  return io::Format(LoadStringText(kIdsCompanionNotThere), LoadStringText(role), path.c_str(),
                    OpenReason(path).c_str());
}

}  // namespace

std::string LayerData::FileNameOfPath(const std::string& path) { return io::FileNamePart(path); }

std::string LayerData::CompanionPath(const char* prefix) const {
  return ProjectFolderPath(ProjectFolder, ProjectPath) + prefix + FileNameOfPath(ProjectPath);
}

void LayerData::SetProjectNameFolders() {
  std::vector<std::string> folders{StartupFolder};
  if (!IsNew)
    for (const std::string& folder : ProjectOwnFolders(ProjectPath, ProjectFolder)) folders.push_back(folder);
  ProjectNameFolders = folders;
}

std::array<std::string*, 5> LayerData::FileNames() {
  return {&BackgroundImagePath, &TimeScalePath, &Basement_Grid, &RefFieldPath, &GlobalParameters.RotModel};
}

void LayerData::NamesFoundFrom(const std::string& path, const std::string& folder) {
  for (std::string* name : FileNames()) {
    if (name->empty() || (name == &RefFieldPath && RefFieldList.Count() > 0)) continue;
    std::string file;
    if (!FindProjectFile(*name, &file)) continue;
    *name = NameFoundFrom(*name, file, path, folder);
  }
}

std::string LayerData::RefFieldFilePath() const {
  if (!refFieldFile_.empty() && RefFieldPath == refFieldName_) return refFieldFile_;
  std::string found;
  return FindProjectFile(RefFieldPath, &found) ? WholePath(found) : ProjectOutputPath(RefFieldPath);
}

void LayerData::PlaceRefField(const std::string& name, const std::string& file) {
  RefFieldPath = name;
  refFieldName_ = name;
  refFieldFile_ = file;
}

std::string LayerData::RefFieldSavedAs(const std::string& path) const {
  const std::string file = RefFieldFilePath();
  if (!IsNew && io::SameFile(path, ProjectPath)) return file;
  return io::FolderPart(WholePath(path)) + io::FileNamePart(file);
}

// ---- companion readers ----

bool LayerData::ReadFlowLineFile(io::File& file, std::string* fault, UnreadLines* unread) {
  TextLineReader lines(file);
  if (ReadDataLines(lines, fault, [&](const char* line, int64_t number) {
        const char* p = line;
        std::string_view text[2];
        for (std::string_view& t : text) {
          while (IsBlankOrTab(*p)) ++p;
          t = TakeRun(p, IsBlankOrTab);
        }
        if (text[1].empty()) return false;  // the line ends before a number
        const LineNumbers fields(number, fault);
        double lon, lat;
        return fields.Number(text[0], NumberRange::Longitude, {1}, lon) &&
               fields.Number(text[1], NumberRange::Latitude, {2}, lat) &&
               AppendCopy(FlowLineList, LonLatPoint{lon, lat});
      }) && lines.CountUnread(unread))
    return true;
  FlowLineList.Clear();
  return false;
}

bool LayerData::ReadDataFile(io::File& file, List<ShipTrackDatum>& data, List<LonLatPoint>& points,
                             std::string* fault, UnreadLines* unread) {
  // Distance, longitude, latitude, depth, anomaly and total field as reals,
  // then Kp, year, month, day and hour as whole numbers.
  constexpr NumberRange ranges[6] = {NumberRange::Any, NumberRange::Longitude, NumberRange::Latitude,
                                     NumberRange::Any, NumberRange::Any, NumberRange::Any};
  TextLineReader lines(file);
  if (ReadDataLines(lines, fault, [&](const char* line, int64_t number) {
        const char* p = line;
        while (IsBlankOrTab(*p)) ++p;
        std::string_view field[11];
        for (int k = 0; k < 11; ++k) {
          if (*p == 0) return false;  // the line ends before the field
          // A comma ends every number but the first.
          field[k] = TakeRun(p, [k](char c) { return IsBlankOrTab(c) || (k > 0 && c == ','); });
          while (IsSeparator(*p)) ++p;
        }
        const LineNumbers fields(number, fault);
        double reals[6];
        int32_t wholes[5];
        for (int k = 0; k < 6; ++k)
          if (!fields.Number(field[k], ranges[k], {k + 1}, reals[k])) return false;
        for (int k = 0; k < 5; ++k)
          if (!fields.Integer(field[6 + k], {7 + k}, wholes[k])) return false;
        ShipTrackDatum d{};
        d.distance = reals[0];
        d.longitude = reals[1];
        d.latitude = reals[2];
        d.depth = reals[3];
        // The file holds the anomaly before the total field.
        d.anomaly = reals[4];
        d.totalField = reals[5];
        d.kp = wholes[0];
        d.year = wholes[1];
        d.month = wholes[2];
        d.day = wholes[3];
        d.hour = wholes[4];
        d.gap = 0;
        return AppendCopy(data, d) && AppendCopy(points, LonLatPoint{d.longitude, d.latitude});
      }) && lines.CountUnread(unread))
    return true;
  data.Clear();
  points.Clear();
  return false;
}

bool LayerData::ReadGeomagParamsFile(io::File& file, std::string* fault, UnreadLines* unread) {
  constexpr NumberRange ranges[4] = {NumberRange::Longitude, NumberRange::Latitude, NumberRange::Any,
                                     NumberRange::Any};
  RefFieldList.Clear();
  TextLineReader lines(file);
  if (ReadDataLines(lines, fault, [&](const char* line, int64_t number) {
        const LineNumbers fields(number, fault);
        double v[4] = {0, 0, 0, 0};
        const char* p = line;
        while (IsSeparator(*p)) ++p;
        for (int k = 0; k < 4 && *p; ++k) {  // numbers the line lacks stay 0
          if (!fields.Number(TakeRun(p, IsSeparator), ranges[k], {k + 1}, v[k])) return false;
          while (IsSeparator(*p)) ++p;
        }
        return AppendCopy(RefFieldList, ReferenceFieldPoint{v[0], v[1], v[2], v[3]});
      }) && lines.CountUnread(unread))
    return true;
  RefFieldList.Clear();
  return false;
}

// ---- companion writers ----

bool LayerData::WriteFlowLineFile(io::File& file) {
  const char* format = LoadStringText(kIdsTwoNumbersLine);
  for (LonLatPoint* n = FlowLineList.First(); FlowLineList.status == 0 && n; n = FlowLineList.Next()) {
    LonLatPoint deg = *n;
    ScreenToGeo(&deg);
    if (!file.Write(io::Format(format, double(deg.x), double(deg.y)) + "\r\n")) return false;
  }
  return true;
}

bool LayerData::WriteDataFile(io::File& file, List<ShipTrackDatum>& data) {
  const char* format = LoadStringText(kIdsTrackDataLine);
  for (ShipTrackDatum* d = data.First(); data.status == 0 && d; d = data.Next()) {
    std::string line = io::Format(
        format, double(d->distance), double(d->longitude), double(d->latitude), double(d->depth),
        double(d->anomaly), double(d->totalField), int(d->kp), int(d->year), int(d->month),
        int(d->day), int(d->hour));
    if (!file.Write(line + "\r\n")) return false;
  }
  return true;
}

bool LayerData::WriteGeomagParamsFile(io::File& file) {
  const char* format = LoadStringText(kIdsGeomagParamsLine);
  for (ReferenceFieldPoint* r = RefFieldList.First(); RefFieldList.status == 0 && r;
       r = RefFieldList.Next()) {
    std::string line = io::Format(format, double(r->longitude), double(r->latitude),
                                          double(r->declination), double(r->inclination));
    if (!file.Write(line + "\r\n")) return false;
  }
  return true;
}

// ---- the project ----

namespace {

// Key look-ups of the project reader: each stores its value at once; a
// required key that is absent, or a number that is no finite number,
// answers false (a value's fault, with the key and its line, in Fault()).
class ProjectKeys {
 public:
  ProjectKeys(LayerData& w, List<ondri::ConfigKey>& keys) : w_(w), keys_(keys) {}
  const char* Find(const char* key) { return w_.FindConfigValue(key, keys_); }
  const std::string& Fault() const { return fault_; }
  bool Real(const char* key, double& out) {
    const char* v = Find(key);
    return v && ondri::KeyReal(keys_, key, v, NumberRange::Any, out, &fault_);
  }
  // An optional key: `out` takes `absent` when the key is absent; false only
  // for a value that is no number.
  bool Real(const char* key, double& out, double absent) {
    if (!Find(key)) {
      out = absent;
      return true;
    }
    return Real(key, out);
  }
  bool Int(const char* key, int32_t& out) {
    const char* v = Find(key);
    return v && ondri::KeyWhole(keys_, key, v, out, &fault_);
  }
  // An optional key: `out` stays as it is when the key is absent.
  bool OptionalInt(const char* key, int32_t& out) { return !Find(key) || Int(key, out); }
  bool Text(const char* key, std::string& out) {
    const char* v = Find(key);
    if (v) out = v;
    return v != nullptr;
  }
  // A chron name must fit the 11 characters of the records.
  bool Chron(const char* key, std::string& out) {
    const char* v = Find(key);
    if (!v || std::strlen(v) > kChronNameMax) return false;
    out = v;
    return true;
  }
  bool Flag(const char* key, uint8_t& out) {
    const char* v = Find(key);
    if (v) out = std::strcmp(v, "true") == 0 ? 1 : 0;
    return v != nullptr;
  }

 private:
  LayerData& w_;
  List<ondri::ConfigKey>& keys_;
  std::string fault_;
};

}  // namespace

void LayerData::ReadProject() {
  // Every list starts empty: one whose file is absent or not read stays so,
  // rather than showing what an earlier project left in it.
  ClearProjectLists();
  // A save of this project that a crash or a power cut cut off is finished,
  // or undone, before anything is read: the files are then one save's.
  std::string interrupted;
  if (io::FinishInterruptedSave(ProjectPath, &interrupted) != io::InterruptedSave::None)
    ShowMessageText(interrupted);
  List<ConfigKey> keys;
  if (!ReadKeyValueFile(keys)) {
    keys.Clear();
    LoadFailed = 1;
    return;
  }
  // A file's fault (a field that is no number) goes below the message.
  std::string fault;
  auto fail = [&](int id, const std::string& arg) {
    ShowStringMessage(id, arg, fault);
    keys.Clear();
    LoadFailed = 1;
  };
  ProjectKeys k(*this, keys);
  auto corrupted = [&]() {
    fault = k.Fault();
    fail(kIdsProjectCorrupted, std::string());
  };
  // The lines of text after the empty line that ended a file's data, told
  // once the project is read: a hand edit that left an empty line would
  // otherwise lose what follows it without a word, for good at the next save.
  UnreadLines unread;
  std::string unreadNotes;
  auto noteUnread = [&](const std::string& path) {
    if (unread.count > 0)
      unreadNotes += (unreadNotes.empty() ? "" : "\n") +
                     io::Format(LoadStringText(kIdsFileLinesNotRead), path.c_str(),
                                static_cast<long long>(unread.emptyLine), static_cast<long long>(unread.count));
    unread = UnreadLines();
  };

  GlobalParams& g = GlobalParameters;
  if (!k.Find("Version"))
    Version = 1;
  else if (!k.Int("Version", Version))
    return corrupted();
  if (!k.Real("Velocity", g.Velocity) || !k.Real("Magnetization", g.Magnetization) ||
      !k.Real("Axial_Magnetization", g.Axial_Magnetization, 15))
    return corrupted();
  if (!k.Real("Thickness", g.Thickness) || !k.Real("Dip", g.Dip) || !k.Real("Altitude", g.Altitude) ||
      !k.Real("Cutoff", g.Cutoff) || !k.Real("D", g.D) || !k.Real("I", g.I) ||
      !k.Real("Mod_Res", g.Mod_Res))
    return corrupted();
  if (!k.Real("Obliquity", g.Obliquity, 90) || !k.Real("Asymmetry", g.Asymmetry, 0)) return corrupted();
  if (!k.Text("RotModel", g.RotModel)) return corrupted();
  int32_t pos = 0, neg = 0;
  if (!k.Int("PosOffsetPlateId", pos)) return corrupted();
  g.PosOffsetPlateId = pos;
  if (!k.Int("NegOffsetPlateId", neg)) return corrupted();
  g.NegOffsetPlateId = neg;
  if (!k.Chron("Last_Chron", g.Last_Chron)) return corrupted();
  if (Version <= 2) {
    // Older projects held one first chron for both sides.
    std::string first;
    if (k.Find("First_Chron") && !k.Chron("First_Chron", first)) return corrupted();
    g.First_ChronL = first;
    g.First_ChronR = first;
  } else {
    g.First_ChronL.clear();
    g.First_ChronR.clear();
    if (k.Find("First_ChronL") && !k.Chron("First_ChronL", g.First_ChronL)) return corrupted();
    if (k.Find("First_ChronR") && !k.Chron("First_ChronR", g.First_ChronR)) return corrupted();
  }
  if (!k.Text("Background_Image", BackgroundImagePath) || !k.Text("Project_Folder", ProjectFolder) ||
      !k.Text("Basement_Grid", Basement_Grid) || !k.Text("Time_Scale", TimeScalePath))
    return corrupted();

  // Names read from here on are found against the start folder, then the
  // project file's folder; one found nowhere says where it was looked for.
  SetProjectNameFolders();

  // The companions belong to the project file's folder: a project copied or
  // moved with its files reads them there, whatever folder an older save
  // named, and writes them there. Where only that other folder holds them,
  // they are read from it, and the user is told.
  const std::string projectName = FileNameOfPath(ProjectPath);
  std::string companions = ProjectFolderPath(ProjectFolder, ProjectPath);
  std::string readElsewhere;
  {
    const std::string own = io::FolderPart(ProjectPath);
    std::error_code error;
    auto folderOf = [](const std::string& folder) { return io::NativePath(folder.empty() ? "." : folder); };
    if (!std::filesystem::equivalent(folderOf(companions), folderOf(own), error)) {
      auto holdsCompanions = [&](const std::string& folder) {
        for (const char* prefix : {"fl", "an", "pr", "md"})
          if (io::FileExists(folder + prefix + projectName)) return true;
        return false;
      };
      if (holdsCompanions(own) || !holdsCompanions(companions))
        companions = own;
      else
        readElsewhere = WholePath(companions.empty() ? "." : companions);
      ProjectFolder = kOwnFolderName;
    } else if (IsAbsoluteName(ProjectFolder)) {
      ProjectFolder = kOwnFolderName;
    }
  }
  auto companionPath = [&](const char* prefix) { return companions + prefix + projectName; };
  std::vector<std::string> tried;
  auto find = [&](const std::string& name, std::string* found) {
    if (FindProjectFile(name, found, &tried)) return true;
    fault = LookedForText(name, tried);
    return false;
  };
  std::string found;

  if (!TimeScalePath.empty()) {
    TimeScaleList.Clear();
    VelocityModelList.Clear();
    io::File ts;
    if (!find(TimeScalePath, &found) || !ts.OpenRead(found)) return fail(kIdsCannotReadFile, TimeScalePath);
    if (!ReadTimeScale(ts, &fault, &unread)) return fail(kIdsBadTimeScale, std::string());
    ts.Close();
    noteUnread(TimeScalePath);
    // The spreading model belongs to the time scale: it must be there.
    std::string md = companionPath("md");
    io::File mf;
    fault.clear();
    if (!mf.OpenRead(md)) {
      fault = NotThereText(kIdsRoleSpreadingModel, md);
      return fail(kIdsCannotReadFile, md);
    }
    if (!ReadVelocityModelFile(mf, &fault, &unread)) return fail(kIdsCannotReadFile, md);
    noteUnread(md);
  }

  PlaceRefField(std::string(), std::string());
  if (const char* gp = k.Find("Geomag_Params")) {
    RefFieldPath = gp;
    io::File rf;
    if (!find(RefFieldPath, &found) || !rf.OpenRead(found)) return fail(kIdsCannotReadFile, RefFieldPath);
    PlaceRefField(gp, WholePath(found));
    if (!ReadGeomagParamsFile(rf, &fault, &unread)) return fail(kIdsBadImport, std::string());
    noteUnread(RefFieldPath);
  }

  double spr[4] = {0, 0, 0, 0};
  if (!k.Int("Origin", OriginIndex) || !k.Int("Selected", SelectedIndex) ||
      !k.Int("Background_Color", BackgroundColor) || !k.Real("Spr1_X", spr[0]) ||
      !k.Real("Spr1_Y", spr[1]) || !k.Real("Spr2_X", spr[2]) || !k.Real("Spr2_Y", spr[3]))
    return corrupted();
  Spr1 = LonLatPoint{spr[0], spr[1]};
  Spr2 = LonLatPoint{spr[2], spr[3]};
  if (!k.OptionalInt("Data_Sorting", Data_Sorting)) return corrupted();
  if (k.Find("Projection_Distance")) {
    double km = 0;
    if (!k.Real("Projection_Distance", km)) return corrupted();
    ProjectionDistance = km / geo::kKmPerDegree;
  }
  if (!k.Flag("BmpOverlaid", ShowBackground) || !k.Flag("ShipTrackPoints", ShowShipTrackPoints) ||
      !k.Flag("ProjectedPoints", ShowProjectedPoints))
    return corrupted();
  if (!k.Flag("Aeromag", Aeromag)) Aeromag = 0;

  for (int i = 0; i < 9; ++i) {
    int32_t v = 0;
    if (!k.Int(io::Format(LoadStringText(kIdsPenSizeKey), i).c_str(), v)) return corrupted();
    PenSizes[i] = v;
  }
  for (int i = 0; i < 9; ++i) {
    int32_t v = 0;
    if (!k.Int(io::Format(LoadStringText(kIdsPenColorKey), i).c_str(), v)) return corrupted();
    PenColors[i] = v;
  }
  CreatePens();
  keys.Clear();

  // A companion is absent where its list was empty at the save, but not where
  // the project's values show it held data: Origin and Selected are nodes of
  // the flow line; a ship track never leaves a project once imported, and its
  // points are shown, or data projected from it, only while it is there. One
  // missing is told, and the project opens without it.
  auto noteNotThere = [&](int role, const std::string& path) {
    unreadNotes += (unreadNotes.empty() ? "" : "\n") +
                   io::Format(LoadStringText(kIdsOpenedWithout), NotThereText(role, path).c_str());
  };
  const bool flowLineSaved = OriginIndex >= 0 || SelectedIndex >= 0;
  const bool trackSaved = ShowShipTrackPoints || io::FileExists(CompanionPath("pr"));

  // A malformed "fl" or "an" is reported and reading goes on with the next one.
  std::string path = companionPath("fl");
  io::File f;
  if (f.OpenRead(path)) {
    FlowLineList.Clear();
    if (!ReadFlowLineFile(f, &fault, &unread)) {
      ShowStringMessage(kIdsCannotReadFile, path, fault);
      LoadFailed = 1;
    }
    f.Close();
    noteUnread(path);
  } else if (flowLineSaved) {
    noteNotThere(kIdsRoleFlowLine, path);
  }
  path = companionPath("an");
  if (f.OpenRead(path)) {
    TrackDataList.Clear();
    TrackPointList.Clear();
    fault.clear();
    // A refused file has had its message; the empty track it leaves is no
    // second fault to tell.
    if (!ReadDataFile(f, TrackDataList, TrackPointList, &fault, &unread)) {
      ShowStringMessage(kIdsCannotReadFile, path, fault);
      LoadFailed = 1;
    } else {
      CheckShipTrack();
    }
    f.Close();
    noteUnread(path);
  } else if (trackSaved) {
    noteNotThere(kIdsRoleTrackData, path);
  }
  // Projected data only mean something beside a flow line or a ship track.
  if (FlowLineList.Count() > 0 || TrackPointList.Count() > 0) {
    path = companionPath("pr");
    if (f.OpenRead(path)) {
      ProjectedDataChanged();
      ProjDataList.Clear();
      ProjPointList.Clear();
      fault.clear();
      if (!ReadDataFile(f, ProjDataList, ProjPointList, &fault, &unread)) {
        ShowStringMessage(kIdsCannotReadFile, path, fault);
        LoadFailed = 1;
      } else {
        shiptrack::MarkDataGaps(ProjDataList);
      }
      f.Close();
      noteUnread(path);
    }
  }
  if (!readElsewhere.empty())
    unreadNotes = io::Format(LoadStringText(kIdsCompanionsReadElsewhere), readElsewhere.c_str()) +
                  (unreadNotes.empty() ? "" : "\n") + unreadNotes;
  if (!LoadFailed && !unreadNotes.empty())
    ui::Ui().BeepMessage(unreadNotes, LoadStringText(kIdsProductName), ui::Icon::None);
}

bool LayerData::WriteProject() {
  Version = 3;
  const GlobalParams& g = GlobalParameters;

  const char* realFormat = LoadStringText(kIdsKeyReal);
  const char* intFormat = LoadStringText(kIdsKeyInt);
  const char* textFormat = LoadStringText(kIdsKeyText);
  std::string text;
  auto real = [&](const char* key, double v) { text += io::Format(realFormat, key, v) + "\r\n"; };
  auto integer = [&](const char* key, int v) { text += io::Format(intFormat, key, v) + "\r\n"; };
  auto str = [&](const char* key, const std::string& v) {
    text += io::Format(textFormat, key, v.c_str()) + "\r\n";
  };
  auto flag = [&](const char* key, uint8_t v) { str(key, v ? "true" : "false"); };

  real("Velocity", g.Velocity);
  real("Magnetization", g.Magnetization);
  real("Axial_Magnetization", g.Axial_Magnetization);
  real("Thickness", g.Thickness);
  real("Dip", g.Dip);
  real("Altitude", g.Altitude);
  real("Cutoff", g.Cutoff);
  real("D", g.D);
  real("I", g.I);
  real("Mod_Res", g.Mod_Res);
  real("Obliquity", g.Obliquity);
  real("Asymmetry", g.Asymmetry);
  integer("PosOffsetPlateId", g.PosOffsetPlateId);
  integer("NegOffsetPlateId", g.NegOffsetPlateId);
  integer("Data_Sorting", Data_Sorting);
  integer("Version", Version);
  str("Last_Chron", g.Last_Chron);
  str("First_ChronL", g.First_ChronL);
  str("First_ChronR", g.First_ChronR);
  str("RotModel", g.RotModel);
  str("Background_Image", BackgroundImagePath);
  str("Project_Folder", ProjectFolder);
  str("Basement_Grid", Basement_Grid);
  str("Time_Scale", TimeScalePath);

  // Every file of the save is written beside its place first and all are put
  // in place together, the project file last: a save that fails at any file
  // leaves the folder as the last save left it, never a project of two ages.
  io::PendingFileSet save(ProjectPath);
  std::string refField;
  if (RefFieldList.Count() > 0) {
    // Where it was read from, or where its name was typed.
    refField = RefFieldFilePath();
    save.Add(refField, [&](io::File& f) { return WriteGeomagParamsFile(f); });
    str("Geomag_Params", RefFieldPath);
  }

  integer("Origin", OriginIndex);
  integer("Selected", SelectedIndex);
  integer("Background_Color", BackgroundColor);
  real("Spr1_X", Spr1.x);
  real("Spr1_Y", Spr1.y);
  real("Spr2_X", Spr2.x);
  real("Spr2_Y", Spr2.y);
  real("Projection_Distance", ProjectionDistance * geo::kKmPerDegree);
  flag("BmpOverlaid", ShowBackground);
  flag("ShipTrackPoints", ShowShipTrackPoints);
  flag("ProjectedPoints", ShowProjectedPoints);
  flag("Aeromag", Aeromag);
  for (int i = 0; i < 9; ++i) text += io::Format(LoadStringText(kIdsPenSizeLine), i, int(PenSizes[i])) + "\r\n";
  for (int i = 0; i < 9; ++i) text += io::Format(LoadStringText(kIdsPenColorLine), i, int(PenColors[i])) + "\r\n";

  // Companions: written when their list holds data, else removed with the
  // save so that the next Open does not bring back data the project no
  // longer has. "md" stays (possibly empty) while a time scale is set, since
  // Open requires it then.
  auto companion = [&](const char* prefix, bool write, auto writer) {
    const std::string path = CompanionPath(prefix);
    if (write)
      save.Add(path, writer);
    else
      save.Remove(path);
  };
  companion("fl", FlowLineList.Count() > 0, [&](io::File& f) { return WriteFlowLineFile(f); });
  companion("an", TrackDataList.Count() > 0, [&](io::File& f) { return WriteDataFile(f, TrackDataList); });
  companion("pr", ProjDataList.Count() > 0, [&](io::File& f) { return WriteDataFile(f, ProjDataList); });
  companion("md", VelocityModelList.Count() > 0 || !TimeScalePath.empty(),
            [&](io::File& f) { return WriteVelocityModelFile(f); });
  save.AddBytes(ProjectPath, text);

  if (!save.Commit()) {
    // One message for the save, each file that failed below it with why.
    std::string faults;
    // A fault names its file; the reference field outside the project
    // file's folder is named whole, or its folder would go untold.
    const std::string refName = io::FileNamePart(refField) + ": ";
    const bool refElsewhere =
        !refField.empty() && WholePath(io::FolderPart(refField)) != WholePath(io::FolderPart(WholePath(ProjectPath)));
    for (std::string fault : save.Faults()) {
      if (refElsewhere && fault.rfind(refName, 0) == 0) fault = refField + fault.substr(refName.size() - 2);
      faults += (faults.empty() ? "" : "\n") + fault;
    }
    ShowStringMessage(kIdsCannotSaveFile, ProjectPath, faults);
    return false;  // Modified stays set, so the user is asked again
  }
  Modified = 0;
  return true;
}
