#pragma once
// TheoProfileEngine: the theoretical magnetic profile without its window. One
// side of a ridge spreading at one rate: flat blocks of alternating polarity,
// one per chron from the last (youngest) to the oldest chron, at a typed
// depth, magnetized along the axial-dipole field of a paleolatitude; their
// total-field anomaly without cutoff; and the layout of the plot. The window
// class derives from it and supplies the progress display.
//
// Units: profile x in km from the axis (xMin = 0); z elevation in km, negative
// below sea level; anomalies nT; block angles radians, the parameters' angles
// degrees.
//
// The engine keeps its own copy of the parameters and of the time scale, so
// the profile stays valid whatever happens to the project's lists after it
// was built (the window outlives the project window).
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "ondri/data/Records.h"
#include "ondri/model/ModelRecords.h"
#include "ondri/model/SectionPlot.h"
#include "ondri/model/TheoParams.h"

class Progress;

class TheoProfileEngine {
 public:
  // Copies the parameters and every chron of the time scale.
  TheoProfileEngine(const TheoParams& params, const List<TimeScaleChron>& timeScale);
  virtual ~TheoProfileEngine();
  TheoProfileEngine(const TheoProfileEngine&) = delete;
  TheoProfileEngine& operator=(const TheoProfileEngine&) = delete;

  // ---- model extents ----
  double xMax = 0, xMin = 0;  // km; xMin is 0
  double zMin = 0, zMax = 0;  // km: the layer's bottom, and 1 km above it
  // The plot as last laid out by ComputeRanges (anomaly, section scale from
  // zMax down to zMin).
  SectionPlotLayout plotLayout;
  // kComplete: the model is valid; kModelNotBuilt: it could not be built.
  // Only ComputeModel sets kComplete.
  static constexpr int32_t kComplete = 0;
  static constexpr int32_t kModelNotBuilt = 1;
  int32_t state = kModelNotBuilt;

  // ---- the model ----
  List<Block> blocks;             // right-side blocks from the axis outward
  List<ProfilePoint> modelCurve;  // every resolution km from xMin to xMax
  TheoParams params;              // the engine's own copy
  List<TimeScaleChron> chrons;    // the engine's own copy of the time scale

  // The computation of the window's construction: GenerateModel, then
  // CalcAnomalies and ComputeRanges. Returns the state.
  int32_t ComputeModel();

  // Step commands. Each returns false, changing nothing, when the step is
  // refused (the window beeps); otherwise it applies the step and recomputes.
  // Rate: a decrease only while the rate is greater than the step. Obliquity:
  // an increase only below 150 degrees, a decrease only above 30 (a step may
  // pass the bound). Both rebuild the blocks from `params`. A step that makes
  // the profile or a block too long for the resolution (ModelEngine::
  // SamplesFit) is refused before anything is built, with finestResolution
  // set, and one that makes the profile shorter than the resolution with
  // coarsestResolution set; one whose model cannot be built otherwise is
  // refused and the model rebuilt as it was. Magnetization: +delta or -delta
  // on every block (not on `params`, so a rebuild restores the typed value);
  // a decrease only while the first block's magnetization is greater than
  // the step.
  bool ChangeVelocity(double delta);
  bool ChangeObliquity(double delta);
  bool ChangeMagnetization(double delta);
  // After a rate or obliquity step refused for the resolution: the finest
  // resolution (km) the stepped profile allows, rounded up to three
  // significant digits, or the coarsest (the profile's length, rounded down
  // to three significant digits) after a rate step that made the profile
  // shorter than the resolution; 0 after any other step.
  double finestResolution = 0;
  double coarsestResolution = 0;

  // Lays the blocks from lastChron through oldestChron (or to the end of the
  // time scale when the oldest chron comes before the last) and sets xMax.
  // False when a chron is not in the time scale, the resolution cannot
  // sample the profile (ModelEngine::SamplesFit) or a block cannot be made.
  bool GenerateModel();
  // One block from `start` km, `width` km across the isochrons; null for a
  // width of exactly 0, a resolution that cannot sample the block or does not
  // advance x there, an obliquity that gives no finite extent, or when memory
  // runs out.
  Block* MakeBlock(const TimeScaleChron* chron, double start, double width, double magnetization,
                   double obliquity, uint8_t polarity);
  // Inclination and declination of the axial-dipole field at the paleolatitude.
  void SetBlockMagnetization(Block* block);
  // Fills modelCurve from xMin to xMax every resolution km (sample k at
  // xMin + k resolution, the last not beyond xMax), every block at every
  // sample; false, with no sample, when the resolution cannot sample the
  // profile or memory runs out (the curve is never cut short).
  bool CalcAnomalies();
  // `plotLayout` from the model curve and the parameters.
  void ComputeRanges();

  // Age (Ma) of the crust at x km: 2 x / rate.
  double AgeAtDistance(double x) const;
  // Index of the first block whose polygon holds the section point (x km,
  // z km), or -1.
  int32_t BlockAt(double x, double z);
  // The text table: a header line, then " %9.3f %6.1f" of (x, anomaly) for
  // every point, each line ending in CR LF. The file is replaced only once it
  // is complete; false when it cannot be written, with why in *error
  // (io::WriteFaultText).
  bool WriteProfileTable(const std::string& path, std::string* error = nullptr) const;

 protected:
  // A shown progress display for one computation, or null for none. parented:
  // whether it belongs to the window (else it has no parent).
  virtual Progress* CreateProgress(bool parented, const char* caption);

 private:
  // The chrons named lastChron (searched from the youngest) and oldestChron
  // (from the oldest); null when absent.
  const Node<TimeScaleChron>* LastChron() const;
  const Node<TimeScaleChron>* OldestChron() const;
  // Width (km, across the isochrons) of the chron's block, and its extent
  // along the profile.
  double ChronWidth(const TimeScaleChron& chron) const;
  double Extent(double width) const;
  // The profile's length (TheoProfileLength); 0 without the oldest chron.
  double ProfileLength() const;
  // The longest length the resolution samples: the profile, or a block's
  // extent; 0 when a chron is absent.
  double LongestSampledLength() const;
  // Sets the step's field to `value` and rebuilds; refused for the
  // resolution (finestResolution) or as RebuildOrRestore.
  bool StepTo(double& field, double value);
  bool Rebuild();
  // Rebuilds after a step that set `field` from `old`; when the new model
  // fails, puts `old` back, rebuilds and returns false.
  bool RebuildOrRestore(double& field, double old);
};
