#pragma once
// TMapEditor: the map editor of Rudova's main window. It owns the editor's
// state (the mode of its state machine, the current point, the selected
// points and the node clipboard, the rotate tool's preview and rotations, the
// drag's redraw bookkeeping, the settings of automatic arc construction) and
// handles the map canvas's pointer and keys, the Edit menu's Selection and
// Object commands, the rotate tool, velocity placement, the display order,
// the scale bar, the zoom commands, the map origin and the commit of the
// current element. Which element is current is the workspace's
// (CurrentElement, CurrentIndex); the editor alone changes it.
//
// It is given at construction its controls (Controls below) and the rooms it
// works with: the map painter (the canvas, its layers and the map's frame,
// and the drawing), the rotation model view (reconstruction and the FRP
// edits), the project room (which it asks to mark the project modified) and
// the workspace (the element lists and the current element).
//
// EditorMode takes the values of EditorState (rudova/core/EditorModes.h).
#include <QPointer>
#include <QRectF>
#include <cstdint>
#include <vector>

#include "containers/List.h"
#include "kinematics/FiniteRotation.h"
#include "kinematics/GeoPoint.h"
#include "rudova/Element.h"
#include "rudova/MapWorkspace.h"
#include "rudova/core/EditorModes.h"
#include "rudova/core/MapFrame.h"

class QAction;
class QComboBox;
class QLineEdit;
class TArcOptions;
class TMapPainter;
class TObjectProperties;
class TProjectCommands;
class TRotationModelView;
class TVelocityFieldForm;
namespace forms {
class MeridianSpinBox;
class Picture;
class TrackBar;
enum class MouseButton;
}  // namespace forms

class TMapEditor {
 public:
  // The main window's controls the editor drives, made before it.
  struct Controls {
    // The status bar's pointer position, over the map and over the
    // reconstruction image (ShowPointerPosition).
    QLineEdit *SBEditLat, *SBEditLon;
    QComboBox* ItemComboBox;    // display order: "#%5d" for each displayed element
    forms::TrackBar* ScaleBar;  // 10 to 10000 pixels per degree
    // The map's left edge, -180 to 179 degrees; a whole number typed beyond
    // them is taken as its meridian (180 as -180).
    forms::MeridianSpinBox* OriginSpinBox;
    // The rotate tool's pole (typed) and angle (shown); enabled with the FRP
    // edits of the rotation model view, which asks for it (EnablePoleEdits).
    QLineEdit *EulerPoleLat, *EulerPoleLon, *EulerPoleAng;
    // Hidden pictures: the pan hand, the rotate tool's pole marker and the
    // velocity arrow.
    forms::Picture *HandIcon, *EulerLocation, *VectorImage;
    // The commands whose enabling follows the selection (UpdateCommands).
    QAction *AddNew, *RemoveCurrent, *SelectNodes;
  };

  TMapEditor(const Controls& controls, TMapPainter& painter, TRotationModelView& model, TProjectCommands& project,
             MapWorkspace& workspace);
  TMapEditor(const TMapEditor&) = delete;
  TMapEditor& operator=(const TMapEditor&) = delete;

  // The tool forms the editor calls, made after the window and handed over
  // once they exist (ConnectForms, rudova/Program.cpp). Until then, and once
  // a form is deleted, the editor does without it.
  struct Forms {
    TObjectProperties* ObjectProperties;    // shown for the element picked or added
    TArcOptions* ArcOptions;                // Options > Automatic Arc Construction...
    TVelocityFieldForm* VelocityFieldForm;  // takes the velocity locations placed on the map
  };
  void UseForms(const Forms& forms);

  // A new or closed project's editor: nothing selected and idle, no selected
  // points, empty clipboard and preview, arc construction on at 1 degree, the
  // display order empty, the scale bar at 10 and the origin at -180 (the
  // map painter's own Reset gives the map the same), the pole edits empty
  // (the rotation model view's Reset disables them).
  void Reset();
  // Enables and disables the editor's commands from the selection: the one
  // place they are set.
  void UpdateCommands();
  // Places the hidden pictures on the map canvas, once it exists.
  void PlacePicturesOnCanvas();
  // Gives ItemComboBox a label for every displayed element that has none yet
  // (the importers and a project read append them), selecting none.
  void LabelNewElements();

  // ---- state ----------------------------------------------------------------
  Element PreviewElement;  // the live copy of the current element the rotate tool turns
  CanvasPoint PressPoint, ReleasePoint;
  XList<int32_t> SelectedNodes;  // no data; each node's tag is a point index
  XList<GeoPoint> NodeClipboard;
  GeoPoint RotateStart;
  FiniteRotation ToolRotation, PlateRotation;
  double StartArm[3] = {0, 0, 0};
  double CircleCentre[3] = {0, 0, 0};
  double StartRadius = 0;  // radians
  int32_t EditorMode = EditorState::Idle;
  int32_t PreviousEditorMode = EditorState::Idle;
  int32_t CurrentNode = -1;
  // Automatic arc construction (Options > Automatic Arc Construction...): on
  // when AutoFill is 1, with new points Max_Gap degrees apart (0: off). Saved
  // with the project.
  double Max_Gap = 1.0;
  uint8_t AutoFill = 1;
  double GetMaxGap() const { return Max_Gap; }
  void SetMaxGap(double gap) { Max_Gap = gap; }
  uint8_t GetAutoFill() const { return AutoFill; }
  void SetAutoFill(uint8_t on) { AutoFill = on; }

