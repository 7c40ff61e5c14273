// LayerWin: the geomagnetic data commands. Kp indices and IGRF/DGRF anomalies
// rewrite the ship-track data (the projected data take the new values at the
// next projection); Geomagnetic field parameters builds the reference field
// along the profile; the magnetic profile goes out for filtering and its
// filtered anomalies come back. Every command finds what it needs for all
// the data before it changes any, so a file that does not serve them all
// gives its message and changes nothing. A file's data end at an empty
// line: the lines of text after it are told after the command, or below its
// refusal where the records missing may stand there.
#include <cmath>
#include <vector>

#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "ondri/app/commands/ListsBackup.h"
#include "ondri/app/dialogs/ImportDoIoDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/ProjectNames.h"
#include "ondri/data/SaveTarget.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/GeomagMatching.h"
#include "ondri/model/TrackProjection.h"
#include "platform/io/File.h"
#include "platform/io/Numbers.h"
#include "platform/io/Path.h"
#include "platform/ui/Interaction.h"

namespace {
// Distances of a filtered profile match the projected ones within this, km:
// an exported distance is rounded to 3 decimals.
constexpr double kDistanceMatch = 0.001;
}  // namespace

void LayerWin::CmImportKp() {
  io::File input;
  std::string path;
  if (!AskInputFile("Kp Index UKSSDC ASCII File", "txt", input, path)) return;
  LocalRecords<KpRecord> records;
  std::vector<int32_t> kp;
  int32_t unmatched;
  UnreadLines unread;
  {
    SetCursor(SystemCursor::Wait);
    std::string fault;
    const bool read = ReadKpFile(input, records, &fault, &unread);
    input.Close();
    unmatched = read ? MatchKpIndices(TrackDataList, records, kp) : 0;
    SetModeCursor();
    if (!read) {
      ShowStringMessage(kIdsBadImport, "", fault);
      return;
    }
  }
  if (unmatched >= 0) {
    ShowStringMessage(kIdsKpRangeNotCovered, "", LinesNotReadText(unread));
    return;
  }
  size_t i = 0;
  for (Node<ShipTrackDatum>* n = TrackDataList.head; n; n = n->next) n->data->kp = kp[i++];
  Modified = 1;
  ShowUnreadLines(unread);
}

void LayerWin::CmIgrfAnomalies() {
  io::File input;
  std::string path;
  if (!AskInputFile("IGRF/DGRF Total Field Data File", "txt", input, path)) return;
  LocalRecords<IgrfFieldPoint> field;
  SetCursor(SystemCursor::Wait);
  std::string fault;
  UnreadLines unread;
  const bool read = ReadIgrfTotalField(input, field, &fault, &unread);
  input.Close();
  std::vector<double> anomalies;
  int32_t failed = -1;
  const IgrfMatch match = read ? MatchIgrfAnomalies(TrackDataList, field, anomalies, failed) : IgrfMatch::Matched;
  SetModeCursor();
  if (!read) {
    ShowStringMessage(kIdsBadImport, "", fault);
    return;
  }
  if (match == IgrfMatch::ZeroTotalField) {
    ShowStringMessage(kIdsTotalFieldZero, "");
    return;
  }
  if (match == IgrfMatch::MissingDatum) {
    const ShipTrackDatum* d = TrackDataList.GetAt(failed);
    ui::Ui().Message(WithDetail(io::Format(LoadStringText(kIdsMissingIgrfDatum), d->longitude, d->latitude),
                                LinesNotReadText(unread)),
                     LoadStringUtf8(kIdsProductName), ui::Icon::None);
    return;
  }
  size_t i = 0;
  for (Node<ShipTrackDatum>* n = TrackDataList.head; n; n = n->next) n->data->anomaly = anomalies[i++];
  Modified = 1;
  ShowUnreadLines(unread);
}

