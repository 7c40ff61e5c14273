#pragma once
// The project lists a command refills, set aside while it reads, so that a
// file that proves bad leaves the project's data exactly as they were: the
// chosen process-wide lists are emptied for the reader (their contents kept
// here); Commit discards the old contents, and Restore (or the destructor,
// when neither ran) throws away what was read and gives the old contents
// back.
#include "containers/List.h"
#include "ondri/data/ProcessData.h"

class ListsBackup {
 public:
  enum : unsigned { kTrack = 1, kProjected = 2, kFlowLine = 4 };

  explicit ListsBackup(unsigned which) : which_(which) { SwapAll(); }
  ~ListsBackup() { Restore(); }
  ListsBackup(const ListsBackup&) = delete;
  ListsBackup& operator=(const ListsBackup&) = delete;

  // The old contents back, before a failure is reported, so that the window
  // repainted behind the message shows the project as it was.
  void Restore() {
    if (done_) return;
    done_ = true;
    ClearCurrent();
    SwapAll();
  }

  // The new contents stay; the old ones are freed.
  void Commit() {
    if (done_) return;
    done_ = true;
    trackData_.Clear();
    trackPoints_.Clear();
    projData_.Clear();
    projPoints_.Clear();
    flowLine_.Clear();
    if (which_ & kProjected) ProjectedDataChanged();
  }

 private:
  void SwapAll() {
    if (which_ & kTrack) {
      TrackDataList.Swap(trackData_);
      TrackPointList.Swap(trackPoints_);
    }
    if (which_ & kProjected) {
      ProjDataList.Swap(projData_);
      ProjPointList.Swap(projPoints_);
    }
    if (which_ & kFlowLine) FlowLineList.Swap(flowLine_);
  }
  void ClearCurrent() {
    if (which_ & kTrack) {
      TrackDataList.Clear();
      TrackPointList.Clear();
    }
    if (which_ & kProjected) {
      ProjDataList.Clear();
      ProjPointList.Clear();
    }
    if (which_ & kFlowLine) FlowLineList.Clear();
  }

  unsigned which_;
  bool done_ = false;
  List<ShipTrackDatum> trackData_, projData_;
  List<LonLatPoint> trackPoints_, projPoints_, flowLine_;
};

// A command's own list of the records of a file, freed when the command ends
// whatever way it ends.
template <class T>
struct LocalRecords : List<T> {
  LocalRecords() = default;
  ~LocalRecords() { this->Clear(); }
  LocalRecords(const LocalRecords&) = delete;
  LocalRecords& operator=(const LocalRecords&) = delete;
};
