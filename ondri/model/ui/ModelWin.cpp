/*
 * Shows measured and modelled anomalies over a section of blocks, and turns keys, clicks and
 * commands into edits of the model. The constructor places the measured data, computes the model
 * and lays out the drawing; from then on `state` decides what the window may do, since Layout()
 * gives Paint nothing unless the model is complete. Edit commands call ModelEngine and pass its
 * EditResult to EditDone, which lays out again, refreshes the read-outs and repaints. Selection
 * changes go through SelectionChanged instead, as they leave the layout as it is.
 */
#include "ondri/model/ui/ModelWin.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <limits>

#include "ondri/data/LayerData.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/SaveTarget.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ModelOutputs.h"
#include "ondri/model/ProfileGeometry.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/ProgressDlg.h"
#include "ondri/model/ui/RmRidgeJumpDlg.h"
#include "ondri/model/ui/SetRidgeJumpDlg.h"
#include "ondri/model/ui/Shell.h"
#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/Bars.h"
#include "platform/windows/MdiChild.h"

namespace {

constexpr uint32_t kKeyTab = 9;
constexpr uint32_t kKeySpace = 32;

// These two index ProjectPens, so they must keep step with the order of that table.
constexpr int kModelPen = 2;     // project pen "Model Anomalies"
constexpr int kMeasuredPen = 3;  // project pen "Measured Anomalies"
constexpr DrawPen kSelectionPen{2, 0x0000FF};

void ShowText(const std::string& text) { ui::Ui().Message(text, LoadStringUtf8(kIdsProductName), ui::Icon::None); }

void ShowMessage(int id) { ShowText(LoadStringUtf8(id)); }

DrawPen ProjectPen(int k) { return DrawPen{ProjectPens[k].width, ProjectPens[k].color}; }

}  // namespace

// The commands are registered first, so they are bound even when the model fails. Data that cannot
// be placed ends the work before ComputeModel. The model is computed in this body rather than in
// the base constructor, because only here do virtual calls such as CreateProgress reach this
// class's override.
ModelWin::ModelWin(double leftLength, double rightLength, List<FlowLineHalfNode>* leftHalf,
                   List<FlowLineHalfNode>* rightHalf, const GridDescriptor& basement)
    : ModelEngine(leftLength, rightLength, leftHalf, rightHalf, basement) {
  RegisterCommands();
  if (!PlaceMeasuredData()) {
    state = kDataOffFlowLine;
    return;
  }
  if (ComputeModel() == kComplete) Relayout();
}

ModelWin::~ModelWin() { observedCurve.Clear(); }

bool ModelWin::PlaceMeasuredData() {
  // Sized before the walk, with every flag clear; k moves with the list, so gapFlags[k] belongs to
  // the k-th point of observedCurve. Paint relies on that pairing. A failure on the way leaves the
  // points placed so far in the curve.
  gapFlags.assign(static_cast<size_t>(ProjDataList.Count()), 0);
  size_t k = 0;
  for (Node<ShipTrackDatum>* n = ProjDataList.head; n; n = n->next, ++k) {
    const ShipTrackDatum& d = *n->data;
    const LonLatPoint p{d.longitude, d.latitude};
    double x = 0;
    if (!PlaceOnFlowLine(leftHalf, rightHalf, p, &x)) return false;
    if (!AppendCopy(observedCurve, ProfilePoint{x, d.anomaly})) return false;
    gapFlags[k] = d.gap;
  }
  return true;
}

