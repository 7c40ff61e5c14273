// LayerWin: the commands that bring ship-track data and flow lines in from
// outside files, and the View toggles of the data points. An import replaces
// the lists it refills, never merges; it reads into emptied lists while the
// project's own are set aside (ListsBackup), so that a file that proves bad
// gives its message and leaves the project exactly as it was.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "ondri/app/commands/ListsBackup.h"
#include "ondri/app/dialogs/SetFilenameDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "ondri/data/TracklineRecords.h"
#include "ondri/data/SaveTarget.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ui/CommandIds.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/ui/Interaction.h"

namespace {

// The NGDC copy's path: beside the imported file, its name in lower case (the
// folder is kept as it is: on a case-sensitive file system it would not be
// found otherwise).
std::string CopyPathOf(const std::string& path, int filterIndex) {
  const std::string copy = LayerData::NgdcCopyPath(path, filterIndex);
  std::string name = io::FileNamePart(copy);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return copy.substr(0, copy.size() - name.size()) + name;
}

}  // namespace

void LayerWin::RegisterDataCommands() {
  OnCommand(kCmImportNgdc, &LayerWin::CmImportNgdc);
  OnCommand(kCmImportXyz, &LayerWin::CmImportXyz);
  OnCommand(kCmImportProjectedXyz, &LayerWin::CmImportProjectedXyz);
  OnCommand(kCmImportXyFlowLine, &LayerWin::CmImportXyFlowLine);
  OnCommand(kCmViewShipTrackPoints, &LayerWin::CmViewShipTrackPoints);
  OnCommand(kCmViewProjectedPoints, &LayerWin::CmViewProjectedPoints);
  OnCommand(kCmProjectShipTrack, &LayerWin::CmProjectShipTrack);
  OnCommand(kCmImportKp, &LayerWin::CmImportKp);
  OnCommand(kCmIgrfAnomalies, &LayerWin::CmIgrfAnomalies);
  OnCommand(kCmImportDoIo, &LayerWin::CmImportDoIo);
  OnCommand(kCmExportProfile, &LayerWin::CmExportProfile);
  OnCommand(kCmImportFilteredProfile, &LayerWin::CmImportFilteredProfile);
}

bool LayerWin::OpenInputFile(io::File& file, const std::string& path) {
  if (file.OpenRead(path)) return true;
  ShowStringMessage(kIdsCannotReadFile, path);
  return false;
}

bool LayerWin::AskInputFile(const char* kind, const char* extension, io::File& file, std::string& path) {
  return SetFilenameDlg::Ask(this, kind, extension, path) && OpenInputFile(file, path);
}

void LayerWin::TakeImportedTrack() {
  GeoToScreenList(TrackPointList);
  // No projected points are left to show, and shown ones would lock the nodes.
  ShowProjectedPoints = 0;
  Modified = 1;
  Invalidate(true);
}

void LayerWin::CmImportNgdc() {
  ui::FileDialogRequest request;
  request.filter = LoadStringUtf8(kIdsTracklineFilter);
  request.defaultExtension = "a77";
  request.mustExist = true;
  const ui::FileChoice choice = ui::Ui().OpenFile(request);
  // The entry of the filter, not the name's extension, chooses the format.
  const int format = choice.filterIndex;
  if (!choice.accepted || choice.path.empty() || format < 1 || format > 3) return;
  // The path is opened as chosen: on a case-sensitive file system a
  // lower-cased path may name no file or another one.
  const std::string& path = choice.path;
  io::File input;
  if (!OpenInputFile(input, path)) return;

  // A file of another format (a tab file read as MGD77, records without the
  // MGD77T header) would yield junk records or none: refused before anything
  // is written, saying what the chosen type reads.
  std::string refusal;
  if (!BeginsNgdcFile(input, format, &refusal)) {
    ShowMessageText(refusal);
    return;
  }
  if (!input.Seek(0)) {
    ShowStringMessage(kIdsBadImport, "");
    return;
  }

  // The copy replaces an earlier one only once the import succeeded, and
  // never a file of the project; another file only when the user agreed.
  const std::string copyPath = CopyPathOf(path, format);
  if (!MayWriteNamedFile(copyPath, this)) return;
  io::PendingFile copy(copyPath);
  // A copy that cannot be written (a read-only folder, a full disk) stops
  // the import: why, and that the copy goes beside the source, below.
  auto tellCopyFault = [&] {
    std::string folder = io::FolderPart(copyPath);
    if (folder.empty()) folder = std::filesystem::current_path().string() + "/";
    ShowStringMessage(kIdsCannotSaveFile, copyPath,
                      WithDetail(copy.Error(), io::Format(LoadStringText(kIdsCopyGoesBesideSource), folder.c_str())));
  };
  if (!copy.Create()) {
    tellCopyFault();
    return;
  }

  ListsBackup backup(ListsBackup::kTrack | ListsBackup::kProjected);
  const uint8_t aeromag = Aeromag;
  SetCursor(SystemCursor::Wait);
  std::string fault;
  UnreadLines unread;
  const bool read = format == 1 ? ImportMgd77(input, copy.File(), &fault, &unread)
                    : format == 2 ? ImportMgd77t(input, copy.File(), &fault, &unread)
                                  : ImportMag88t(input, copy.File(), &fault, &unread);
  SetModeCursor();
  input.Close();
  // A track without a datum has had the importer's warning: the project
  // keeps its own track.
  const bool usable = read && TrackDataList.Count() > 0;
  // The importer stops at a failed write of the copy as at a bad line.
  const bool copyFailed = copy.File().Failed();
  if (!usable) {
    copy.Commit(false);
    backup.Restore();
    Aeromag = aeromag;
    if (copyFailed) return tellCopyFault();
    if (!read) ShowStringMessage(kIdsBadImport, "", fault);
    ShowUnreadLines(unread);
    return;
  }
  if (!copy.Commit()) {
    backup.Restore();
    Aeromag = aeromag;
    tellCopyFault();
    return;
  }
  backup.Commit();
  TakeImportedTrack();
  ShowUnreadLines(unread);
}

