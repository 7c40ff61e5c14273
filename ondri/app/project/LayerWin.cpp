#include "ondri/app/project/LayerWin.h"

#include <QMetaObject>
#include <QPointer>
#include <cstring>
#include <filesystem>
#include <vector>

#include "ondri/app/Child.h"
#include "ondri/app/dialogs/FlowLineSource.h"
#include "ondri/app/project/DistanceDlg.h"
#include "ondri/data/BitmapFile.h"
#include "ondri/data/ProjectNames.h"
#include "ondri/data/SaveTarget.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/ResourceIds.h"
#include "ondri/model/ui/Shell.h"
#include "platform/io/File.h"
#include "platform/io/Path.h"
#include "platform/io/TextEncoding.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/MdiChild.h"
#include "platform/windows/MdiClient.h"

namespace {
}  // namespace

LayerWin::LayerWin(const std::string& name, bool isNew) : LayerData(name, isNew) {
  // The project window's response table: every command and message it answers.
  OnCommand(kCmSave, &LayerWin::CmSave);
  OnCommand(kCmSaveAs, &LayerWin::CmSaveAs);
  OnCommand(kCmPrint, &LayerWin::CmPrint);
  OnCommand(kCmSetOrigin, &LayerWin::CmSetOrigin);
  OnCommand(kCmZoomIn, &LayerWin::CmZoomIn);
  OnCommand(kCmZoomOut, &LayerWin::CmZoomOut);
  OnCommand(kCmMeasureDistance, &LayerWin::CmMeasureDistance);
  OnCommand(kCmForwardModelling, &LayerWin::CmForwardModelling);
  OnCommand(kCmViewAgeDistanceModel, &LayerWin::CmViewAgeDistanceModel);
  OnCommand(kCmFlowLineFromEulerPole, &LayerWin::CmFlowLineFromEulerPole);
  OnCommand(kCmFlowLineFromRotationModel, &LayerWin::CmFlowLineFromRotationModel);
  OnCommand(kCmBackgroundImage, &LayerWin::CmBackgroundImage);
  OnCommand(kCmViewBackgroundImage, &LayerWin::CmViewBackgroundImage);
  OnCommand(kCmTimeScale, &LayerWin::CmTimeScale);
  OnCommand(kCmBathymetryGrid, &LayerWin::CmBathymetryGrid);
  OnCommand(kCmSetLayerDepths, &LayerWin::CmSetLayerDepths);
  OnMessage(kWmDialogClosed, &LayerWin::EvFlowLineDlgClosed);
  OnMessage(kWmUpdateFilteredProfile, &LayerWin::EvUpdateFilteredProfile);
  OnMessage(kWmUpdateVelocityModel, &LayerWin::EvUpdateVelocityModel);
  RegisterEnablers();
  RegisterViewCommands();
  RegisterDataCommands();
  RegisterParameterCommands();

  LoadProject();
  SetCursor(kCursorCrosshair);
}

void LayerWin::LoadProject() {
  if (!IsNew) {
    ReadProject();
    if (LoadFailed) return;
    saveStamps_.Take(FilesOfSave(*this));
  }
  ZoomStack = std::make_unique<S_Stack<ZoomView>>(100);

  SetCursor(SystemCursor::Wait);
  BackgroundFailed = LoadBackgroundImage();
  SetCursor(kCursorCrosshair);
  if (BackgroundFailed) {
    LoadFailed = 1;
    return;
  }
  // The erase colour of the areas the image does not cover, and of the whole
  // map while the image is hidden.
  SetBkgndColor(BackgroundColor);
  FitViewToBackground();

  GeoToScreenList(FlowLineList);
  GeoToScreenList(TrackPointList);
  GeoToScreenList(ProjPointList);
  // Indices from the file must name nodes that exist.
  const int32_t nodes = FlowLineList.Count();
  if (OriginIndex < -1 || OriginIndex >= nodes) OriginIndex = -1;
  if (SelectedIndex < -1 || SelectedIndex >= nodes) SelectedIndex = -1;
  // Shown projected points lock the nodes; with none to show, nothing could unlock them.
  if (ProjPointList.Count() == 0) ShowProjectedPoints = 0;
}

LayerWin::~LayerWin() {
  ClearProjectLists();
  if (ZoomStack) ZoomStack->Clear();
  if (ProjectWindowLink() == this) SetProjectWindowLink(nullptr);
}

// ---- closing ----

