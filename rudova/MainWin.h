#pragma once
// TMainWin: Rudova's main window. It holds the project state that is not in
// the unit globals (Mainform.h), the editor's map canvas and layers, and the
// designed controls: menu, main and lateral tool bars, status bar and the tab
// pages Editor, Rotation Model, Reconstructions, Paleomagnetic Database and
// Scalar Fields. Menu items, tool-bar buttons and edits are bound to the
// handler members below; whether commands are enabled is decided in
// UpdateCommands alone.
//
// Map canvas coordinates: ScaleX and ScaleY pixels per degree, the left edge
// at OriginLon, the bottom edge (latitude -90) at canvas y MaxY.
#include <QMainWindow>
#include <QRect>
#include <QRectF>
#include <cstdint>
#include <string>
#include <vector>

#include "containers/List.h"
#include "kinematics/FiniteRotation.h"
#include "kinematics/GeoPoint.h"
#include "kinematics/Projection.h"
#include "platform/forms/MapCanvas.h"
#include "platform/ui/Interaction.h"
#include "rudova/Element.h"
#include "rudova/Mainform.h"
#include "rudova/core/EditorModes.h"
#include "rudova/core/MapFrame.h"
#include "rudova/map/MapPainter.h"
#include "rudova/model/PendingRotationEdit.h"
#include "rudova/tools/ProjectionSettings.h"

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace rudova {
struct ConfigKey;
}

namespace forms {
class Grid;
class Picture;
class RectShape;
class TrackBar;
enum class MouseButton;
}  // namespace forms

// A pair of f32 canvas pixels.
struct CanvasPoint {
  float x = 0;
  float y = 0;
};

// The largest 2:1 rectangle centred in a panel of w x h pixels.
struct FitRect {
  float x = 0, y = 0, width = 0, height = 0;
};
FitRect FitTwoToOne(float panelWidth, float panelHeight);

// A picture's bitmap as a projection sees it: its present size in pixels.
class PictureBitmap : public ProjectedImage {
 public:
  const forms::Picture* picture = nullptr;
  int32_t Width() const override;
  int32_t Height() const override;
};