  // ---- map canvas -------------------------------------------------------------
  void RectMouseDown(forms::MouseButton button, float x, float y);
  void RectMouseMove(float x, float y);
  void RectMouseUp(float x, float y);
  void RectMouseEnter();
  void RectMouseLeave();
  void RectKeyDown(uint16_t key);

  // ---- commands ---------------------------------------------------------------
  void CopySelClick();
  void CutSelClick();
  void PasteSelClick();
  void DeleteSelClick();
  void AddNewClick();
  void RemoveCurrentClick();
  void RemoveAllClick();
  void SelectNodesClick();
  void RotateObjectClick();
  void PopulateClick();
  void ZoomInItemClick();
  void ZoomOutItemClick();
  void EulerPoleTyping();
  // After a change of the map age: the rotate tool's angle edit, when it
  // shows a turn made at the age before, shows 0.00 (the rotation model view
  // shows the plate's rotation at the new age in the FRP edits).
  void ShowToolAtMapAge();
  // The rotate tool's pole and angle edits on or off: the rotation model view
  // sets them with its FRP edits, on only while an element is current.
  void EnablePoleEdits(bool on);
  // The status bar's read-out of the point under the pointer, "%.4f" each.
  void ShowPointerPosition(const GeoPoint& p);
  void ItemComboBoxChange();
  void OriginSpinBoxChange();
  // Text typed as the origin that is no whole number: told with the number
  // message, the origin unchanged.
  void OriginRefused(const std::string& typed);
  void ScaleBarChange();

  // Removes CurrentElement and its present-day twin with the last label of
  // ItemComboBox; nothing is selected afterwards and the editor is in state 0.
  // Nothing happens without a current element.
  void RemoveCurrentElement();
  // Velocity placement: on saves the editor's state and enters state 8; off
  // returns to the saved state, or leaves the state alone when something else
  // (Add New, a removal) has ended the placement meanwhile.
  void SetVelocityPlacement(bool on);
  // PreviewElement takes the current element's look (anchor, kind, symbol,
  // pen, plate, size) with a transparent fill, and a picture of its own when
  // the element has one; its points are left for the drag to fill.
  void PreparePreviewElement();
  // Ends the selection of CurrentElement (nothing when there is none): an
  // element never placed, or a line or block of one point, goes with its
  // twin; any other gives its attributes and geometry to its twin, a spot its
  // symbol, a block its closing arc when automatic arc construction is on,
  // and the project is marked modified. The editor is idle afterwards.
  void CommitElementProperties();

  // The current element when it is a lineament or block, else null.
  Element* NodeElement() const;

 private:
  // The rotate tool's press (state 6), moves and release (state 7) at p, the
  // canvas pixel (x, y).
  void BeginRotation(const GeoPoint& p, float x, float y);
  void DragRotation(const GeoPoint& p, float x, float y);
  void EndRotation();
  // A press in velocity placement: an arrow element at p for the velocity
  // field form, disposed of again when the form refuses the location.
  void PlaceVelocityLocation(const GeoPoint& p);
  // A spot's picture becomes its symbol at its symbol size, placed on its anchor.
  bool GiveSpotSymbol(Element* spot);
  // Index in DisplayedElements of the topmost element under the press (p in
  // degrees, x and y its canvas pixel); -1 when none is.
  int32_t PickElementAt(const GeoPoint& p, float x, float y);
  void SelectElement(int32_t index);
  // The whole map, and the current element also while it is hidden at the map age.
  void RedrawWithCurrent();
  // A press in state 3 on the current lineament or block.
  void EditNodes(forms::MouseButton button, const GeoPoint& p, float x, float y);
  void DeleteNode(int32_t index);
  void InsertNode(const GeoPoint& p);
  void EndPan(float x, float y);
  void EndNodeBox(float x, float y);
  void EndZoomBox(float x, float y);
  void ShowHand(float x, float y);
  void HideHand();
  // Rubber band from PressPoint to (x, y), drawn whichever way it was dragged.
  void StretchRubberBand(float x, float y);
  // Sets the display-order combo box without running its change handler,
  // which stands for the user's choice.
  void ShowDisplayOrder(int32_t index);
  // Cut and Delete: takes the selected points out of `e` (into `taken`, or
  // freed) and empties the selection and the clipboard; an element left
  // without points is removed. The lowest index taken, -1 when none.
  int32_t TakeSelection(Element* e, XList<GeoPoint>* taken);
  void CloseElementProperties();
  // After its points changed at their head: the anchor of a lineament or
  // block is its first point.
  static void AnchorOnFirstPoint(Element* element);
  // While a point is dragged nothing but the dragged element changes, so each
  // move redraws only where it was and where it is now, from the footprints
  // of every element taken when the drag began (at that scale and origin).
  void BeginDragRedraw();
  void DragRedraw(const QRectF& before);

  const Controls c_;
  QPointer<TObjectProperties> properties_;
  QPointer<TArcOptions> arcOptions_;
  QPointer<TVelocityFieldForm> velocityField_;
  TMapPainter& painter_;
  TRotationModelView& model_;
  TProjectCommands& project_;
  MapWorkspace& workspace_;
  // F, the total rotation of the fixed plate of the rotated element's plate,
  // and the plate's new rotation relative to it with every digit: what the
  // release stores (the FRP edits show it to two decimals).
  PoleRotation rotationFixedTotal_;
  PoleRotation rotatedPlate_;
  std::vector<QRectF> dragShown_, dragOverlays_;
  double dragScale_ = 0, dragOrigin_ = 0;
  bool zoomFromPlacement_ = false;  // the armed zoom box returns to state 8
};