bool LayerWin::CanClose() {
  // The views are asked first: an edited model that one of them sends back
  // reaches the project before the project is asked about saving. Each
  // remembers its agreement, so the close of the views that follows asks
  // nothing again. A question runs its own event loop, which may close a
  // view meanwhile: a view gone is passed over.
  std::vector<QPointer<MdiChild>> views;
  for (Child* c = ChildWindowList.First(); ChildWindowList.status == 0; c = ChildWindowList.Next())
    views.emplace_back(c);
  // A view left at its question by Escape keeps its edits, and the project
  // stays open for them.
  bool agreed = true;
  for (const QPointer<MdiChild>& view : views)
    if (agreed && view && !view->IsClosing()) agreed = view->CanClose();
  if (agreed && !LoadFailed && Modified) {
    const ui::Answer answer = ui::Ui().AskYesNoEscapeCancels(FormatStringText(kIdsSaveChanges, ProjectPath),
                                                             LoadStringUtf8(kIdsProductName), ui::Icon::Question);
    // A save that is cancelled or fails keeps the window: the project is not
    // lost; nor is it when the question is left by Escape.
    if (answer == ui::Answer::Yes) agreed = IsNew ? SaveProjectAs() : SaveProject();
    if (answer == ui::Answer::Cancel) agreed = false;
  }
  if (agreed) {
    if (MdiChild* frame = Frame())
      frame->ParentClient().PostMessage(kWmCloseViews, 0, reinterpret_cast<intptr_t>(frame));
  } else {
    // The project stays, and its views with it: they ask again next time.
    for (const QPointer<MdiChild>& view : views)
      if (view) view->ForgetAgreement();
  }
  return agreed;
}

// A window whose project did not load shows nothing and takes no input; it
// asks to close once it is first active. The close is queued: the focus
// change that announces it is still under way.
void LayerWin::EvSetFocus() {
  if (!LoadFailed || closeRequested_) return;
  closeRequested_ = true;
  QPointer<LayerWin> self(this);
  QMetaObject::invokeMethod(
      this, [self] {
        if (self) self->CloseWindow();
      },
      Qt::QueuedConnection);
}

void LayerWin::EvKillFocus() {
  for (TextField* field : StatusGadgets) SetGadgetText(field, "");
}

// ---- saving ----

bool LayerWin::MayWriteOverChangedFiles() {
  const std::vector<std::string> changed = saveStamps_.Changed(FilesOfSave(*this));
  if (changed.empty()) return true;
  std::string text;
  if (changed.size() == 1) {
    text = FormatStringText(kIdsFileChangedOnDisk, changed.front());
  } else {
    std::string names;
    for (const std::string& path : changed) names += (names.empty() ? "" : "\n") + path;
    text = FormatStringText(kIdsFilesChangedOnDisk, names);
  }
  return ui::Ui().AskYesNo(text, LoadStringUtf8(kIdsProductName), ui::Icon::Question) == ui::Answer::Yes;
}

bool LayerWin::SaveProject() {
  if (IsNew) return SaveProjectAs();
  // Another copy of the program may have saved this project meanwhile: its
  // work is not written over without a word.
  if (!MayWriteOverChangedFiles() || !WriteProject()) return false;
  saveStamps_.Take(FilesOfSave(*this));
  return true;
}