void ModelWin::RegisterCommands() {
  struct Step {
    int id;
    double delta;
  };
  // Naming Step in the first entry fixes the element type of the whole list; the bare braces after
  // it could not be deduced by themselves.
  for (const Step s : {Step{kCmVelPlus01, 0.1}, {kCmVelPlus05, 0.5}, {kCmVelPlus1, 1}, {kCmVelPlus5, 5},
                       {kCmVelPlus10, 10}, {kCmVelPlus50, 50}, {kCmVelMinus01, -0.1}, {kCmVelMinus05, -0.5},
                       {kCmVelMinus1, -1}, {kCmVelMinus5, -5}, {kCmVelMinus10, -10}, {kCmVelMinus50, -50}}) {
    // The step is captured by value, because s is gone when the command is chosen.
    OnCommand(s.id, [this, d = s.delta] { CmChangeVelocity(d); });
    OnEnable(s.id, &ModelWin::CeStep);
  }
  OnCommand(kCmMagPlus1, &ModelWin::CmMagPlus1);
  OnCommand(kCmMagMinus1, &ModelWin::CmMagMinus1);
  OnEnable(kCmMagPlus1, &ModelWin::CeStep);
  OnEnable(kCmMagMinus1, &ModelWin::CeStep);
  for (const Step s : {Step{kCmOblPlus10, 10}, {kCmOblPlus1, 1}, {kCmOblMinus10, -10}, {kCmOblMinus1, -1}}) {
    OnCommand(s.id, [this, d = s.delta] { CmChangeObliquity(d); });
    OnEnable(s.id, &ModelWin::CeStep);
  }
  OnCommand(kCmChronGrouping, &ModelWin::CmChronGrouping);
  OnEnable(kCmChronGrouping, &ModelWin::CeChronGrouping);
  OnCommand(kCmResetModel, &ModelWin::CmResetModel);
  OnCommand(kCmResetLeft, &ModelWin::CmResetLeft);
  OnCommand(kCmResetRight, &ModelWin::CmResetRight);
  OnCommand(kCmRebuild, &ModelWin::CmRebuild);
  OnCommand(kCmUpdateProject, &ModelWin::CmUpdateProject);
  OnEnable(kCmUpdateProject, &ModelWin::CeUpdateProject);
  OnCommand(kCmAddRidgeJump, &ModelWin::CmAddRidgeJump);
  OnEnable(kCmAddRidgeJump, &ModelWin::CeAddRidgeJump);
  OnCommand(kCmRemoveRidgeJump, &ModelWin::CmRemoveRidgeJump);
  OnEnable(kCmRemoveRidgeJump, &ModelWin::CeRemoveRidgeJump);
  OnCommand(kCmCrossingPoints, &ModelWin::CmCrossingPoints);
  OnEnable(kCmCrossingPoints, &ModelWin::CeCrossingPoints);
}

Progress* ModelWin::CreateProgress(bool parented, const char* caption) {
  return ProgressDlg::ShowNew(parented ? this : nullptr, caption);
}

// ---- layout and painting ----

void ModelWin::Relayout() {
  // One range covers both curves, so they can be compared on the same scale: a model from -300 to
  // 250 and measurements from -120 to 400 give low -300 and high 400. The infinities make the
  // first value read replace both limits.
  double high = -std::numeric_limits<double>::infinity();
  double low = std::numeric_limits<double>::infinity();
  for (List<ProfilePoint>* curve : {&modelCurve, &observedCurve})
    for (const Node<ProfilePoint>* n = curve->head; n; n = n->next) {
      if (n->data->value > high) high = n->data->value;
      if (n->data->value < low) low = n->data->value;
    }
  plotLayout = LayOutSectionPlot(low, high, xMin, xMax, GlobalParameters.Mod_Res, depthMax, depthMin,
                                 GlobalParameters.Thickness);
  // Comes after the new plotLayout, since the scroll range follows the size of the drawing.
  UpdateScroller();
}

// Distances on the left half are negative, but its boundaries are looked up by positive distance:
// x = -40 asks leftBoundaries for 40. The origin itself counts as right.
double ModelWin::ReadOutAge(double x) {
  return x >= 0 ? AgeAtDistance(&rightBoundaries, x) : AgeAtDistance(&leftBoundaries, -x);
}

