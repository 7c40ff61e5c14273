#include "ondri/app/project/LayerWin.h"

#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/Shell.h"
#include "platform/windows/MdiChild.h"
#include "platform/windows/MdiClient.h"

LayerWin::LayerWin(const std::string& name, bool isNew) : LayerData(name, isNew) {
  SetBkgndColor(BackgroundColor);
  RegisterEnablers();
}

LayerWin::~LayerWin() {
  ClearProjectLists();
  if (ProjectWindowLink() == this) SetProjectWindowLink(nullptr);
}

bool LayerWin::CanClose() {
  if (MdiChild* frame = Frame()) frame->ParentClient().PostMessage(kWmCloseViews, 0, reinterpret_cast<intptr_t>(frame));
  return true;
}
