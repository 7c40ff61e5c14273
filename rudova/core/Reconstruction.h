#pragma once
// Reconstruction at an age: the map's elements are kept twice, at present day
// and as shown at the map age t (Ma), in two index-parallel lists (the n-th of
// one is the twin of the n-th of the other). These functions move geometry
// between the two with the plates' rotations of a rotation tree built at t
// (RotationTree.h).
//
// A plate's rotation at t is its total rotation in the tree, applied to a
// present-day position. There is none at t = 0, for plate 0, for plates
// missing from the tree and when the tree is empty: such elements stay at
// their present-day positions. Rotating back is the same pole with the angle
// negated.
#include <concepts>
#include <cstdint>
#include <functional>
#include <new>
#include <unordered_map>
#include <vector>

#include "containers/List.h"
#include "containers/XTree.h"
#include "kinematics/FiniteRotation.h"
#include "rudova/core/ElementRecord.h"

// A pair is shown at age t when t is 0, or when t lies in the present-day
// element's life span, both ends included.
bool VisibleAt(const ElementFields& presentDay, double t);

// The rotations of the plates at one age, each looked up in the tree once and
// kept ready to apply, so that a pass over many elements of few plates costs
// one tree search per plate, not per element. Moves the tree's cursor.
class PlateRotations {
 public:
  // Forward (present day to age t), or back to present day when `back`.
  PlateRotations(XTree<FiniteRotation>* tree, double t, bool back);

  double Age() const { return age_; }
  // Null when the plate has no rotation at the age (always at age 0).
  const RotationMatrix* Find(int32_t plateId);

 private:
  struct Entry {
    bool found = false;
    RotationMatrix matrix;
  };
  XTree<FiniteRotation>* tree_;
  double age_;
  bool back_;
  std::unordered_map<int32_t, Entry> cache_;
};

// Recomputes one displayed element from its present-day twin at the age of
// `rotations` (forward): a hidden pair gets visible 0 and keeps the geometry
// of the last age it was shown at; a shown one gets visible 1 and the twin's
// anchor and points, rotated by the plate's rotation when there is one. False
// when a point cannot be allocated; the displayed element then keeps the
// points rebuilt so far.
bool ReconstructElement(const ElementRecord& presentDay, ElementRecord* displayed, PlateRotations& rotations);

// The geometry alone of ReconstructElement, whatever the life span: the
// displayed element gets the twin's anchor and points at the age of
// `rotations`, its visible flag as it was. Brings an element hidden at the
// age to it before it is edited there. False as ReconstructElement.
bool PlaceAtAge(const ElementRecord& presentDay, ElementRecord* displayed, PlateRotations& rotations);

// A present-day element and its displayed twin.
struct TwinPair {
  const ElementRecord* presentDay;
  ElementRecord* displayed;
};

// Every pair at age t, as ReconstructElement on each in order would leave
// them, the work shared among the machine's cores (elements are independent;
// the results are those of one thread, to the bit). False at the first
// allocation failure: the pairs before stay updated, the failing one is as
// ReconstructElement left it, the pairs after are untouched; no memory for the
// pass's own tables fails it before any pair is touched. `threads` 0 lets
// the pass choose by the number of points; 1 is the single-thread pass.
// Present-day points are rotated from the unit vectors their elements keep
// (ElementRecord::keptUnits), made again for points edited since; a
// present-day element stands in one pair at most, since its kept vectors are
// written by the thread that has its pair. `meanwhile`, if set, runs once on
// the calling thread while the other threads turn the points; by then the
// tree is read no more, so it may walk the tree, but it must not touch the
// elements. When it throws, the pass stops taking pairs and answers false.
bool ReconstructPairs(double t, XTree<FiniteRotation>* tree, const std::vector<TwinPair>& pairs,
                      unsigned threads = 0, const std::function<void()>& meanwhile = {});

// Every pair of the index-parallel lists at age t, from their heads to the end
// of the shorter, as ReconstructPairs.
template <class E>
  requires std::derived_from<E, ElementRecord>
bool ReconstructAt(double t, XTree<FiniteRotation>* tree, const XList<E>& presentDay, XList<E>* displayed,
                   unsigned threads = 0, const std::function<void()>& meanwhile = {}) {
  std::vector<TwinPair> pairs;
  Node<E>* shown = displayed->head;
  try {
    for (const Node<E>* present = presentDay.head; present && shown; present = present->next, shown = shown->next)
      pairs.push_back({present->data, shown->data});
  } catch (const std::bad_alloc&) {
    return false;  // no pair touched yet
  }
  return ReconstructPairs(t, tree, pairs, threads, meanwhile);
}

// Carries the geometry of an edited displayed element, shown at age t, back to
// its present-day twin. A spot: the anchor, rotated back. A lineament or
// block: the points, copied and rotated back, and the twin's anchor becomes
// its first point (kept as it was when there is none). Any other kind (a
// scalar field): anchor, width and height as they are; its picture is the
// caller's. Nothing else of the twin changes. False when a point cannot be
// allocated: the twin keeps the points copied so far and its anchor.
bool CarryBackToTwin(const ElementRecord& edited, double t, XTree<FiniteRotation>* tree, ElementRecord* twin);

// Turns a copy of an element shown at age t into its present-day twin: its
// anchor and points rotated back when its plate has a rotation at t.
void RotateToPresentDay(ElementRecord* copy, double t, XTree<FiniteRotation>* tree);