void ModelWin::Paint(DrawContext& dc, bool, const DrawRect&) {
  const SectionPlotLayout* l = Layout();
  if (!l) return;
  const DrawFont oldFont = dc.SelectFont(PlotFont());
  PaintAxes(dc);

  const DrawPen oldPen = dc.SelectPen(ProjectPen(kMeasuredPen));
  if (observedCurve.head) {
    size_t k = 0;
    // Carries the gap from one point to the next: the flag of point k decides how point k + 1 is
    // reached. With flags 0, 1, 0 the line runs from point 0 to 1, and point 2 starts a new one. A
    // point without a flag counts as having no gap.
    bool lineEnds = true;  // the first point starts a line
    for (const Node<ProfilePoint>* n = observedCurve.head; n; n = n->next, ++k) {
      const int32_t x = l->X(n->data->x), y = l->AnomalyY(n->data->value);
      if (lineEnds)
        dc.MoveTo(x, y);
      else
        dc.LineTo(x, y);
      lineEnds = k < gapFlags.size() && gapFlags[k] != 0;
    }
  }
  dc.SelectPen(ProjectPen(kModelPen));
  PaintCurve(dc, modelCurve);
  dc.SelectPen(oldPen);

  PaintBlocks(dc, blocks, true);
  // A printout gets labels in place of the selection, which only matters on the screen.
  if (PrintingFlag) {
    PaintPrintedLabels(dc);
  } else {
    // The selected blocks outlined; a vertex off the drawing is passed over.
    const DrawPen oldPen = dc.SelectPen(kSelectionPen);
    const auto inside = [l](const DrawPoint& p) {
      return p.x >= 0 && p.y >= 0 && p.x <= l->plotWidth && p.y <= l->plotHeight;
    };
    for (const Node<int32_t>* s = selection.head; s; s = s->next) {
      const Block* b = BlockAt(*s->data);
      if (!b || !b->visible || !b->vertices.tail) continue;
      const auto at = [l](const BlockVertex& v) { return DrawPoint{l->X(v.x), l->SectionY(v.z)}; };
      // The pen starts at the last vertex, so that the loop over all vertices closes the outline:
      // for A, B, C, D it moves to D, then draws to A, B, C and D. Where a vertex in between is
      // left out, its neighbours are joined directly.
      const DrawPoint last = at(*b->vertices.tail->data);
      if (!inside(last)) continue;
      dc.MoveTo(last.x, last.y);
      for (const Node<BlockVertex>* v = b->vertices.head; v; v = v->next) {
        const DrawPoint p = at(*v->data);
        if (inside(p)) dc.LineTo(p.x, p.y);
      }
    }
    dc.SelectPen(oldPen);
  }
  dc.SelectFont(oldFont);
}

// ---- life cycle ----

void ModelWin::SetupWindow() {
  // Only a complete model gets the base setup with its cursor. Each other state shows one message
  // and returns; the window is then closed by EvSetFocus.
  switch (state) {
    case kComplete:
      PlotWin::SetupWindow();
      TellVerticalWalls();
      return;
    case kDataOffFlowLine: ShowMessage(kIdsProjectedDataCorrupted); return;
    case kRotationModelFailed:
      // The detail in rotationError, when there is one, follows the general text after an empty
      // line.
      ShowText(LoadStringUtf8(kIdsBadRotationFile) + (rotationError.empty() ? "" : "\n\n" + rotationError));
      return;
    case kModelNotBuilt:
    case kResolutionTooFine:
    case kResolutionTooCoarse: ShowText(FailureText()); return;
    default: ShowMessage(kIdsBadTimeScale); return;  // no anomaly
  }
}

std::string ModelWin::FailureText() const {
  switch (failure) {
    case Failure::Resolution:
      // The cases are tried from the most to the least specific: a known finest resolution is
      // named, then a step that is not positive is reported. What is left breaks out to the
      // general text at the end.
      if (finestResolution > 0)
        return FormatStringText(kIdsResolutionTooFine, io::FormatGeneral(finestResolution));
      // Written as a negated comparison so that a NaN is caught together with zero and negative
      // steps.
      if (!(GlobalParameters.Mod_Res > 0)) return LoadStringUtf8(kIdsBadResolution);
      break;  // no step fits the profile: the model cannot be built
    case Failure::CoarseResolution:
      return FormatStringText(kIdsResolutionTooCoarse, io::FormatGeneral(coarsestResolution));
    case Failure::BasementGrid:
      return LoadStringUtf8(kIdsBadTimeScale) + "\n\n" +
             FormatStringText(kIdsGridHasNoDepth, io::FormatGeneral(failureX));
    case Failure::TimeScale:
      return LoadStringUtf8(kIdsBadTimeScale) + "\n\n" +
             FormatStringText(kIdsTimeScaleGivesNoBlocks, GlobalParameters.Last_Chron);
    case Failure::None: break;
  }
  return LoadStringUtf8(kIdsBadTimeScale);
}

