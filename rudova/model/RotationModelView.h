#pragma once
// TRotationModelView: the main window's rotation-model room. It reads and
// writes the rotation-model file, keeps the grid RotationGrid (the model's
// editable copy) and the tree view RotationTreeView of the "Rotation Model"
// tab, shows the current element's plate rotation in the FRP edits and
// records the rotations typed there or made with the rotate tool as pending
// edits, makes the grid the model again (Update Rotation Model), takes the
// map age from MapAgeSpinBox and shows the elements at that age with their
// present-day twins kept in step, and keeps the reconstruction image with its
// projection. The model, the tree, both element lists and the current element
// are the workspace's.
//
// It is given at construction its controls (Controls below), the workspace,
// the map painter that redraws the map after a model or age change, the
// editor, which owns the rotate tool's pole edits and the status bar's
// pointer position (the view asks it to enable the one and show the other),
// and the project room it asks to mark the project modified.
//
// Failures that a caller shows give their text in `error` (optional), as the
// rotation-model file's loader, writer and validation do.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "containers/List.h"
#include "kinematics/FiniteRotation.h"
#include "rudova/Element.h"
#include "rudova/MapWorkspace.h"
#include "rudova/model/PendingRotationEdit.h"
#include "rudova/model/ReconstructionImage.h"
#include "rudova/tools/ProjectionSettings.h"

class QDoubleSpinBox;
class QLineEdit;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TMapEditor;
class TMapPainter;
class TProjectCommands;
class TProjectionParams;
struct RotationPlaces;
namespace forms {
class Grid;
class Picture;
}  // namespace forms

class TRotationModelView {
 public:
  // The main window's controls the room drives, made before it.
  struct Controls {
    forms::Grid* RotationGrid;
    QTreeWidget* RotationTreeView;
    QSplitter* RotationSplitter;    // the tree view and the grid side by side
    QLineEdit *OLat, *OLon, *OVel;  // FRP: the current plate's rotation
    QDoubleSpinBox* MapAgeSpinBox;
    QWidget* ReconstructionPanel;
    forms::Picture* ReconstructionImage;
    QWidget* PictureOwner;  // the owner of the twins' pictures: the main window
  };

  TRotationModelView(const Controls& controls, MapWorkspace& workspace, TMapPainter& painter, TMapEditor& editor,
                     TProjectCommands& project);
  ~TRotationModelView();
  TRotationModelView(const TRotationModelView&) = delete;
  TRotationModelView& operator=(const TRotationModelView&) = delete;

  // The projection parameters form that PrjParametersClick shows, made after
  // the window and handed over once it exists (ConnectForms,
  // rudova/Program.cpp); without it, or once it is deleted, nothing is shown.
  void UseForms(TProjectionParams* projectionParams);

  // A new or closed project's view of the empty workspace: no pending edit,
  // the tree view with its root alone, the rotation edits disabled, the map age 0
  // (in the workspace and the spin box). The grid keeps its rows, which count
  // as applied.
  void Reset();

  // Rotation model file (RotationModelFile.cpp).
  //
  // LoadRotationModel: a file that cannot be read (missing, a line that does
  // not convert, memory) changes nothing. A file read whole (`fileRead` set)
  // gives a model that replaces RotationModel, the tree and the tree view,
  // and fills the grid, only when it is accepted: valid, with rotations, and
  // built into a tree at the map age. A refused model moves no element: the
  // model last accepted stays in use, tree and view included. The grid then
  // shows the file (InGrid: a project's own model, to be put right there, an
  // empty file the header row alone), counting as unapplied until Update
  // Rotation Model accepts it; or it stays as it was, rows and state
  // (GridKept: a model imported in place of the one in use).
  enum class RefusedFile { InGrid, GridKept };
  bool LoadRotationModel(const std::string& path, std::string* error = nullptr, bool* fileRead = nullptr,
                         RefusedFile refused = RefusedFile::InGrid);
  // Writes the grid's rows as the rotation model beside the project's key
  // file, whole or not at all; the bytes are RotationModelFileBytes.
  bool SaveRotationModel(const std::string& projectPath, std::string* error = nullptr);
  // The rotation model file as the grid shows it: UTF-16 with its byte order
  // mark, one line a row, empty rows left out.
  std::string RotationModelFileBytes() const;
  // Checks RotationModel against the rules of the model
  // (rudova/core/RotationRules.h); with `places`, a refusal names where the
  // rotation at fault was read.
  bool ValidateRotationModel(std::string* error = nullptr, const RotationPlaces* places = nullptr);

  // Rotation tree view (RotationTreeView.cpp): the tree's cursor node and its
  // subtree under `parent`; the tree and the whole view again at the map age.
  void FillRotationTreeView(QTreeWidgetItem* parent);
  void RebuildRotationTreeView();
  // The tree view as wide as its widest item, nesting included, as far as the
  // grid keeps two thirds of the tab; a wider tree scrolls sideways. Runs when
  // the tab is resized, and when the view is filled without `mayNarrow`: a
  // pane the user dragged wider is then left so.
  void FitRotationTreeView(bool mayNarrow = true);
  // A new root item "000 - Finite Rotations" (the anchor plate), not yet in
  // the view; null when no memory is left.
  static QTreeWidgetItem* NewTreeRoot();

