// Handlers of the main window's controls whose commands are built elsewhere
// or not yet: each is bound to its control and does nothing until its command
// exists. Move a handler out of this file when its command is written.
#include "platform/forms/Grid.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/tools/OverlayManager.h"

void TMainWin::OverlayManagerItemClick() {
  if (OverlayManager) OverlayManager->show();
}
