#pragma once
// Client: Ondri's MDI client. It owns the project-level commands that need no
// open project (New Project, Open Project, Close, Page setup, Theoretical
// Profile's enabling), frames every view window that another window posts to
// it, and closes a project's views when the project window closes.
//
// A window that builds a view hands it over with PostView(message, view):
// from then on the client owns it, and when the message is handled the view
// is framed in a Child with its title and icon and joins ChildWindowList.
#include <cstdint>
#include <string>

#include "platform/windows/MdiClient.h"

class Child;
class LayerWin;
class Window;

class Client : public MdiClient {
 public:
  Client();
  ~Client() override;

  // The project window made by the last New or Open Project; null when none
  // is open (its destructor clears the link).
  LayerWin* ProjectWindow() const;

  // Every child asked, then all closed; on success the project counter and
  // the model read-outs are reset.
  bool CloseChildren() override;

  // Hands a new view to the client with one of the open-view messages.
  void PostView(uint32_t message, Window* view);
  // Frames a theoretical-profile window: titled as a model window
  // (ModelWindowTitle), its icon, maximised when the active child is; not
  // listed, so closing the project leaves it open.
  Child* FrameTheoreticalProfile(Window* window);

  void CmNewProject();
  void CmOpenProject();
  void CmClose();
  void CeClose(CommandEnabler& ce);
  void CmPageSetup();
  // Tools > Theoretical Profile: the parameters dialog, then on OK a new
  // theoretical-profile window from its parameters.
  void CmTheoreticalProfile();
  void CeTheoreticalProfile(CommandEnabler& ce);

  intptr_t EvOpenMagProfile(uintptr_t wParam, intptr_t lParam);
  intptr_t EvOpenTrackMagProfile(uintptr_t wParam, intptr_t lParam);
  intptr_t EvOpenBathyProfile(uintptr_t wParam, intptr_t lParam);
  intptr_t EvOpenKpProfile(uintptr_t wParam, intptr_t lParam);
  intptr_t EvOpenVelocityModel(uintptr_t wParam, intptr_t lParam);
  intptr_t EvOpenTimeDistance(uintptr_t wParam, intptr_t lParam);
  intptr_t EvOpenMagnetizationModel(uintptr_t wParam, intptr_t lParam);
  intptr_t EvCloseViews(uintptr_t wParam, intptr_t lParam);

  std::string NewTitle;   // title of the newest new project
  int ProjectCounter = 0;  // number in that title; 0 after every successful CloseChildren

 private:
  // Frames the view in lParam (titled by string titleId, or `title`, icon
  // iconId) and lists it.
  intptr_t FrameView(intptr_t lParam, int titleId, int iconId);
  intptr_t FrameView(intptr_t lParam, const std::string& title, int iconId);
  // The title of string `titleId`, with ":2", ":3", ... (the first number
  // free) while a child of that title is open, so that the window list (and
  // the question of an edited model) tell several apart: the model windows
  // and the magnetic profiles.
  std::string NumberedTitle(int titleId) const;
  // The title of a new model window, forward model or theoretical profile.
  std::string ModelWindowTitle() const;
  Child* FrameWindow(Window* window, const std::string& title, int iconId, bool maximized);
  void OpenProjectWindow(const std::string& name, bool isNew, const std::string& title);
  bool ActiveChildMaximized() const;
};