bool ModelWin::CanClose() {
  // A failed or unedited model has nothing to offer the project, so the window closes without a
  // question.
  if (state != kComplete || !changed) return true;
  // Several model windows may be open (leaving asks each): the question
  // names this one by its title.
  std::string question = LoadStringUtf8(kIdsUpdateProject);
  if (const MdiChild* frame = Frame(); frame && !frame->windowTitle().isEmpty())
    question += "\n\n" + frame->windowTitle().toStdString();
  switch (ui::Ui().AskYesNoEscapeCancels(question, LoadStringUtf8(kIdsProductName), ui::Icon::Question)) {
    case ui::Answer::Yes:
      CmUpdateProject();
      return true;
    case ui::Answer::No:
      return true;
    default:
      return false;  // Escape: the edits stay, and so does the window
  }
}

void ModelWin::EvSetFocus() {
  if (state != kComplete) {
    // Not from inside the focus change: the frame goes once it is over.
    if (!closeRequested_) {
      // Focus may come again before the queued call runs; the flag keeps a second close from being
      // queued. Qt drops the call if the window is destroyed first, as the window is its context
      // object.
      closeRequested_ = true;
      QMetaObject::invokeMethod(this, [this] { CloseWindow(); }, Qt::QueuedConnection);
    }
    return;
  }
  if (selection.tail)
    ShowReadOuts(*selection.tail->data);
  else
    BlankReadOuts();
}

void ModelWin::EvKillFocus() {
  PlotWin::EvKillFocus();
  BlankReadOuts();
}

// ---- selection ----

void ModelWin::ShowReadOuts(int32_t index) {
  const Block* b = BlockAt(index);
  if (!b) {
    BlankReadOuts();
    return;
  }
  // A block's chron may have no parameters. ShowBlockReadOuts then gets a velocity of 0, which is
  // no real value, so the velocity field is blanked below. That has to come after the call, or the
  // 0 would stay visible.
  const ChronParams* p = ParamsOf(b->chronName);
  ShowBlockReadOuts(*b, p ? p->velocity : 0);
  if (p) {
    SetGadgetText(AsymmetryGadget, io::Format(LoadStringText(kIdsAsymmetryGadget), p->asymmetry));
  } else {
    SetGadgetText(VelocityGadget, "");
    SetGadgetText(AsymmetryGadget, "");
  }
}

void ModelWin::BlankReadOuts() {
  BlankBlockReadOuts();
  SetGadgetText(AsymmetryGadget, "");
}

void ModelWin::SelectionChanged(int32_t readOutBlock) {
  if (readOutBlock >= 0)
    ShowReadOuts(readOutBlock);
  else
    BlankReadOuts();
  Invalidate(true);
}

void ModelWin::keyPressEvent(QKeyEvent* event) {
  // EvKeyDown is not told about Shift, so the flag carries it while the base class handles the
  // key. Clearing it afterwards keeps a later EvKeyDown from seeing an old Shift.
  shiftHeld_ = (event->modifiers() & Qt::ShiftModifier) != 0;
  SectionPlotWin::keyPressEvent(event);
  shiftHeld_ = false;
}

// Qt asks this first when Tab is pressed; the answer false makes it pass the key on to
// keyPressEvent.
bool ModelWin::focusNextPrevChild(bool) { return false; }

