// The project window's Parameters commands that edit the model defaults, the
// pens and the background colour in their dialogs.
#include "ondri/app/dialogs/BkColorDlg.h"
#include "ondri/app/dialogs/GlobalParamsDlg.h"
#include "ondri/app/dialogs/PenColorsDlg.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/model/ui/CommandIds.h"

void LayerWin::RegisterParameterCommands() {
  OnCommand(kCmGlobalParameters, &LayerWin::CmGlobalParameters);
  OnCommand(kCmPenStyles, &LayerWin::CmPenStyles);
  OnCommand(kCmBackgroundColor, &LayerWin::CmBackgroundColor);
}

void LayerWin::CmGlobalParameters() {
  GlobalParamsDlg dialog(this, GlobalParameters);
  if (dialog.Execute() != ui::kIdOk) return;
  GlobalParameters = dialog.Params;
  // Records edited by hand in the modelling window keep their values; the
  // youngest chron, at the axis, takes the axial magnetization.
  const GlobalParams& g = GlobalParameters;
  bool first = true;
  for (Node<ChronParams>* n = VelocityModelList.head; n; n = n->next, first = false) {
    ChronParams* chron = n->data;
    if (chron->followsDefaults != 1) continue;
    chron->velocity = g.Velocity;
    chron->asymmetry = g.Asymmetry;
    chron->magnetization = first ? g.Axial_Magnetization : g.Magnetization;
    chron->obliquity = g.Obliquity;
  }
  Modified = 1;
}

void LayerWin::CmPenStyles() {
  PenColorsDlg dialog(this, PenColors, PenSizes);
  if (dialog.Execute() != ui::kIdOk) return;
  for (int i = 0; i < PenColorsDlg::kPenCount; ++i) {
    PenColors[i] = dialog.Colors[i];
    PenSizes[i] = dialog.Widths[i];
  }
  CreatePens();
  Modified = 1;
  Invalidate(true);
}

void LayerWin::CmBackgroundColor() {
  BkColorDlg dialog(this, BackgroundColor);
  if (dialog.Execute() != ui::kIdOk) return;
  BackgroundColor = dialog.Color;
  SetBkgndColor(BackgroundColor);
  Modified = 1;
  Invalidate(true);
}
