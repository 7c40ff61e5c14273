// Handlers of the main window's controls whose commands are built elsewhere
// or not yet: each is bound to its control and does nothing until its command
// exists. Move a handler out of this file when its command is written.
#include "platform/forms/Grid.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/tools/OverlayManager.h"

void TMainWin::ImportDataClick() {}
void TMainWin::ExportDataClick() {}
void TMainWin::RotateObjectClick() {}
void TMainWin::UpdateModelClick() {}

void TMainWin::OverlayManagerItemClick() {
  if (OverlayManager) OverlayManager->show();
}

void TMainWin::FRPTyping() {}
void TMainWin::EulerPoleTyping() {}

void TMainWin::RotationGridCanDeleteRow(int, bool& allowed) {
  // The grid keeps its header row and at least one row below it.
  allowed = RotationGrid->RowCount() != 2;
}

