#pragma once
// TRotationModelView: the main window's rotation-model room. It reads and
// writes the rotation-model file, keeps the grid RotationGrid (the model's
// editable copy) and the tree view RotationTreeView of the "Rotation Model"
// tab, records the rotations typed into the FRP edits or made with the rotate
// tool as pending edits, makes the grid the model again (Update Rotation
// Model), and shows the elements at the map age with their present-day twins
// kept in step. The model, the tree and both element lists are the
// workspace's (MapWorkspace).
//
// It is given at construction the map painter that redraws the map after a
// model or age change, the project room it asks to mark the project
// modified, and its own widgets, the grid and the tree view (pointers the
// frame sets when it makes them). The FRP edits, the age spin box and the
// reconstruction image are the frame's.
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "kinematics/FiniteRotation.h"
#include "rudova/Element.h"
#include "rudova/core/Workspace.h"
#include "rudova/model/PendingRotationEdit.h"

class QTreeWidget;
class QTreeWidgetItem;
class TMainWin;
class TMapPainter;
class TProjectCommands;
namespace forms {
class Grid;
}

class TRotationModelView {
 public:
  TRotationModelView(TMainWin& frame, Workspace<Element>& workspace, TMapPainter& painter, TProjectCommands& project,
                     forms::Grid*& grid, QTreeWidget*& treeView);
  TRotationModelView(const TRotationModelView&) = delete;
  TRotationModelView& operator=(const TRotationModelView&) = delete;

  // Rotation model file (RotationModelFile.cpp). Failures leave their text in
  // LastErrorText for the caller to show.
  //
  // LoadRotationModel: a file that cannot be read (missing, a line that does
  // not convert, memory) changes nothing. A file read whole fills the grid
  // (`fileRead` set), and its model replaces RotationModel, the tree and the
  // tree view only when it is accepted: valid, with rotations, and built into
  // a tree at the map age. A refused model moves no element: the model last
  // accepted stays in use, tree and view included, until the grid is
  // accepted by Update Rotation Model; the grid then counts as unapplied.
  bool LoadRotationModel(const std::string& path, bool* fileRead = nullptr);
  bool SaveRotationModel(const std::string& projectPath);
  bool ValidateRotationModel();

  // Rotation tree view (RotationTreeView.cpp): the tree's cursor node and its
  // subtree under `parent`; the tree and the whole view again at the map age.
  void FillRotationTreeView(QTreeWidgetItem* parent);
  void RebuildRotationTreeView();
  // A new root item "000 - Finite Rotations" (the anchor plate), not yet in
  // the view; null when no memory is left.
  static QTreeWidgetItem* NewTreeRoot();

  // Pending rotation edits (PendingRotationEdit.h tells how an edit is made).
  // Shows CurrentElement's plate rotation relative to its fixed plate at the
  // map age in OLat, OLon and OVel and enables the rotation edits.
  void ShowElementFRP();
  void FRPTyping();
  // Records the rotation in OLat, OLon and OVel as the pending edit of
  // CurrentElement's plate at the map age and writes it into RotationTree.
  void StoreEditedRotation();
  // The same for a rotation known more exactly than its "%.2f" texts (the
  // rotate tool's): the edit and the tree take these numbers as they are.
  void StoreEditedRotation(const PoleRotation& rotation);
  // Writes every pending edit into its grid row and empties the list; edits
  // the model or the grid has no place for are reported and left out.
  void ApplyPendingRotationEdits();
  // Update Rotation Model: the grid (with the pending edits written in)
  // becomes the model, the tree and the map follow. False, after its message,
  // when the grid's model was refused or could not be built or shown.
  bool UpdateRotationModel();
  void UpdateModelClick();
  // True while rotations typed into the grid or pending edits have not been
  // made the model by Update Rotation Model.
  bool HasUnappliedRotationEdits() const;
  // Marks the grid as it stands as the one the model was made from.
  void MarkRotationGridApplied();
  // The grid of a new window: the header row and one empty row, applied.
  void ClearRotationGrid();
  void RotationGridCanDeleteRow(int row, bool& allowed);

  // Reconstruction at the map age (MapAgeReconstruction.cpp).
  bool ReconstructAll();
  // Gives a displayed element hidden at the map age its geometry at that age,
  // from its twin, so that an edit made there is one of this age's outline.
  // False (after the message) when memory ran out.
  bool PlaceHiddenAtMapAge(int32_t index);
  void SyncPresentDayCopy();
  bool AddPresentDayCopy(Element* element);
  void MapAgeSpinBoxChange();
  void ReconstructionImageMouseMove(float x, float y);
  void PrjParametersClick();

  XList<PendingRotationEdit> PendingEdits;
  QTreeWidgetItem* TreeRoot = nullptr;

 private:
  enum class ModelRefusal { None, NoMemory, Invalid, NoTree };
  // Makes `model` RotationModel, with its tree at the map age and the tree
  // view, when it passes validation and builds a tree (a model without
  // rotations needs none); `model` then holds the previous model. Otherwise
  // everything stays as it was, `model` included, and LastErrorText says
  // why: what was refused never moves an element.
  ModelRefusal AdoptModel(XList<ModelNode>* model);
  // Every plate of RotationTree under TreeRoot, each below its fixed plate.
  void FillWholeRotationTreeView();
  // The view again from the tree as it stands: a new root, and under it the
  // tree's plates when `built`, else the beep with LastErrorText (a model
  // without rotations shows the root alone).
  void ShowRotationTreeView(bool built);
  // The view alone, from the tree as it stands (the root alone when the tree
  // was not built or there is no model); false when the root cannot be made.
  // It shows no message, so that it can run while the elements turn.
  bool FillRotationTreeViewQuietly(bool built);

  TMainWin& frame_;
  Workspace<Element>& workspace_;
  TMapPainter& painter_;
  TProjectCommands& project_;
  forms::Grid*& grid_;
  QTreeWidget*& treeView_;
  std::string appliedGridText_;  // the grid's export when it last matched the model
};