  // Pending rotation edits (PendingRotationEdit.h tells how an edit is made).
  // Shows CurrentElement's plate rotation relative to its fixed plate at the
  // map age in OLat, OLon and OVel and enables the rotation edits.
  void ShowElementFRP();
  // Shows a plate rotation in OLat, OLon and OVel, "%.2f" each.
  void ShowFRP(const PoleRotation& rotation);
  // The rotation edits, the FRP edits and the rotate tool's pole edits (the
  // editor's, which it asks), are enabled only while an element is current.
  void EnableRotationEdits(bool on);
  void ClearFRPEdits();
  // A value completed in OLat, OLon or OVel. The three texts must be numbers
  // (else the number message), the pole must pass the lateral tool bar's
  // check and the rotation the model's rule (else, after a beep, the check's
  // or the rule's message); then the rotation is stored and the map
  // reconstructed. What is refused stores nothing and moves nothing.
  void FRPTyping();
  // Records the rotation (typed in OLat, OLon and OVel, or made by the
  // rotate tool, with every digit) as the pending edit of CurrentElement's
  // plate at the map age and writes it into RotationTree.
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
  // True while rotations the user made are kept nowhere: pending edits, or
  // rows typed into the grid since a model file filled it or the grid was
  // made the model. The rows of a file read whole but refused by the rules
  // are the user's to put right, not a change of the project.
  bool HasRotationEditsToSave() const;
  // Marks the grid as it stands as the one the model was made from.
  void MarkRotationGridApplied();
  // The grid of a new window: the header row and one empty row, applied.
  void ClearRotationGrid();
  void RotationGridCanDeleteRow(int row, bool& allowed);
  // A cell's typed text taken into the grid. A comment is read back from the
  // file from its "!" on: one typed without it gets it in front, so that it
  // is saved and read back whole.
  void RotationGridCellEditDone(int col, int row);
  // The grid's rows, its header included.
  int RotationGridRowCount() const;
  // Takes a cell being edited into the grid, as Enter would.
  void FinishGridEdit();

  // Reconstruction at the map age (MapAgeReconstruction.cpp).
  bool ReconstructAll();
  // Gives a displayed element hidden at the map age its geometry at that age,
  // from its twin, so that an edit made there is one of this age's outline.
  // False (after the message) when memory ran out.
  bool PlaceHiddenAtMapAge(int32_t index);
  void SyncPresentDayCopy();
  bool AddPresentDayCopy(Element* element);
  void MapAgeSpinBoxChange();

  // The reconstruction image (MapAgeReconstruction.cpp). CreateReconstructionImage
  // fits it into its panel with a white bitmap and gives it ReconProjection,
  // of the whole globe; false when the bitmap cannot be made.
  // FitReconstructionImage refits it to the panel's present size.
  bool CreateReconstructionImage();
  void FitReconstructionImage();
  void ReconstructionImageMouseMove(float x, float y);
  void PrjParametersClick();

  XList<PendingRotationEdit> PendingEdits;
  QTreeWidgetItem* TreeRoot = nullptr;
  // The projection parameters (shown by Options > Projection Parameters...;
  // nothing changes them) and the reconstruction image's projection, null
  // until the image has its bitmap.
  ::ProjectionSettings ProjectionSettings;
  std::unique_ptr<Projection> ReconProjection;

 private:
  enum class ModelRefusal { None, NoMemory, Invalid, NoTree };
  // Makes `model` RotationModel, with its tree at the map age and the tree
  // view, when it passes validation and builds a tree (a model without
  // rotations needs none); `model` then holds the previous model. Otherwise
  // everything stays as it was, `model` included, and `error` says why (and
  // where, from `places`): what was refused never moves an element.
  ModelRefusal AdoptModel(XList<ModelNode>* model, const RotationPlaces* places, std::string* error);
  // The grid's rows from `model`, below the header row.
  void ShowModelInGrid(const XList<ModelNode>& model);
  // Every plate of RotationTree under TreeRoot, each below its fixed plate.
  void FillWholeRotationTreeView();
  // The view again from the tree as it stands: a new root, and under it the
  // tree's plates when `built`, else the beep with the builder's `error` (a
  // model without rotations shows the root alone).
  void ShowRotationTreeView(bool built, const std::string& error);
  // The view alone, from the tree as it stands (the root alone when the tree
  // was not built or there is no model); false when the root cannot be made.
  // It shows no message, so that it can run while the elements turn.
  bool FillRotationTreeViewQuietly(bool built);

  const Controls c_;
  QPointer<TProjectionParams> projectionParams_;
  MapWorkspace& workspace_;
  TMapPainter& painter_;
  TMapEditor& editor_;
  TProjectCommands& project_;
  forms::Grid* grid_;
  QTreeWidget* treeView_;
  PictureBitmap reconBitmap_;
  int treeTextWidth_ = 0;        // the tree view's widest item, pixels
  std::string appliedGridText_;  // the grid's export when it last matched the model
  std::string keptGridText_;     // ... or when a model file last filled it
};
