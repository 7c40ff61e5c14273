#pragma once
// MagProfile: what the magnetic profile window shows and computes, without
// the window: the projected data placed on the flow line as (signed
// distance, anomaly) samples with their gap flags, the axis ranges, the
// centred moving-average spike filter and the hand-over of its result to the
// project. The window (MagProfileWin) holds one and paints from it.
#include <cstdint>
#include <string>
#include <vector>

#include "containers/List.h"
#include "ondri/data/Records.h"
#include "ondri/model/ModelRecords.h"

class MagProfile {
 public:
  // Places each datum of `data` (in list order) along the left half
  // (negative distance), else along the right half; placing ends at the first
  // datum on neither, and the axis ranges are then left unrounded. Owns both
  // halves from now on. `sorted`: `data` is ProjDataList itself, in which
  // case the profile remembers the data's generation.
  MagProfile(List<ShipTrackDatum>& data, List<FlowLineHalfNode>* leftHalf, List<FlowLineHalfNode>* rightHalf,
             bool sorted);
  ~MagProfile();
  MagProfile(const MagProfile&) = delete;
  MagProfile& operator=(const MagProfile&) = delete;

  double anomalyMax = 0;   // nT, top of the axis
  double anomalyMin = 0;   // nT, bottom of the axis
  double distanceMax = 0;  // km
  double distanceMin = 0;  // km
  int32_t count = 0;       // samples placed
  uint8_t filtered = 0;    // a filter result waits to be sent to the project
  uint8_t sorted = 0;
  uint64_t dataGeneration = 0;           // ProjDataGeneration the samples belong to
  std::vector<ProfilePoint> samples;     // count of them
  std::vector<uint8_t> gapFlags;         // 1 = no line to the next sample
  List<FilteredValue> filteredValues;    // the last filter run, one per sample
  List<FlowLineHalfNode>* rightHalf = nullptr;  // owned
  List<FlowLineHalfNode>* leftHalf = nullptr;   // owned

  // The filter size typed in its dialog: its first 32 characters must be one
  // whole number (blanks around it allowed; "5.9" or "5x" is no size, rather
  // than 5). False unless positive, odd and in the i32 range, with the text to
  // show in `error`: kIdsBadFilterSize, or for a positive number beyond the
  // range, that it is too large and the largest allowed.
  static bool ParseWindowSize(const char* text, int32_t* size, std::string* error = nullptr);
  // Replaces every anomaly by the mean of the `windowSize` anomalies centred
  // on it (an odd size; the end samples repeated beyond the ends), all taken
  // before this run; records the result in filteredValues and sets
  // `filtered`. The anomaly axis becomes exactly the filtered range. False,
  // with the profile and the last result as they were, when memory runs out.
  bool SpikeFilter(int32_t windowSize);
  // Update Project is offered for a filtered profile of ProjDataList itself.
  bool CanUpdateProject() const { return filtered && sorted; }
  // Whether filteredValues may be handed to the project: false with message
  // kIdsFilteredDataMismatch in `error` when ProjDataList changed since the
  // samples were taken (the values would land on other data, or past their
  // end).
  bool MayUpdateProject(std::string* error) const;
  // After the project took filteredValues: empties them, clears `filtered`
  // and takes the data's new generation (the samples are the project's again).
  void ProjectUpdated();

  // Pixels per km and per nT over a client area of w x h; 0 without samples.
  double ScaleX(int w) const;
  double ScaleY(int h) const;
  // Status-bar read-outs at client pixel (px, py): "%6.0f Km" and
  // "dT = %5.1f nT". False, texts untouched, without samples.
  bool ReadOut(int px, int py, int w, int h, std::string* distance, std::string* value) const;

 private:
  // Gives an empty distance or anomaly span room.
  void PadSpans();
};