bool LayerWin::SaveProjectAs() {
  ui::FileDialogRequest request;
  request.filter = LoadStringUtf8(kIdsTextFilter);
  request.defaultExtension = "txt";
  const ui::FileChoice choice = ui::Ui().SaveFile(request);
  if (!choice.accepted || choice.path.empty()) return false;
  const std::string path = io::AddMissingExtension(choice.path, ".txt");
  // The project file names the companions' folder on one line: a break in a
  // name would split it, and the project would not open again.
  if (const std::string name = io::NameWithLineBreak(path); !name.empty()) {
    ShowMessageText(FormatStringText(kIdsNameHoldsLineBreak, io::ShownText(name)));
    return false;
  }
  // Files it replaces are asked about, its companions' included; another
  // file of the project (a companion, the time scale ...) written over
  // would be lost, and is refused.
  if (!MayWriteProjectAs(path, *this)) return false;

  const std::string oldPath = ProjectPath;
  const std::string oldFolder = ProjectFolder;
  // The companions go beside the project file, under a folder name that
  // follows it when its folder is copied or moved.
  const std::string folder = FolderFollowing(path, ProjectFolder);
  // The names the project finds now must be found from its new folder, from
  // wherever the program starts next: looked up before the folders change.
  std::vector<std::string> oldNames;
  for (const std::string* name : FileNames()) oldNames.push_back(*name);
  const std::string oldRefName = RefFieldPath, oldRefFile = RefFieldPath.empty() ? "" : RefFieldFilePath();
  const std::string refField = RefFieldList.Count() > 0 ? RefFieldSavedAs(path) : std::string();
  NamesFoundFrom(path, folder);
  ProjectPath = path;
  ProjectFolder = folder;
  const uint8_t wasNew = IsNew;
  IsNew = 0;
  SetProjectNameFolders();
  // The reference field is named as its new place is found from the project.
  if (!refField.empty()) {
    const std::filesystem::path relative =
        std::filesystem::path(refField).lexically_relative(WholePath(ProjectNameFolders.back()));
    const bool below = !relative.empty() && *relative.begin() != "..";
    PlaceRefField(below ? relative.generic_string() : refField, refField);
  }
  if (!WriteProject()) {
    ProjectPath = oldPath;
    ProjectFolder = oldFolder;
    IsNew = wasNew;
    for (size_t k = 0; std::string* name : FileNames()) *name = oldNames[k++];
    PlaceRefField(oldRefName, oldRefFile);
    SetProjectNameFolders();
    return false;
  }
  saveStamps_.Take(FilesOfSave(*this));
  if (MdiChild* frame = Frame()) frame->setWindowTitle(QString::fromStdString(ProjectPath));
  return true;
}

void LayerWin::CmSave() { SaveProject(); }
void LayerWin::CmSaveAs() { SaveProjectAs(); }

// ---- messages ----

intptr_t LayerWin::EvFlowLineDlgClosed(uintptr_t, intptr_t lParam) {
  // The sender names itself; without a name, the one dialog that can be open.
  if (lParam == 0 || lParam == reinterpret_cast<intptr_t>(EulerDlg)) EulerDlg = nullptr;
  if (lParam == 0 || lParam == reinterpret_cast<intptr_t>(RotDlg)) RotDlg = nullptr;
  const auto waitsForDialog = [this](int32_t mode) {
    return (mode == kModeEulerClick && !EulerDlg) || (mode == kModeRotationClick && !RotDlg);
  };
  // A zoom box or a measurement under way goes on, and returns to picking.
  if (waitsForDialog(PreviousMode)) PreviousMode = kModePick;
  if (waitsForDialog(MeasureReturnMode)) MeasureReturnMode = kModePick;
  if (waitsForDialog(Mode)) {
    Mode = kModePick;
    SetCursor(kCursorCrosshair);
  }
  return 1;
}

intptr_t LayerWin::EvUpdateFilteredProfile(uintptr_t, intptr_t lParam) {
  auto* values = reinterpret_cast<List<FilteredValue>*>(lParam);
  // The values go to the data by position: another count means another profile.
  if (!values || values->Count() != ProjDataList.Count()) {
    ShowStringMessage(kIdsFilteredDataMismatch, "");
    return 0;
  }
  CopyFilteredAnomalies(*values);
  Modified = 1;
  return 1;
}

intptr_t LayerWin::EvUpdateVelocityModel(uintptr_t wParam, intptr_t lParam) {
  auto* model = reinterpret_cast<List<ChronParams>*>(lParam);
  const auto* take = reinterpret_cast<const std::vector<uint8_t>*>(wParam);
  // A shorter list updates the leading chrons; one longer than the project's
  // has chrons the project does not know.
  if (!model || model->Count() > VelocityModelList.Count()) return 0;
  if (take && take->size() != static_cast<size_t>(model->Count())) return 0;
  // An edited model of another time scale would put its values on the wrong chrons.
  for (Node<ChronParams>*a = model->head, *b = VelocityModelList.head; a && b; a = a->next, b = b->next)
    if (std::strncmp(a->data->name, b->data->name, sizeof a->data->name) != 0) return 0;
  size_t k = 0;
  for (Node<ChronParams>*a = model->head, *b = VelocityModelList.head; a && b; a = a->next, b = b->next, ++k) {
    // A chron the sender did not change may hold what another window has since sent.
    if (take && !(*take)[k]) continue;
    ChronParams& to = *b->data;
    const ChronParams& from = *a->data;
    to.velocity = from.velocity;
    to.asymmetry = from.asymmetry;
    to.magnetization = from.magnetization;
    to.obliquity = from.obliquity;
    to.followsDefaults = from.followsDefaults;
    to.ridgeJump = from.ridgeJump;
  }
  Modified = 1;
  return 1;
}
