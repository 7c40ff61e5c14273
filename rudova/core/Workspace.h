#pragma once
// Workspace: the project state that Rudova shows at one map age, without a
// window. It holds the rotation model, the rotation tree with the age it was
// built at, and the index-parallel element lists of Reconstruction.h: every
// element at present day (what is saved) and its twin at the map age (what is
// drawn, hit-tested and edited).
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
  XList<ModelNode> rotationModel;
  XTree<FiniteRotation> rotationTree;
  XList<E> presentDay;
  XList<E> displayed;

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
    treeBuilt_ = BuildTreeAt(rotationModel, age_, &rotationTree, error);
    return treeBuilt_;
  }
  // True when the last BuildTree (or SetAge) built its tree.
  bool TreeBuilt() const { return treeBuilt_; }

  // Every pair again at Age() on the tree as it stands (after a rotation of
  // the tree was edited in place).
  bool Reconstruct(const std::function<void()>& meanwhile = {}) {
    reconstructed_ = ReconstructAt(age_, &rotationTree, presentDay, &displayed, 0, meanwhile);
    return reconstructed_;
  }
  // True when the last Reconstruct (or SetAge) updated every pair.
  bool Reconstructed() const { return reconstructed_; }

 private:
  double age_ = 0;
  bool treeBuilt_ = true;  // an empty model needs no tree
  bool reconstructed_ = true;
};