void ModelWin::EvKeyDown(uint32_t key, uint32_t, uint32_t) {
  // Scrolling keys are dealt with before the state is tested; only the selection keys need a
  // complete model with blocks.
  if (key != kKeyTab && key != kKeySpace) {
    ScrollByKey(key);
    return;
  }
  if (state != kComplete || blocks.Count() == 0) return;
  // Space is tested first, so Shift makes no difference to it. A negative result means there is no
  // block to show, and neither read-outs nor picture are touched.
  const int32_t readOut = key == kKeySpace ? AddNextBlockOfSide() : shiftHeld_ ? AddNextBlock() : SelectNextBlock();
  if (readOut >= 0) SelectionChanged(readOut);
}

void ModelWin::EvLButtonDown(uint32_t modKeys, const DrawPoint& point) {
  if (state != kComplete) return;
  // The click goes from window to drawing coordinates, which takes in the scrolling, and then to
  // km and elevation, the units HitBlock works in.
  const DrawPoint p = DrawingPoint(point);
  const int32_t hit = HitBlock(plotLayout.KmAt(p.x), plotLayout.ElevationAt(p.y));
  if (hit < 0) {
    ui::Ui().Beep();
    selection.Clear();
    SelectionChanged(-1);
    return;
  }
  // The read-outs follow the block just clicked, unless ClickBlock returns a negative value.
  if (ClickBlock(hit, (modKeys & kMkShift) != 0) >= 0) SelectionChanged(hit);
}

// ---- editing ----

void ModelWin::EditDone(EditResult result) {
  // Ignored and Refused return at once, without a new layout or repaint. Restored and Failed share
  // one message and are told apart by `state` below: a restored model is complete and is laid out
  // again, while a failed one has its read-outs blanked and paints nothing.
  switch (result) {
    case EditResult::Ignored: return;
    case EditResult::Refused: ui::Ui().Beep(); return;
    case EditResult::Done: break;
    case EditResult::Restored:
    case EditResult::Failed: ShowText(FailureText()); break;
  }
  if (state == kComplete) {
    // The step may have changed the range of the curves or the depths, so the layout must be
    // renewed before the repaint asked for at the end.
    Relayout();
    TellVerticalWalls();
  }
  // The read-outs show the values the step has just set.
  if (state == kComplete && selection.tail)
    ShowReadOuts(*selection.tail->data);
  else
    BlankReadOuts();
  Invalidate(true);
}

void ModelWin::TellVerticalWalls() {
  // Speaks once for each run of models with vertical walls. Counts of 3, 5, 0 and 2 after four
  // edits give a message at 3, silence at 5, a reset at 0 and a new message at 2.
  const int64_t vertical = BlocksWithVerticalWalls();
  if (vertical == 0) {
    wallsToldVertical_ = false;
    return;
  }
  if (wallsToldVertical_) return;
  // Set before the message is shown, so that a call arriving while it is open stays silent.
  wallsToldVertical_ = true;
  // The text is formatted in Windows-1252 and converted as a whole. The casts give the counts the
  // exact type the variadic format call expects.
  ui::Ui().Message(io::Utf8FromWindows1252(io::Format(LoadStringText(kIdsWallsLaidVertical),
                                                      io::FormatGeneral(GlobalParameters.Dip).c_str(),
                                                      static_cast<long long>(vertical),
                                                      static_cast<long long>(blocks.Count()))),
                   LoadStringUtf8(kIdsProductName), ui::Icon::Information);
}

bool ModelWin::Confirm(int messageId) {
  return ui::Ui().AskYesNo(LoadStringUtf8(messageId), LoadStringUtf8(kIdsProductName), ui::Icon::Question) !=
         ui::Answer::No;
}

// The step commands share one path: ModelEngine makes the change and EditDone shows what came of
// it.
void ModelWin::CmChangeVelocity(double dv) { EditDone(ChangeVelocity(dv)); }
void ModelWin::CmMagPlus1() { EditDone(ChangeMagnetization(1)); }
void ModelWin::CmMagMinus1() { EditDone(ChangeMagnetization(-1)); }
void ModelWin::CmChangeObliquity(double step) { EditDone(ChangeObliquity(step)); }

void ModelWin::CmChronGrouping() {
  ToggleChronGrouping();
  SelectionChanged(-1);
}

