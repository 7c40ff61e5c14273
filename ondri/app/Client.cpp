/*
 * Runs the MDI area: it replaces the project, frames the views and closes them again. Starting or
 * opening a project first closes every child, and one refusal cancels the change. A view travels
 * as a pointer in a posted message: PostView adopts it, the matching handler frames it, and
 * FrameView enters the frame in ChildWindowList. EvCloseViews closes what that list holds, so the
 * project window and the models framed by command, which are not entered, stay open.
 */
#include "ondri/app/Client.h"

#include <vector>

#include "ondri/app/Child.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/ResourceIds.h"
#include "ondri/model/ui/Shell.h"
#include "ondri/model/ui/TheoProfWin.h"
#include "ondri/model/ui/TheoProfileDlg.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/Application.h"
#include "platform/windows/Printer.h"

Client::Client() {
  OnCommand(kCmNewProject, &Client::CmNewProject);
  OnCommand(kCmOpenProject, &Client::CmOpenProject);
  OnCommand(kCmClose, &Client::CmClose);
  OnEnable(kCmClose, &Client::CeClose);
  OnCommand(kCmPageSetup, &Client::CmPageSetup);
  OnCommand(kCmTheoreticalProfile, &Client::CmTheoreticalProfile);
  OnEnable(kCmTheoreticalProfile, &Client::CeTheoreticalProfile);

  OnMessage(kWmOpenMagProfile, &Client::EvOpenMagProfile);
  OnMessage(kWmOpenTrackMagProfile, &Client::EvOpenTrackMagProfile);
  OnMessage(kWmOpenBathyProfile, &Client::EvOpenBathyProfile);
  OnMessage(kWmOpenKpProfile, &Client::EvOpenKpProfile);
  OnMessage(kWmOpenVelocityModel, &Client::EvOpenVelocityModel);
  OnMessage(kWmOpenTimeDistance, &Client::EvOpenTimeDistance);
  OnMessage(kWmOpenMagnetizationModel, &Client::EvOpenMagnetizationModel);
  OnMessage(kWmCloseViews, &Client::EvCloseViews);
}

// Emptied before the base class destroys the frames, so each Child destructor then searches an
// empty list.
Client::~Client() {
  // The frames go with the client; the list only forgets them.
  while (ChildWindowList.Count() > 0) ChildWindowList.RemoveAt(0);
}

// Null when no project is linked or the linked window is not a LayerWin.
LayerWin* Client::ProjectWindow() const { return dynamic_cast<LayerWin*>(ProjectWindowLink()); }

bool Client::CloseChildren() {
  // A refusal returns before anything is reset, so the counter and the read-outs still match the
  // project that stays.
  if (!MdiClient::CloseChildren()) return false;
  // CmNewProject increments after this reset, so its numbering starts again at 1.
  ProjectCounter = 0;
  for (TextField* field : {ChronGadget, VelocityGadget, MagnetizationGadget, StatusGadgets[0], StatusGadgets[1]})
    SetGadgetText(field, "");
  return true;
}

bool Client::ActiveChildMaximized() const {
  MdiChild* active = ActiveChild();
  return active && active->isMaximized();
}

// Icon and maximised style are set before Create. The frame is returned unlisted; a caller that
// wants EvCloseViews to reach it must append it to ChildWindowList.
Child* Client::FrameWindow(Window* window, const std::string& title, int iconId, bool maximized) {
  auto* child = new Child(*this, title, window);
  child->SetIcon(iconId);
  child->SetMaximizedStyle(maximized);
  child->Create();
  return child;
}

// ---- project window ----

void Client::OpenProjectWindow(const std::string& name, bool isNew, const std::string& title) {
  auto* project = new LayerWin(name, isNew);
  // Linked before it is framed, so the new project can already be found while its frame is being
  // created.
  SetProjectWindowLink(project);
  // Project frames are always maximised and never listed.
  FrameWindow(project, title, kIconProject, true);
}

void Client::CmNewProject() {
  // A window that refuses to close keeps its project: no second one beside it.
  if (!CloseChildren()) return;
  ++ProjectCounter;
  NewTitle = LoadStringUtf8(kIdsNewProjectTitle);
  // Only the first "%d" is replaced, by plain text substitution; a title without one is used as it
  // stands.
  const size_t at = NewTitle.find("%d");
  if (at != std::string::npos) NewTitle.replace(at, 2, std::to_string(ProjectCounter));
  OpenProjectWindow(NewTitle, true, NewTitle);
}

void Client::CmOpenProject() {
  ui::FileDialogRequest request;
  request.filter = LoadStringUtf8(kIdsTextFilter);
  request.mustExist = true;
  const ui::FileChoice choice = ui::Ui().OpenFile(request);
  // The file is chosen before anything is closed, so cancelling the dialog leaves the current
  // project untouched.
  if (!choice.accepted || choice.path.empty()) return;
  if (!CloseChildren()) return;
  OpenProjectWindow(choice.path, false, choice.path);
}

void Client::CmClose() {
  if (MdiChild* active = ActiveChild()) active->close();
}

void Client::CeClose(CommandEnabler& ce) { ce.Enable(ActiveChild() != nullptr); }

void Client::CmPageSetup() {
  // Does nothing when there is no application object or no printer.
  if (Application* app = Application::Current(); app && app->GetPrinter()) app->GetPrinter()->Setup(this);
}

