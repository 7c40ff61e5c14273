/*
 * Shows a computed profile and its blocks, and lets commands and clicks act on them. The
 * constructor binds each command to an engine change whose success flag goes to StepDone, which
 * either refreshes the scroller and repaints or tells the user why nothing changed. Painting and
 * picking both work from the engine's plotLayout and blocks, so they follow the latest model.
 */
#include "ondri/model/ui/TheoProfWin.h"

#include "ondri/data/ProcessData.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/ProgressDlg.h"
#include "ondri/model/ui/Shell.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"

TheoProfWin::TheoProfWin(const TheoParams& p) : TheoProfileEngine(p, TimeScaleList) {
  struct Step {
    int id;
    double delta;
  };
  for (const Step s : {Step{kCmVelPlus01, 0.1}, {kCmVelPlus05, 0.5}, {kCmVelPlus1, 1}, {kCmVelPlus5, 5},
                       {kCmVelPlus10, 10}, {kCmVelPlus50, 50}, {kCmVelMinus01, -0.1}, {kCmVelMinus05, -0.5},
                       {kCmVelMinus1, -1}, {kCmVelMinus5, -5}, {kCmVelMinus10, -10}, {kCmVelMinus50, -50}})
    OnCommand(s.id, [this, d = s.delta] { StepDone(ChangeVelocity(d)); });
  OnCommand(kCmMagPlus1, [this] { StepDone(ChangeMagnetization(1)); });
  OnCommand(kCmMagMinus1, [this] { StepDone(ChangeMagnetization(-1)); });
  for (const Step s : {Step{kCmOblPlus10, 10}, {kCmOblPlus1, 1}, {kCmOblMinus10, -10}, {kCmOblMinus1, -1}})
    OnCommand(s.id, [this, d = s.delta] { StepDone(ChangeObliquity(d)); });

  // The model is built here because virtual calls made in this constructor's body already reach
  // this class's overrides, such as CreateProgress; in a base constructor they would not. Zero
  // means success, and only then is there a layout to scroll over.
  if (ComputeModel() == 0) UpdateScroller();
}

TheoProfWin::~TheoProfWin() = default;

Progress* TheoProfWin::CreateProgress(bool parented, const char* caption) {
  return ProgressDlg::ShowNew(parented ? this : nullptr, caption);
}

// A refused step gets a message only if the engine left a positive resolution limit; the fine
// limit wins if both are set. Any other refusal just beeps.
void TheoProfWin::StepDone(bool applied) {
  if (!applied && (finestResolution > 0 || coarsestResolution > 0)) {
    // Said in the forward model's words, with the step that would do.
    const bool fine = finestResolution > 0;
    ui::Ui().Message(FormatStringText(fine ? kIdsResolutionTooFine : kIdsResolutionTooCoarse,
                                      io::FormatGeneral(fine ? finestResolution : coarsestResolution)),
                     LoadStringUtf8(kIdsProductName), ui::Icon::None);
    return;
  }
  if (!applied) {
    ui::Ui().Beep();
    return;
  }
  // The scroller is brought up to date first, so that the repaint uses the new extent.
  UpdateScroller();
  Invalidate(true);
}

void TheoProfWin::Paint(DrawContext& dc, bool, const DrawRect&) {
  const SectionPlotLayout* l = Layout();
  if (!l) return;
  const DrawFont oldFont = dc.SelectFont(PlotFont());
  PaintAxes(dc);

  // The old pen goes back before the blocks are drawn, so the curve's pen does not carry over to
  // them.
  const DrawPen oldPen = dc.SelectPen(DrawPen{2, 0});
  PaintCurve(dc, modelCurve);
  dc.SelectPen(oldPen);

  PaintBlocks(dc, blocks, false);
  if (PrintingFlag) PaintPrintedLabels(dc);
  dc.SelectFont(oldFont);
}

void TheoProfWin::EvLButtonDown(uint32_t, const DrawPoint& point) {
  if (!GetScroller()) return;  // never laid out
  // The click is moved into drawing coordinates first, because plotLayout knows nothing of the
  // scroll position.
  const DrawPoint p = DrawingPoint(point);
  const int32_t hit = BlockAt(plotLayout.KmAt(p.x), plotLayout.ElevationAt(p.y));
  if (hit >= 0) {
    selectedBlock = hit;
    ShowBlockReadOuts(*blocks.GetAt(hit), params.rate);
  } else {
    ui::Ui().Beep();
    BlankBlockReadOuts();
  }
  Invalidate(true);
}

// The pick is kept as an index, so the block is looked up afresh here and nothing is shown if
// there is none at that index.
void TheoProfWin::EvSetFocus() {
  if (const Block* b = selectedBlock >= 0 ? blocks.GetAt(selectedBlock) : nullptr)
    ShowBlockReadOuts(*b, params.rate);
}

void TheoProfWin::EvKillFocus() {
  SectionPlotWin::EvKillFocus();
  BlankBlockReadOuts();
}

void TheoProfWin::BlankReadOutsBeyondProfile() {
  SetGadgetText(StatusGadgets[0], "");
  SectionPlotWin::BlankReadOutsBeyondProfile();
}