// Asks for the file, reads it into emptied lists with the old ones set
// aside, and keeps what was read only when the whole file was good; a bad
// file gives its message and puts the old lists back. A file that yields no
// datum (no node, for a flow line) is no replacement either: an empty file
// would otherwise wipe the project's track or flow line. False when nothing
// was taken; the lines of text that followed the end of the data are told
// then, and are in `unread` for the caller to tell once it has taken them.
bool LayerWin::ImportReplacing(const char* kind, const char* extension, unsigned lists, const ListReader& read,
                               UnreadLines& unread) {
  io::File input;
  std::string path;
  if (!AskInputFile(kind, extension, input, path)) return false;
  ListsBackup backup(lists);
  std::string fault;
  if (!read(input, &fault, &unread)) {
    backup.Restore();
    ShowStringMessage(kIdsBadImport, "", fault);
    return false;
  }
  // The track readers have warned of a track without a datum themselves.
  const bool track = (lists & ListsBackup::kTrack) != 0;
  if (track ? TrackDataList.Count() == 0 : FlowLineList.Count() == 0) {
    backup.Restore();
    if (!track) ShowStringMessage(kIdsBadImport, "");
    ShowUnreadLines(unread);
    return false;
  }
  backup.Commit();
  return true;
}

void LayerWin::CmImportXyz() {
  UnreadLines unread;
  if (!ImportReplacing("XYZ ASCII File", "xyz", ListsBackup::kTrack | ListsBackup::kProjected,
                       [this](io::File& f, std::string* fault, UnreadLines* u) { return ReadXyzTrack(f, fault, u); },
                       unread))
    return;
  TakeImportedTrack();
  ShowUnreadLines(unread);
}

void LayerWin::CmImportProjectedXyz() {
  UnreadLines unread;
  if (!ImportReplacing(
          "XYZ ASCII File", "xyz", ListsBackup::kTrack | ListsBackup::kProjected | ListsBackup::kFlowLine,
          [this](io::File& f, std::string* fault, UnreadLines* u) { return ReadProjectedXyz(f, fault, u); }, unread))
    return;
  OriginIndex = -1;
  SelectedIndex = -1;
  GeoToScreenList(FlowLineList);
  // The profile is the track itself; with fewer than 2 data there is none.
  ShowProjectedPoints = 0;
  CopyTrackToProjected();
  GeoToScreenList(TrackPointList);
  Modified = 1;
  Invalidate(true);
  ShowUnreadLines(unread);
}

void LayerWin::CmImportXyFlowLine() {
  UnreadLines unread;
  if (!ImportReplacing("XY ASCII File", "txt", ListsBackup::kFlowLine | ListsBackup::kProjected,
                       [this](io::File& f, std::string* fault, UnreadLines* u) { return ReadXyFlowLine(f, fault, u); },
                       unread))
    return;
  OriginIndex = -1;
  SelectedIndex = -1;
  ShowProjectedPoints = 0;
  GeoToScreenList(FlowLineList);
  Modified = 1;
  Invalidate(true);
  ShowUnreadLines(unread);
}

// The flags are saved with the project, so a toggle modifies it.
void LayerWin::CmViewShipTrackPoints() {
  ShowShipTrackPoints = ShowShipTrackPoints ? 0 : 1;
  Modified = 1;
  Invalidate(true);
}

void LayerWin::CmViewProjectedPoints() {
  ShowProjectedPoints = ShowProjectedPoints ? 0 : 1;
  Modified = 1;
  Invalidate(true);
}