class TMainWin : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainWin(QWidget* owner = nullptr);
  ~TMainWin() override;

  // Builds the map canvas, its layers, the reconstruction image and the
  // project defaults, and loads the default colour table. False when a part
  // of the window could not be made (the caller ends the program).
  bool FormCreate();
  // Refits the reconstruction image into its panel.
  void FormResize();

  // ---- designed controls ----------------------------------------------------
  QMenu* FileMenu;
  QAction *NewProject, *OpenProject, *SaveProject, *SaveProjectAs, *Close;
  QAction *ImportData, *ExportData, *Print, *PrintSetup, *Exit;
  QMenu* EditMenu;
  QAction* Undo;
  QAction *CopySel, *CutSel, *PasteSel, *DeleteSel;
  QAction *AddNew, *RemoveCurrent, *RemoveAll, *SelectNodes, *RotateObject;
  QAction* UpdateModel;
  QMenu* OptionsMenu;
  QAction *TimeStep, *Populate, *PrjParameters;
  QMenu* ViewMenu;
  QAction *ZoomInItem, *ZoomOutItem, *OverlayManagerItem;
  QMenu *ToolsMenu, *HelpMenu;

  QToolBar* MainToolBar;
  QToolButton *FineNew, *FileOpen, *FileSave, *FilePrint, *PrinterSetup, *ZoomIn, *ZoomOut, *Rotate;

  QToolBar* LateralToolBar;
  QLineEdit *OLat, *OLon, *OVel;
  QLineEdit *EulerPoleLat, *EulerPoleLon, *EulerPoleAng;
  QComboBox* ItemComboBox;
  QDoubleSpinBox* MapAgeSpinBox;
  QSpinBox* OriginSpinBox;

  QStatusBar* StatusBar;
  forms::TrackBar* ScaleBar;
  QLabel* SBStatus;
  QLineEdit *SBEditLat, *SBEditLon;

  QTabWidget* ControlTab;
  QWidget* EditorTab;
  QScrollArea* EditorScrollBox;
  QWidget* RotationTab;
  QTreeWidget* RotationTreeView;
  QSplitter* RotationSplitter;
  forms::Grid* RotationGrid;
  QWidget* ReconstructionTab;
  QWidget* ReconstructionPanel;
  forms::Picture* ReconstructionImage;
  QWidget* PaleomagneticTab;
  QWidget* ScalarFieldTab;

  // Hidden pictures of the editor: the pan hand, the rotate tool's pole
  // marker and the velocity arrow.
  forms::Picture *HandIcon, *EulerLocation, *VectorImage;
  // The file dialogs' settings, set before each use.
  ui::FileDialogRequest OpenDialog, SaveDialog;

  // ---- state ----------------------------------------------------------------
  forms::MapCanvas* MapCanvas = nullptr;
  forms::RectShape* RubberBand = nullptr;
  forms::Picture* DrawLayer = nullptr;
  forms::Picture* SpareLayer = nullptr;
  forms::Picture* PreviewLayer = nullptr;
  Element PreviewElement;
  CanvasPoint PressPoint, ReleasePoint;
  CanvasPoint LastScrollOffset;
  XList<int32_t> SelectedNodes;  // no data; each node's tag is a point index
  XList<GeoPoint> NodeClipboard;
  XList<Element>& PresentDayElements = MapWorkspace.presentDay;
  XList<PendingRotationEdit> PendingEdits;
  QTreeWidgetItem* TreeRoot = nullptr;
  GeoPoint RotateStart;
  FiniteRotation ToolRotation, PlateRotation;
  double StartArm[3] = {0, 0, 0};
  double CircleCentre[3] = {0, 0, 0};
  ::ProjectionSettings ProjectionSettings;
  Projection* ReconProjection = nullptr;
  double StartRadius = 0;  // radians
  double Max_Gap = 1.0;  // degrees; 0 when automatic arc construction is off
  double Time_Step = 1.0;
  int32_t EditorMode = EditorState::Idle;
  int32_t PreviousEditorMode = EditorState::Idle;
  int32_t CurrentNode = -1;
  int32_t CurrentIndex = -1;
  int32_t Version = 1;
  uint8_t modified = 0;
  uint8_t AutoFill = 1;
  uint8_t untitled = 1;
  std::string ProjectName;
  std::string ProjectFolder;
  std::string ColorTableFile;

  // ---- commands ---------------------------------------------------------------
  // File. NewProjectClick answers false when cancelled at its save question.
  bool NewProjectClick();
  void OpenProjectClick();
  // True when the project was written.
  bool SaveProjectClick();
  bool SaveProjectAsClick();
  void CloseClick();
  void ImportDataClick();
  void ExportDataClick();
  void ExitClick();
  // Edit
  void CopySelClick();
  void CutSelClick();
  void PasteSelClick();
  void DeleteSelClick();
  void AddNewClick();
  void RemoveCurrentClick();
  void RemoveAllClick();
  void SelectNodesClick();
  void RotateObjectClick();
  void UpdateModelClick();
  // Options and View
  void PopulateClick();
  void PrjParametersClick();
  void ZoomInItemClick();
  void ZoomOutItemClick();
  void OverlayManagerItemClick();
  // Lateral tool bar, status bar and tabs
  void FRPTyping();
  void EulerPoleTyping();
  void ItemComboBoxChange();
  void MapAgeSpinBoxChange();
  void OriginSpinBoxChange();
  void ScaleBarChange();
  void EditorScrollBoxPainting();
  void EditorScrollBoxResize();
  void RotationGridCanDeleteRow(int row, bool& allowed);
  void ReconstructionImageMouseMove(float x, float y);
  // Map canvas
  void RectMouseDown(forms::MouseButton button, float x, float y);
  void RectMouseMove(float x, float y);
  void RectMouseUp(float x, float y);
  void RectMouseEnter();
  void RectMouseLeave();
  void RectKeyDown(uint16_t key);

  // ---- map editor (rudova/editor) --------------------------------------------
  // EditorMode takes the values of EditorState (rudova/core/EditorModes.h).
  // Removes CurrentElement and its present-day twin with the last label of
  // ItemComboBox; nothing is selected afterwards and the editor is in state 0.
  // Nothing happens without a current element.
  void RemoveCurrentElement();
  // Velocity placement: on saves the editor's state and enters state 8; off
  // returns to the saved state, or leaves the state alone when something else
  // (Add New, a removal) has ended the placement meanwhile.
  void SetVelocityPlacement(bool on);

  // ---- rotate tool and element commit (rudova/editor) ------------------------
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
  // F, the total rotation of the fixed plate of the rotated element's plate,
  // and the plate's new rotation relative to it with every digit: what the
  // release stores (the FRP edits show it to two decimals).
  PoleRotation rotationFixedTotal_;
  PoleRotation rotatedPlate_;

 private:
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
  // ScaleX = ScaleY = scale, MaxY and the canvas size with them.
  void SetMapScale(double scale);
  // Scrolls the view to (x, y) without a redraw per scroll bar; the caller redraws.
  void SetViewport(double x, double y);
  // Sets the display-order combo box without running its change handler,
  // which stands for the user's choice.
  void ShowDisplayOrder(int32_t index);
  // Cut and Delete: takes the selected points out of `e` (into `taken`, or
  // freed) and empties the selection and the clipboard; an element left
  // without points is removed. The lowest index taken, -1 when none.
  int32_t TakeSelection(Element* e, XList<GeoPoint>* taken);
  // The current element when it is a lineament or block, else null.
  Element* NodeElement() const;
  void CloseElementProperties();
  // After its points changed at their head: the anchor of a lineament or
  // block is its first point.
  static void AnchorOnFirstPoint(Element* element);
  // While a point is dragged nothing but the dragged element changes, so each
  // move redraws only where it was and where it is now, from the footprints
  // of every element taken when the drag began (at that scale and origin).
  void BeginDragRedraw();
  void DragRedraw(const QRectF& before);
  std::vector<QRectF> dragShown_, dragOverlays_;
  double dragScale_ = 0, dragOrigin_ = 0;
  bool zoomFromPlacement_ = false;  // the armed zoom box returns to state 8
  bool settingViewport_ = false;

 public:

  // The arc options dialog's access to the arc settings.
  double GetMaxGap() const { return Max_Gap; }
  void SetMaxGap(double gap) { Max_Gap = gap; }
  uint8_t GetAutoFill() const { return AutoFill; }
  void SetAutoFill(uint8_t on) { AutoFill = on; }

  // Rotation model file (RotationModelFile.cpp). Failures leave their text in
  // LastErrorText for the caller to show.
  bool LoadRotationModel(const std::string& path);
  bool SaveRotationModel(const std::string& projectPath);
  bool ValidateRotationModel();

  // Rotation tree view (RotationTreeView.cpp): the tree's cursor node and its
  // subtree under `parent`; the tree and the whole view again at the map age.
  void FillRotationTreeView(QTreeWidgetItem* parent);
  // Every plate of RotationTree under TreeRoot, each below its fixed plate.
  void FillWholeRotationTreeView();
  void RebuildRotationTreeView();
  // The view again from the tree as it stands: a new root, and under it the
  // tree's plates when `built`, else the beep with LastErrorText (a model
  // without rotations shows the root alone).
  void ShowRotationTreeView(bool built);
  // A new root item "000 - Finite Rotations" (the anchor plate), not yet in
  // the view; null when no memory is left.
  static QTreeWidgetItem* NewTreeRoot();

  // Pending rotation edits (PendingRotationEdit.h tells how an edit is made).
  // Shows CurrentElement's plate rotation relative to its fixed plate at the
  // map age in OLat, OLon and OVel and enables the rotation edits.
  void ShowElementFRP();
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
  // True while rotations typed into the grid or pending edits have not been
  // made the model by Update Rotation Model.
  bool HasUnappliedRotationEdits() const;
  // Marks the grid as it stands as the one the model was made from.
  void MarkRotationGridApplied();
  // Update Rotation Model when rotation edits are unapplied, so that a save
  // writes them; false when it refused the grid or failed.
  bool ApplyRotationEditsBeforeSave();

  // Reconstruction at the map age (Reconstruction.cpp). The map age, Ma:
  // what MapAgeSpinBoxChange last gave the workspace.
  double MapAge() const { return MapWorkspace.Age(); }
  bool ReconstructAll();
  // Gives a displayed element hidden at the map age its geometry at that age,
  // from its twin, so that an edit made there is one of this age's outline.
  // False (after the message) when memory ran out.
  bool PlaceHiddenAtMapAge(int32_t index);
  void SyncPresentDayCopy();
  bool AddPresentDayCopy(Element* element);

  // Project files (ProjectFile.cpp; formats in ProjectFile.h). WriteProject
  // writes the key file, the element archive of PresentDayElements and the
  // element pictures; false when any of them could not be written.
  // ReadProject expects a new empty project at map age 0 and appends the
  // project's elements to DisplayedElements and PresentDayElements; false
  // when anything fails, and then nothing has been added or applied. A key
  // value that is no number throws io::ConvertError, likewise with nothing
  // added. ReadConfigKeys appends a key file's pairs to `list`.
  bool WriteProject(const std::string& path);
  bool ReadProject(const std::string& path);
  bool ReadConfigKeys(const std::string& path, XList<rudova::ConfigKey>& list);

  // Map drawing (TMapPainter, MapPainter.h; cutting at the map edge in SeamSplit.h).
 private:
  TMapPainter painter_{*this};

 public:
  // The map's frame as ScaleX, ScaleY, OriginLon, OriginLat and MaxY hold it
  // (MapFrame.h), and its conversions between degrees and canvas pixels.
  double& ScaleX = painter_.ScaleX;
  double& ScaleY = painter_.ScaleY;
  double& OriginLon = painter_.OriginLon;
  double& OriginLat = painter_.OriginLat;
  double& MaxY = painter_.MaxY;
  MapFrame Frame() const { return painter_.Frame(); }
  CanvasPosition GeoToCanvas(const GeoPoint& point) const { return painter_.GeoToCanvas(point); }
  GeoPoint CanvasToGeo(const CanvasPosition& point) const { return painter_.CanvasToGeo(point); }
  // The scroll box's viewport position (vx, vy), canvas pixels.
  CanvasPoint ViewportOffset() const { return painter_.ViewportOffset(); }
  // Drawing modes of an element.
  static constexpr uint8_t kCurrentMode = 0;
  static constexpr uint8_t kOrdinaryMode = 1;
  // Redraws every visible displayed and overlay element; false when the
  // drawing of one of them failed (the others are drawn all the same).
  bool RedrawMap() { return painter_.RedrawMap(); }
  // Draws one element by its kind; false when its picture or path could not
  // be made.
  bool DrawElement(Element* element, uint8_t mode) { return painter_.DrawElement(element, mode); }
  bool DrawSpot(Element* element, uint8_t mode) { return painter_.DrawSpot(element, mode); }
  bool DrawScalarField(Element* element, uint8_t mode) { return painter_.DrawScalarField(element, mode); }
  bool DrawLineament(Element* element, uint8_t mode) { return painter_.DrawLineament(element, mode); }
  bool DrawBlock(Element* element, uint8_t mode) { return painter_.DrawBlock(element, mode); }
  // The path of two or more points, broken where it passes the map edge.
  bool DrawPolyline(Element* element, XList<GeoPoint>& points, double vx, double vy, uint8_t mode) {
    return painter_.DrawPolyline(element, points, vx, vy, mode);
  }
  // One closed polygon of a block: filled at alpha / 255, then outlined
  // (current mode: outlined only).
  void DrawPiece(Element* element, XList<GeoPoint>& points, double vx, double vy, uint8_t mode) {
    painter_.DrawPiece(element, points, vx, vy, mode);
  }
  // Where a -> b meets the map's west edge (OriginLon) or east edge
  // (OriginLon - 1e-6): a new point, or null.
  GeoPoint* EdgeCrossingWest(const GeoPoint& a, const GeoPoint& b) const { return painter_.EdgeCrossingWest(a, b); }
  GeoPoint* EdgeCrossingEast(const GeoPoint& a, const GeoPoint& b) const { return painter_.EdgeCrossingEast(a, b); }
  // A block ring crossing the edge an even number of times; an odd number of
  // three or more.
  void DrawBlockOutline(Element* element, double vx, double vy, uint8_t mode) {
    painter_.DrawBlockOutline(element, vx, vy, mode);
  }
  void SplitPolygonAtEdge(Element* element, double vx, double vy, uint8_t mode, int32_t crossings, double minLat,
                          double maxLat) {
    painter_.SplitPolygonAtEdge(element, vx, vy, mode, crossings, minLat, maxLat);
  }
  // The editor's drag redraw: footprints of elements in the drawing layer, and
  // the layer redrawn within a region (TMapPainter tells how).
  QRectF LayerFootprint(const Element* element) const { return painter_.LayerFootprint(element); }
  void RedrawLayerRegion(const QRectF& region, const std::vector<QRectF>& shown, const std::vector<QRectF>& overlays) {
    painter_.RedrawLayerRegion(region, shown, overlays);
  }

  // Colour table of scalar fields.
  void LoadDefaultColorTable();
  void FreeDefaultColorTable();

  // Enables and disables the commands from the present state.
  void UpdateCommands();
  // Sets the caption from the project name (or the key file's path).
  void SetCaption(const std::string& name);
  // True once Exit, or closing by the frame, has let the program end.
  bool Terminated() const { return terminated_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenus();
  void CreateToolBar();
  void CreateLateralToolBar();
  void CreateStatusBar();
  void CreateTabs();
  void CreateHiddenPictures();
  void BindHandlers();

  // Asks "Save changes to current project?" when modified or when rotation
  // edits are unapplied: false to stay (Cancel, or a save that failed or was
  // cancelled).
  bool QuerySaveChanges();
  // Frees the project state and lets the application end.
  void Shutdown();
  void EnableRotationEdits(bool on);
  void ResetSettings();

  void FreeProjectState();
  // Empties OverlayElements together with the overlay manager's lines and
  // records (the overlays are never part of a project).
  void ClearOverlays();

  PictureBitmap reconBitmap_;
  std::string appliedGridText_;  // the grid's export when it last matched the model
  bool terminated_ = false;
};