void Client::CmTheoreticalProfile() {
  TheoParams params;
  {
    // The inner scope destroys the dialog before the profile window is built; only the copied
    // parameters outlive it.
    TheoProfileDlg dialog(this);
    if (dialog.Execute() != ui::kIdOk) return;
    params = dialog.params;
  }
  FrameTheoreticalProfile(new TheoProfWin(params));
}

// Available only while at least one time scale is loaded.
void Client::CeTheoreticalProfile(CommandEnabler& ce) { ce.Enable(TimeScaleList.Count() > 0); }

Child* Client::FrameTheoreticalProfile(Window* window) {
  // Same title and icon as a posted magnetization model, but not appended to ChildWindowList, so
  // EvCloseViews leaves it open. The new frame takes over the maximised state of the child active
  // before it.
  return FrameWindow(window, ModelWindowTitle(), kIconModel, ActiveChildMaximized());
}

std::string Client::ModelWindowTitle() const { return NumberedTitle(kIdsMagnetizationModelTitle); }

std::string Client::NumberedTitle(int titleId) const {
  const std::string title = LoadStringUtf8(titleId);
  // Compares with the titles of all open children, whichever command framed them.
  auto open = [this](const std::string& t) {
    for (const MdiChild* c : Children())
      if (c->windowTitle().toStdString() == t) return true;
    return false;
  };
  if (!open(title)) return title;
  // Takes the lowest free number from 2 up: with "A" and "A:3" open the next title is "A:2", then
  // "A:4". Once the plain "A" is closed, it is used again first.
  for (int n = 2;; ++n)
    if (const std::string numbered = title + ":" + std::to_string(n); !open(numbered)) return numbered;
}

// ---- views posted by the project window ----

void Client::PostView(uint32_t message, Window* view) {
  // Adopted at once, so that a view whose message is never handled (the
  // program ends first) goes with the client.
  if (view) view->setParent(this);
  // The pointer crosses the queue as an integer, and FrameView casts it back to the same Window
  // type.
  PostMessage(message, 0, reinterpret_cast<intptr_t>(view));
}

intptr_t Client::FrameView(intptr_t lParam, int titleId, int iconId) {
  return FrameView(lParam, LoadStringUtf8(titleId), iconId);
}

intptr_t Client::FrameView(intptr_t lParam, const std::string& title, int iconId) {
  auto* view = reinterpret_cast<Window*>(lParam);
  // A null view is accepted and counts as handled: no frame is made.
  if (!view) return 1;
  Child* child = FrameWindow(view, title, iconId, ActiveChildMaximized());
  // This entry is what lets EvCloseViews find the frame; Child's destructor takes it out again.
  ChildWindowList.Append(child);
  return 1;
}

intptr_t Client::EvOpenMagProfile(uintptr_t, intptr_t lParam) {
  // Profile titles are numbered so that several open at once can be told apart; the views given
  // only a title id below share one fixed title.
  return FrameView(lParam, NumberedTitle(kIdsMagneticProfileTitle), kIconMagneticProfile);
}
intptr_t Client::EvOpenTrackMagProfile(uintptr_t, intptr_t lParam) {
  return FrameView(lParam, NumberedTitle(kIdsMagneticProfileTitle), kIconMagneticProfile);
}
intptr_t Client::EvOpenBathyProfile(uintptr_t, intptr_t lParam) { return FrameView(lParam, kIdsBathymetricProfileTitle, kIconBathymetricProfile); }
intptr_t Client::EvOpenKpProfile(uintptr_t, intptr_t lParam) { return FrameView(lParam, kIdsKpProfileTitle, kIconKpProfile); }
intptr_t Client::EvOpenVelocityModel(uintptr_t, intptr_t lParam) { return FrameView(lParam, kIdsVelocityModelTitle, kIconVelocityModel); }
intptr_t Client::EvOpenTimeDistance(uintptr_t, intptr_t lParam) { return FrameView(lParam, kIdsTimeDistanceTitle, kIconTimeDistance); }
intptr_t Client::EvOpenMagnetizationModel(uintptr_t, intptr_t lParam) {
  return FrameView(lParam, ModelWindowTitle(), kIconModel);
}

intptr_t Client::EvCloseViews(uintptr_t, intptr_t lParam) {
  // The sender's frame is spared; with 0 no frame is, and every listed one is asked to close.
  auto* sender = reinterpret_cast<Child*>(lParam);
  // Closing a frame takes it off the list: walk a copy, and close only what
  // is still listed when its turn comes.
  std::vector<Child*> frames;
  for (Child* c = ChildWindowList.First(); ChildWindowList.status == 0; c = ChildWindowList.Next())
    frames.push_back(c);
  for (Child* frame : frames) {
    if (frame == sender) continue;
    // Closing one frame may destroy others, so a pointer in the copy is only compared until the
    // list confirms it, and dereferenced after that.
    bool listed = false;
    for (Child* c = ChildWindowList.First(); ChildWindowList.status == 0 && !listed; c = ChildWindowList.Next())
      listed = c == frame;
    // A frame already in the middle of closing is not asked a second time.
    if (listed && !frame->IsClosing()) frame->close();
  }
  return 1;
}
