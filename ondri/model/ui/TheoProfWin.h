#pragma once
// TheoProfWin: the theoretical-profile window. It shows the anomaly of the
// theoretical profile (TheoProfileEngine) over its section of blocks, black
// for normal and white for reversed polarity, at a fixed scale in a scrolled
// drawing. The step commands change the spreading rate, the magnetization of
// every block or the obliquity and rebuild at once; a refused step beeps, or
// says that the resolution is too fine for the stepped profile.
// A click picks a block for the control-bar read-outs.
//
// The window needs no project: it keeps its own copy of the parameters and
// of the time scale as it was when the window was made, so it stays open and
// working when the project window closes or another time scale is loaded.
// A model that cannot be built leaves the window empty.
#include <cstdint>
#include <string>
#include <vector>

#include "ondri/data/StringTable.h"
#include "ondri/model/TheoProfileEngine.h"
#include "ondri/model/ui/SectionPlotWin.h"

class TheoProfWin : public SectionPlotWin, public TheoProfileEngine {
 public:
  // Builds the model from the parameters and TimeScaleList (behind progress
  // dialogs), before the window is shown.
  explicit TheoProfWin(const TheoParams& params);
  ~TheoProfWin() override;

  const SectionPlotLayout* Layout() const override { return state == kComplete ? &plotLayout : nullptr; }
  double ReadOutAge(double x) override { return AgeAtDistance(x); }

  void Paint(DrawContext& dc, bool erase, const DrawRect& rect) override;
  // Picks the first block under the pointer: its read-outs on the control
  // bar; no block: a beep and blank read-outs, the earlier pick kept.
  void EvLButtonDown(uint32_t modKeys, const DrawPoint& point) override;
  // The picked block's read-outs again.
  void EvSetFocus() override;
  // The status bar and the four block read-outs blanked.
  void EvKillFocus() override;

  // Save As: the profile table (index 1), PNG (2) or BMP (3).
  int SaveFilterId() const override { return kIdsAnomalyTableFilter; }
  std::string DefaultExtension() const override { return "txt"; }
  bool WriteTable(const std::string& path, std::string* reason) override { return WriteProfileTable(path, reason); }

  // Block index of the last pick; -1 before the first.
  int32_t selectedBlock = -1;

 protected:
  Progress* CreateProgress(bool parented, const char* caption) override;
  // Right of the profile the age goes too.
  void BlankReadOutsBeyondProfile() override;

 private:
  // After a step: the new layout shown; when the step was refused, the
  // resolution's message or a beep.
  void StepDone(bool applied);
};
