#pragma once
// Workspace: the project state that Rudova shows at one map age, without a
// window. It holds the rotation model, the rotation tree with the age it was
// built at, the index-parallel element lists of Reconstruction.h (every
// element at present day, what is saved, and its twin at the map age, what is
// drawn, hit-tested and edited), the overlays' elements (never saved), the
// default colour table of scalar fields, and which displayed element is
// current. The window's rooms and tool forms are each handed the one
// workspace of the main window (rudova/MapWorkspace.h).
//
// The map age (Ma) enters through SetAge alone; everything else that needs
// it (the tree again after a model edit, an edit carried back to present
// day) takes Age(), the age the tree stands for.
//
// Ownership: the lists hold pointers to their data and free only their nodes;
// whoever empties a list of elements or of model nodes disposes of them first.
#include <concepts>
#include <functional>
#include <string>

#include "containers/List.h"
#include "containers/XTree.h"
#include "kinematics/FiniteRotation.h"
#include "kinematics/RotationModel.h"
#include "rudova/core/ColorTable.h"
#include "rudova/core/ElementRecord.h"
#include "rudova/core/Reconstruction.h"

// The text of a reconstruction that could not be made (memory ran out).
inline constexpr const char* kReconstructionFailed = "Unable to create reconstruction";

// Builds `tree` at age t from `model`: cleared first, and left empty for a
// model without rotations, which is no failure (its elements stay where they
// are at every age). False with the builder's text in `error` when the
// builder fails; the tree is then as the builder left it.
bool BuildTreeAt(const XList<ModelNode>& model, double t, XTree<FiniteRotation>* tree, std::string* error);

template <class E>
  requires std::derived_from<E, ElementRecord>
class Workspace {
 public:
  XList<ModelNode> RotationModel;
  XTree<FiniteRotation> RotationTree;
  XList<E> PresentDayElements;
  XList<E> DisplayedElements;
  XList<E> OverlayElements;  // each node's tag is the element's overlay number
  ColorTable DefaultColorTable;

  // The current element: the displayed element being edited, and its index
  // in DisplayedElements and, the same, of its twin in PresentDayElements;
  // null and -1 while none is. Both are set together, here alone, so that
  // they always name the same element.
  E* CurrentElement() const { return current_; }
  int32_t CurrentIndex() const { return currentIndex_; }
  // Makes the displayed element at `index` current (none when there is none
  // at that index).
  void SetCurrent(int32_t index) {
    current_ = index >= 0 ? DisplayedElements.GetAt(index) : nullptr;
    currentIndex_ = current_ ? index : -1;
  }
  void ClearCurrent() { SetCurrent(-1); }

  // The map age, Ma, that the tree and the displayed list stand for; 0 until
  // the first SetAge.
  double Age() const { return age_; }

  // Makes t the map age: builds the tree at t and shows every pair at t. A
  // tree that cannot be built gives the builder's text, and the pairs are
  // shown on the tree as the builder left it (plates missing from it stay at
  // their present-day positions); a
  // reconstruction that runs out of memory gives kReconstructionFailed (see
  // ReconstructPairs for what stays). False on either; TreeBuilt() and
  // Reconstructed() tell which (the tree's text is the one given when both
  // fail). `meanwhile`, if set, runs once on the calling thread once the tree
  // is built, while the pairs are turned on the other cores: it may read the
  // tree and TreeBuilt(), not the elements (ReconstructPairs).
  bool SetAge(double t, std::string* error, const std::function<void()>& meanwhile = {}) {
    age_ = t;
    const bool built = BuildTree(error);
    const bool shown = Reconstruct(meanwhile);
    if (!shown && built && error) *error = kReconstructionFailed;
    return built && shown;
  }

  // The tree again at Age(), after the model changed; false, with the text
  // in `error`, when it cannot be built.
  bool BuildTree(std::string* error) {
    treeBuilt_ = BuildTreeAt(RotationModel, age_, &RotationTree, error);
    return treeBuilt_;
  }
  // True when the last BuildTree (or SetAge) built its tree.
  bool TreeBuilt() const { return treeBuilt_; }

  // Every pair again at Age() on the tree as it stands (after a rotation of
  // the tree was edited in place).
  bool Reconstruct(const std::function<void()>& meanwhile = {}) {
    reconstructed_ = ReconstructAt(age_, &RotationTree, PresentDayElements, &DisplayedElements, 0, meanwhile);
    return reconstructed_;
  }
  // True when the last Reconstruct (or SetAge) updated every pair.
  bool Reconstructed() const { return reconstructed_; }

 private:
  E* current_ = nullptr;
  int32_t currentIndex_ = -1;
  double age_ = 0;
  bool treeBuilt_ = true;  // an empty model needs no tree
  bool reconstructed_ = true;
};
