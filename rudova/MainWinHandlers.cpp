// Handlers of the main window's controls whose commands are built elsewhere
// or not yet: each is bound to its control and does nothing until its command
// exists. Move a handler out of this file when its command is written.
#include "platform/forms/Grid.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/tools/OverlayManager.h"

void TMainWin::CopySelClick() {}
void TMainWin::CutSelClick() {}
void TMainWin::PasteSelClick() {}
void TMainWin::DeleteSelClick() {}
void TMainWin::AddNewClick() {}
void TMainWin::RemoveCurrentClick() {}
void TMainWin::RemoveAllClick() {}
void TMainWin::SelectNodesClick() {}
void TMainWin::RotateObjectClick() {}
void TMainWin::PopulateClick() {}
void TMainWin::ZoomInItemClick() {}
void TMainWin::ZoomOutItemClick() {}

void TMainWin::OverlayManagerItemClick() {
  if (OverlayManager) OverlayManager->show();
}

void TMainWin::EulerPoleTyping() {}
void TMainWin::ItemComboBoxChange() {}
void TMainWin::OriginSpinBoxChange() {}
void TMainWin::ScaleBarChange() {}

void TMainWin::RectMouseDown(forms::MouseButton, float, float) {}
void TMainWin::RectMouseMove(float, float) {}
void TMainWin::RectMouseUp(float, float) {}
void TMainWin::RectMouseEnter() {}
void TMainWin::RectMouseLeave() {}
void TMainWin::RectKeyDown(uint16_t) {}