void ModelWin::CmResetModel() {
  if (Confirm(kIdsResetModel)) EditDone(ResetModel());
}
void ModelWin::CmResetLeft() {
  if (Confirm(kIdsResetModelLeft)) EditDone(ResetLeft());
}
void ModelWin::CmResetRight() {
  if (Confirm(kIdsResetModelRight)) EditDone(ResetRight());
}
void ModelWin::CmRebuild() { EditDone(Rebuild()); }

void ModelWin::CmUpdateProject() {
  // Only the chrons this window changed: what another window sent the
  // project meanwhile stays there.
  std::vector<uint8_t> changedChrons;
  intptr_t taken = 0;
  // The order matters: ChangedChrons fills the list before its address is sent, and UpdateSent
  // runs only if the project took the data. The list is local, so the receiver has to read it
  // during the call.
  if (ChangedChrons(&changedChrons) &&
      SendToProjectWindow(kWmUpdateVelocityModel, reinterpret_cast<uintptr_t>(&changedChrons),
                          reinterpret_cast<intptr_t>(&chronParams), &taken) &&
      taken)
    UpdateSent();
  else
    ui::Ui().Beep();
}

void ModelWin::CmAddRidgeJump() {
  if (state != kComplete || !selection.head) return;
  SetRidgeJumpDlg dialog(this, RidgeJumpRoom());
  if (dialog.Execute() != ui::kIdOk) return;
  const EditResult result = AddRidgeJump(dialog.blockCount);
  // EditDone does not touch the read-outs when an edit is ignored or refused, so they are blanked
  // here for those results too.
  BlankReadOuts();
  EditDone(result);
}

void ModelWin::CmRemoveRidgeJump() {
  if (state != kComplete) return;
  RmRidgeJumpDlg dialog(this, RidgeJumpChrons());
  if (dialog.Execute() != ui::kIdOk) return;
  // The name belongs to the dialog, which lives until the end of this method and so outlasts the
  // call.
  const EditResult result = RemoveRidgeJump(dialog.chronName.c_str());
  BlankReadOuts();
  EditDone(result);
}

// ---- outputs ----

void ModelWin::CmCrossingPoints() {
  // The same condition as in CeCrossingPoints, so the command holds to it even when it is called
  // without the enabler.
  if (state == kModelNotBuilt) return;
  ui::FileDialogRequest request;
  request.filter = LoadStringUtf8(kIdsTextFilter);
  request.defaultExtension = "txt";
  const ui::FileChoice choice = ui::Ui().SaveFile(request);
  if (!choice.accepted || choice.path.empty()) return;
  // Asked before anything is written; a refusal ends the command without a message from here.
  if (!MayWriteNamedFile(choice.path, OpenProjectData())) return;
  std::string reason;
  if (!WriteCrossingPoints(choice.path, &reason))
    ui::Ui().Message(CannotSaveText(choice.path, reason), LoadStringUtf8(kIdsProductName), ui::Icon::None);
}

// Reached from PlotWin::CmSaveAs when the table entry of the filter is chosen; an error text left
// in `reason` is shown there.
bool ModelWin::WriteTable(const std::string& path, std::string* reason) {
  return WriteProfileTable(path, observedCurve, modelCurve, reason);
}

// ---- enablers ----

void ModelWin::CeUpdateProject(CommandEnabler& ce) { ce.Enable(changed != 0); }
void ModelWin::CeStep(CommandEnabler& ce) { ce.Enable(state == kComplete && selection.Count() > 0); }
// A jump is added at one block, so exactly one must be selected; the steps above accept several.
void ModelWin::CeAddRidgeJump(CommandEnabler& ce) { ce.Enable(state == kComplete && selection.Count() == 1); }
void ModelWin::CeRemoveRidgeJump(CommandEnabler& ce) { ce.Enable(state == kComplete && !RidgeJumpChrons().empty()); }
void ModelWin::CeCrossingPoints(CommandEnabler& ce) { ce.Enable(state != kModelNotBuilt); }
void ModelWin::CeChronGrouping(CommandEnabler& ce) {
  // The mode can be switched in any state; the check mark shows whether it is on.
  ce.Enable(true);
  ce.SetCheck(groupingMode ? 1 : 0);
}