void LayerWin::CmImportDoIo() {
  ImportDoIoDlg dialog(this);
  // The reference field is written to the output at the next save: not over
  // another file of the project, and over any other file only when agreed.
  // A relative name goes where the project's relative names are found.
  dialog.AcceptOutput = [this](const std::string& output) {
    return MayWriteNamedFile(ProjectOutputPath(output), this, RefFieldPath.empty() ? "" : RefFieldFilePath());
  };
  if (dialog.Execute() != ui::kIdOk) return;
  io::File input;
  if (!OpenInputFile(input, dialog.InputPath)) return;
  LocalRecords<ReferenceFieldPoint> entries;
  std::string fault;
  UnreadLines unread;
  const bool read = ReadIgrfDeclInc(input, entries, &fault, &unread);
  input.Close();
  // A file without a data line has no entry to give any point.
  if (!read || entries.count == 0) {
    ShowStringMessage(kIdsBadImport, "", read ? LinesNotReadText(unread) : fault);
    return;
  }
  std::vector<LonLatPoint> positions;
  std::vector<const ReferenceFieldPoint*> entry;
  for (const Node<ReferenceFieldPoint>* n = entries.head; n; n = n->next) {
    positions.push_back({n->data->longitude, n->data->latitude});
    entry.push_back(n->data);
  }
  const NearestPoint nearest(std::move(positions));
  LocalRecords<ReferenceFieldPoint> field;
  for (const Node<LonLatPoint>* n = ProjPointList.head; n; n = n->next) {
    LonLatPoint p = *n->data;
    ScreenToGeo(&p);
    // Out of memory fails like a reader: the message, and the field as it was.
    if (!AppendCopy(field, *entry[static_cast<size_t>(nearest.Find(p))])) {
      ShowStringMessage(kIdsBadImport, "");
      return;
    }
  }
  RefFieldList.Swap(field);  // `field` frees the previous reference field
  PlaceRefField(dialog.OutputPath, ProjectOutputPath(dialog.OutputPath));
  // The user agreed to its replacement: Save does not ask about it again.
  saveStamps_.Take(RefFieldFilePath());
  Modified = 1;
  ShowUnreadLines(unread);
}

void LayerWin::CmExportProfile() {
  ui::FileDialogRequest request;
  request.filter = LoadStringUtf8(kIdsTextFilter);
  request.defaultExtension = "txt";
  const ui::FileChoice choice = ui::Ui().SaveFile(request);
  if (!choice.accepted || choice.path.empty()) return;
  const std::string path = io::AddMissingExtension(choice.path, ".txt");
  if (!MayWriteNamedFile(path, this)) return;
  const char* format = LoadStringText(kIdsProfileExportLine);
  std::string text;
  for (const Node<ShipTrackDatum>* n = ProjDataList.head; n; n = n->next) {
    text += io::Format(format, n->data->distance, n->data->anomaly);
    text += "\r\n";
  }
  // Written whole under another name first: a failed export leaves an
  // existing file of that name as it was.
  std::string reason;
  if (!io::WriteFileAtomically(path, text, &reason)) ShowStringMessage(kIdsCannotSaveFile, path, reason);
}

void LayerWin::CmImportFilteredProfile() {
  io::File input;
  std::string path;
  if (!AskInputFile("Distance-Anomaly ASCII File", "txt", input, path)) return;
  LocalRecords<DistanceAnomalyPair> pairs;
  std::string fault;
  UnreadLines unread;
  const bool read = ReadDistanceAnomaly(input, pairs, &fault, &unread);
  input.Close();
  // A file without a pair would change nothing, yet mark the project modified.
  if (!read || pairs.count == 0) {
    ShowStringMessage(kIdsBadImport, "", read ? LinesNotReadText(unread) : fault);
    return;
  }
  // Every pair must meet its projected datum before any anomaly is taken,
  // and the two lists end together: a shorter file would replace the first
  // anomalies and leave the rest of the profile unfiltered.
  Node<ShipTrackDatum>* d = ProjDataList.head;
  const Node<DistanceAnomalyPair>* p = pairs.head;
  for (; p && d; p = p->next, d = d->next)
    if (!(std::fabs(p->data->distance - d->data->distance) < kDistanceMatch)) break;
  if (p || d) {
    ShowStringMessage(kIdsFilteredDataMismatch, "", LinesNotReadText(unread));
    return;
  }
  d = ProjDataList.head;
  for (const Node<DistanceAnomalyPair>* p = pairs.head; p; p = p->next, d = d->next)
    d->data->anomaly = p->data->anomaly;
  ProjectedDataChanged();
  Modified = 1;
  ShowUnreadLines(unread);
}
