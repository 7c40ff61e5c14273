#pragma once
// ModelWin: the forward-modelling window. It compares the measured anomaly of
// the projected ship-track data with the anomaly of the magnetization model
// (ModelEngine) in one scrolled drawing at a fixed scale: the anomaly panel
// (measured and model anomaly, nT against signed km, negative on the left
// half) over the section of the visible blocks (black normal, white reversed
// polarity). The user selects blocks with the mouse or the keys and steps the
// spreading rate, magnetization and obliquity of their chrons; every step
// rebuilds the model at once and the picture follows.
//
// The whole model is computed in the constructor, behind progress dialogs,
// before the window exists; the window never fails to construct. A model
// that failed tells so once, when the window is set up
// (kIdsProjectedDataCorrupted, kIdsBadRotationFile or kIdsBadTimeScale),
// paints nothing and closes at its first focus.
//
// A step refused at a limit beeps and changes nothing. A step whose model
// cannot be built shows kIdsBadTimeScale and puts the model back as it was
// before the step; only when that fails too does the window stop showing the
// model.
#include <cstdint>
#include <string>
#include <vector>

#include "containers/List.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ModelRecords.h"
#include "ondri/model/SectionPlot.h"
#include "ondri/model/ui/SectionPlotWin.h"

class QFocusEvent;
class QKeyEvent;

class ModelWin : public SectionPlotWin, public ModelEngine {
 public:
  // Takes both halves (km lengths, origin first) and the open basement grid.
  // Places every datum of ProjDataList on the profile (state 2 when one lies
  // on neither half or memory runs out on the way), then builds the model from the process-wide time scale,
  // spreading model and global parameters (states of ModelEngine).
  ModelWin(double leftLength, double rightLength, List<FlowLineHalfNode>* leftHalf,
           List<FlowLineHalfNode>* rightHalf, const GridDescriptor& basement);
  ~ModelWin() override;

  // The measured anomaly of every projected datum, in ProjDataList's order,
  // at its signed distance; gapFlags[i] set: no line from datum i to i + 1.
  List<ProfilePoint> observedCurve;
  std::vector<uint8_t> gapFlags;
  // The drawing as last laid out (Relayout).
  SectionPlotLayout plotLayout;

  // ---- window ----
  // A failed model's message (kIdsProjectedDataCorrupted, kIdsBadRotationFile,
  // kIdsBadTimeScale), else the plot cursor.
  void SetupWindow() override;
  // The message of the last failed build: kIdsBadTimeScale with what was
  // found (the time scale, or the profile distance where the basement grid has
  // no depth), or the finest or coarsest resolution the profile allows
  // (kIdsResolutionTooFine, kIdsResolutionTooCoarse).
  std::string FailureText() const;
  // Offers an edited model to the project (kIdsUpdateProject, the window's
  // title below it); refuses only when that question is left by Escape or its
  // close button, which keeps the window and its edits.
  bool CanClose() override;
  void Paint(DrawContext& dc, bool erase, const DrawRect& rect) override;
  const SectionPlotLayout* Layout() const override { return state == kComplete ? &plotLayout : nullptr; }
  double ReadOutAge(double x) override;
  // Ranges and scales from the curves, the basement depths read so far and
  // the global parameters; the scroll range follows.
  void Relayout();

  // ---- selection and read-outs ----
  // Scrolling keys; Tab selects the next block, Shift+Tab adds it, Space adds
  // the next block of the same side.
  void EvKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags) override;
  // Selects the block under the pointer (added with Shift); beside every
  // block: a beep and an empty selection.
  void EvLButtonDown(uint32_t modKeys, const DrawPoint& point) override;
  // A failed window closes; a valid one shows its last selected block.
  void EvSetFocus() override;
  // The status bar and the five control-bar read-outs blanked.
  void EvKillFocus() override;
  // The control-bar read-outs of block `index`.
  void ShowReadOuts(int32_t index);
  static void BlankReadOuts();

  // ---- commands ----
  void CmChangeVelocity(double dv);
  void CmMagPlus1();
  void CmMagMinus1();
  void CmChangeObliquity(double step);
  void CmChronGrouping();
  void CmResetModel();
  void CmResetLeft();
  void CmResetRight();
  void CmRebuild();
  // Sends the project window the chrons of the spreading model that this
  // window changed since it opened or last updated (ChangedChrons); the
  // project keeps its values of the others. `changed` is cleared only when
  // the project took them (a beep when it could not).
  void CmUpdateProject();
  void CmAddRidgeJump();
  void CmRemoveRidgeJump();
  void CmCrossingPoints();

  void CeUpdateProject(CommandEnabler& ce);
  void CeStep(CommandEnabler& ce);
  void CeAddRidgeJump(CommandEnabler& ce);
  void CeRemoveRidgeJump(CommandEnabler& ce);
  void CeCrossingPoints(CommandEnabler& ce);
  void CeChronGrouping(CommandEnabler& ce);

  // ---- Save As and Print (PlotWin) ----
  bool PlotGuard() const override { return state != kComplete; }
  int SaveFilterId() const override { return kIdsAnomalyTableFilter; }
  std::string DefaultExtension() const override { return "txt"; }
  bool WriteTable(const std::string& path, std::string* reason) override;

 protected:
  Progress* CreateProgress(bool parented, const char* caption) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab are the window's own keys, not a move of the focus.
  bool focusNextPrevChild(bool next) override;

 private:
  // Places the projected data; false when a datum is on neither half or a
  // point cannot be allocated.
  bool PlaceMeasuredData();
  void RegisterCommands();
  // What follows an edit: a beep for a refused step, kIdsBadTimeScale for a
  // failed one, and the new picture.
  void EditDone(EditResult result);
  // After a change of the selection: the read-outs of `readOutBlock` (none
  // when -1) and a repaint.
  void SelectionChanged(int32_t readOutBlock);
  // Asks `messageId` (Yes/No); true unless the answer is No.
  static bool Confirm(int messageId);
  // After a complete model: says once that walls were laid vertical instead
  // of at Dip, until a model without such walls, after which it may say so again.
  void TellVerticalWalls();

  bool shiftHeld_ = false;          // Shift with the key being handled
  bool closeRequested_ = false;     // a failed window asked its frame to close
  bool wallsToldVertical_ = false;  // TellVerticalWalls has spoken for the present model
};
