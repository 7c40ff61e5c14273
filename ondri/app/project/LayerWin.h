#pragma once
// LayerWin: the project window, one per open project. Its project state and
// the data-layer routines (files, imports, geometry) come from LayerData; the
// window adds the map view over the background image (zoom, scrolling,
// printing), the interaction modes of the mouse (flow-line editing, zoom box,
// distance measurement), saving and closing, and the commands and messages of
// the project. Its destructor discards the project's data and tells the shell
// that no project window is open any more.
//
// Coordinates: the point lists and Spr1, Spr2, MeasureStart, MeasureEnd are
// in map units (LayerData's map frame: x east from the background image's
// left edge, y north from its bottom edge). Image pixels count columns and
// rows from the image's top-left corner (row = YMax - map y); the printout
// draws in them. Paint draws in scrolled pixels (pixels of the zoomed drawing
// from its top-left corner); mouse events come in client pixels (scrolled
// pixel = client pixel + scroll position).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "containers/List.h"
#include "containers/S_Stack.h"
#include "ondri/data/LayerData.h"
#include "ondri/model/ModelRecords.h"
#include "platform/io/FileStamp.h"
#include "platform/windows/Window.h"

class DistanceDlg;
class EulerPoleSource;
class FloatGridReader;
class FlowLineHalves;
struct FlowLineNodes;
class RotationModelSource;

// One view of the zoom history.
struct ZoomView {
  double ViewX;
  double ViewY;
  double Zoom;
  int32_t ImageWidth;
  int32_t ImageHeight;
  int32_t ScrollX;
  int32_t ScrollY;
};

// Interaction modes of the project window (LayerWin::Mode).
enum : int32_t {
  kModePick = 0,           // pick and edit flow-line nodes
  kModeZoomArmed = 1,      // the next press starts a zoom box
  kModeZoomBox = 2,        // zoom box being dragged
  kModeNodeDrag = 3,       // selected node being dragged
  kModeEulerClick = 4,     // Euler-pole dialog open: the next click builds a flow line
  kModeRotationClick = 5,  // rotation-model dialog open: likewise
  kModeMeasureArmed = 6,   // the next click starts a distance measurement
  kModeMeasuring = 7,      // distance being measured
};

class LayerWin : public Window, public LayerData {
 public:
  // name: the title of a new project, or the path of the project file to open.
  LayerWin(const std::string& name, bool isNew);
  ~LayerWin() override;

  // Asks the views first (an edited model may update the project), then
  // offers to save a modified project; a view that refuses, the save question
  // left by Escape, and a save that is cancelled or fails keep the window
  // open. When it agrees, the client is told to close every
  // other view of the project (posted, so it happens once this window closed).
  bool CanClose() override;

  // ---- view state ----
  int32_t Mode = kModePick;
  int32_t PreviousMode = kModePick;  // mode to return to after a zoom box
  DrawPoint ZoomBoxStart;            // scrolled pixels
  DrawPoint DragPoint;               // zoom-box corner (scrolled pixels) or dragged node (whole map units)
  double YMax = 0;                   // image height in pixels minus 1
  double Zoom = 1.0;                 // scrolled pixels per map unit
  double ViewX = 0;                  // column and row of the image pixel at the
  double ViewY = 0;                  // zoomed view's top-left corner
  int32_t ImageWidth = 0;            // the scrollable drawing at the current zoom, scrolled pixels
  int32_t ImageHeight = 0;
  bool BackgroundFailed = false;     // loading the background image failed
  // The saved views of the zoom boxes, at most 100; null when loading failed.
  std::unique_ptr<S_Stack<ZoomView>> ZoomStack;

  // ---- flow-line dialogs and distance read-out ----
  // The open flow-line dialog waiting for its click (Mode 4 or 5); null when
  // none. Its window sends kWmDialogClosed with lParam = this pointer (or 0)
  // when it closes.
  EulerPoleSource* EulerDlg = nullptr;
  RotationModelSource* RotDlg = nullptr;
  // The open distance read-out; a child of this window.
  DistanceDlg* DistanceDialog = nullptr;
  alignas(8) LonLatPoint MeasureStart{0, 0};  // map units
  alignas(8) LonLatPoint MeasureEnd{0, 0};
  // The mode a measurement returns to: that of the flow-line dialog still
  // open when it started, else picking.
  int32_t MeasureReturnMode = kModePick;

  // ---- life cycle and files ----
  // Save Project: Save As for a never-saved project. Files of the save that
  // something else changed since the project was opened or saved are asked
  // about first (kIdsFileChangedOnDisk); No writes nothing. True when written.
  bool SaveProject();
  // Save As: asks for the name (and whether to replace an existing file),
  // writes, and takes the new name and folder only when the writing
  // succeeded. A name holding a line break is refused (kIdsNameHoldsLineBreak).
  // True when written; false when cancelled, declined, refused or failed.
  bool SaveProjectAs();
  void CmSave();
  void CmSaveAs();

  // ---- map view ----
  void Paint(DrawContext& dc, bool erase, const DrawRect& rect) override;
  // The whole map in image pixels, without zoom or modes.
  void PaintForPrint(DrawContext& dc);
  void CmPrint();
  void CmZoomIn();
  void CmZoomOut();
  // Takes the drawing size from the background image and shows it whole:
  // zoom 1, the image's top-left corner, the scroll range of the client.
  void FitViewToBackground();
  // Map units to scrolled pixels, rounded halves away from zero.
  DrawPoint MapToScrolled(const LonLatPoint& p) const;
  // Client pixels to map units, keeping the fraction.
  LonLatPoint ClientToMap(const DrawPoint& p) const;
  // The scroller's position in pixels; (0, 0) without a scroller.
  DrawPoint ScrollPosition() const;

  // ---- flow-line editing ----
  // Parameters > Set Origin: the selected node becomes the origin and the
  // projection line is laid through it. Also called by the generators.
  void CmSetOrigin();
  // Empties the flow line and the projected data (which depend on it), after
  // asking when the flow line holds nodes.
  void ClearFlowLine();
  // Index of the first node within 4 scrolled pixels of p (map units); -1 for none.
  int32_t HitNode(const LonLatPoint& p);

  // ---- flow-line generation and measures ----
  // Edit > Flow Line > Generate from Euler pole / from rotation model: open
  // the parameter dialog and wait in Mode 4 / 5 for the click on the map.
  void CmFlowLineFromEulerPole();
  void CmFlowLineFromRotationModel();
  // Replace the flow line by one built from the open dialog's parameters
  // through p (map units, turned into degrees in place), then set its origin. A
  // line without a direction at p (no node apart from p on either side) cannot
  // take its origin: it is refused with kIdsCannotSetOrigin and what to change,
  // the flow line left as it was; false then.
  bool FlowLineFromEulerPole(LonLatPoint& p);
  bool FlowLineFromRotationModel(LonLatPoint& p);
  // Appends the half of the flow line from the origin toward its last node
  // (forward) or its first node, origin first at distance 0, in degrees with
  // cumulative km; returns the half's length in km. No origin: 0, `out` as it was.
  // The commands build both halves at once, in a FlowLineHalves.
  double BuildFlowLineHalf(List<FlowLineHalfNode>* out, bool forward);
  // Distance in km along the flow line from the origin to node i (0 for the
  // origin or when there is none).
  double FlowLineDistanceToNode(int32_t i);
  // How far the projected data reach along the flow line on each side of the
  // origin, km (0 on a side the data do not reach).
  void OffsetFromOrigin(double& followingExtent, double& precedingExtent);

  // ---- view windows ----
  // View > Age-Distance model: a time-distance window over both halves of
  // the flow line and the reach of the projected data; nothing without an
  // origin.
  void CmViewAgeDistanceModel();
  // Hands a new view window to the MDI client with its open-view message;
  // without a client (no application frame) the window is discarded.
  void PostView(uint32_t message, Window* view);
  // Posts the window that `make` builds on both flow-line halves (it takes
  // them over), when they could be built whole; else "Insufficient Memory",
  // and `make` is not called. A `make` that answers null opens nothing.
  void PostViewOnHalves(uint32_t message, const std::function<Window*(FlowLineHalves&)>& make);
  // ---- background image, time scale, basement grid, layer depths ----
  // Parameters > Background image...: a new georeferenced picture; every
  // point keeps its place on the Earth in the new frame.
  void CmBackgroundImage();
  // View > Background image: shows or hides the picture.
  void CmViewBackgroundImage();
  // Parameters > Time Scale...: a new polarity time scale and the default
  // spreading model built from it.
  void CmTimeScale();
  // Parameters > Bathymetry/Basement grid...: the grid forward modelling reads.
  // Its header must be sound (kIdsBadHeader) and the grid file hold the cells
  // the header gives (OpenBasementGrid) before the project names it.
  void CmBathymetryGrid();
  // Tools > Set magnetic layer depths from gridded data...
  void CmSetLayerDepths();

  // ---- distance measurement ----
  void CmMeasureDistance();

  // ---- analysis windows ----
  // Tools > Forward Modelling: checks the basement grid's header
  // (kIdsUnusableBasementGrid when a key is missing or the grid has no extent)
  // and opens the grid (OpenBasementGrid). A grid that puts the basement above
  // sea level all along the profile (depths, positive down, read as
  // elevations) is named in a Yes/No question, asked once for that grid; No
  // ends the command. Then it posts a modelling window over both flow-line
  // halves to the client.
  void CmForwardModelling();
  // ---- view commands: each builds its window from the project as it is now
  // and posts it to the MDI client, which frames it ----
  // Projected data over both flow-line halves: magnetic (sorted), bathymetric, Kp.
  void CmViewMagneticProfile();
  void CmViewBathymetricProfile();
  void CmViewKpProfile();
  // The ship-track anomalies projected onto the flow line in track order, each
  // datum as the projection command places it; the line breaks where the track
  // leaves the flow line's reach. The window cannot update the project.
  void CmViewUnsortedProfile();
  // The imported ship-track data along the track: anomaly, bathymetry, Kp.
  void CmViewNgdcMagnetics();
  void CmViewNgdcBathymetry();
  void CmViewNgdcKp();
  // The spreading model over the longer reach of the data from the origin.
  void CmViewVelocityModel();
  // ---- data commands (ondri/app/commands) ----
  // Imports replace the lists they refill only when the file was read whole;
  // a bad file gives its message and leaves the project as it was.
  void CmImportNgdc();
  void CmImportXyz();
  void CmImportProjectedXyz();
  void CmImportXyFlowLine();
  void CmViewShipTrackPoints();
  void CmViewProjectedPoints();
  // Replaces the projected profile only when two data or more reach the flow line.
  void CmProjectShipTrack();
  // Kp and IGRF/DGRF rewrite the ship-track data only when the file serves every datum.
  void CmImportKp();
  void CmIgrfAnomalies();
  void CmImportDoIo();
  void CmExportProfile();
  void CmImportFilteredProfile();

  // ---- messages from other windows ----
  // kWmDialogClosed from a flow-line dialog; lParam the dialog or 0.
  intptr_t EvFlowLineDlgClosed(uintptr_t wParam, intptr_t lParam);
  // kWmUpdateFilteredProfile: lParam a List<FilteredValue> with one value per
  // projected datum; refused with a message when the counts differ. 1 when
  // taken, 0 when refused.
  intptr_t EvUpdateFilteredProfile(uintptr_t wParam, intptr_t lParam);
  // kWmUpdateVelocityModel: lParam a List<ChronParams> of the same chrons,
  // in order, as VelocityModelList (or its leading ones); wParam null, or
  // the sender's flags (std::vector<uint8_t>, one per record) of the chrons
  // it changed: only those are copied, the project keeps the others. 1 when
  // taken, 0 when refused (more records than the project's, another chron at
  // some position, or flags of another count: nothing is copied).
  intptr_t EvUpdateVelocityModel(uintptr_t wParam, intptr_t lParam);

  // ---- mouse, keys, size, focus ----
  void EvLButtonDown(uint32_t modKeys, const DrawPoint& point) override;
  void EvLButtonUp(uint32_t modKeys, const DrawPoint& point) override;
  void EvRButtonDown(uint32_t modKeys, const DrawPoint& point) override;
  void EvMouseMove(uint32_t modKeys, const DrawPoint& point) override;
  void EvKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags) override;
  void EvSize(int32_t width, int32_t height) override;
  void EvSetFocus() override;
  void EvKillFocus() override;

  // ---- command enablers ----
  void CeSave(CommandEnabler& ce);
  void CeSaveAs(CommandEnabler& ce);
  void CeFlowFromPole(CommandEnabler& ce);
  void CeFlowFromRotation(CommandEnabler& ce);
  void CeBackgroundImage(CommandEnabler& ce);
  void CeSetOrigin(CommandEnabler& ce);
  void CeZoomIn(CommandEnabler& ce);
  void CeZoomOut(CommandEnabler& ce);
  void CeViewBackground(CommandEnabler& ce);
  void CeViewTrackPoints(CommandEnabler& ce);
  void CeViewProjectedPoints(CommandEnabler& ce);
  void CeProjectedMagProfile(CommandEnabler& ce);
  void CeUnsortedMagProfile(CommandEnabler& ce);
  void CeProjectedBathyProfile(CommandEnabler& ce);
  void CeProjectedKpProfile(CommandEnabler& ce);
  void CeNgdcMagProfile(CommandEnabler& ce);
  void CeNgdcBathyProfile(CommandEnabler& ce);
  void CeNgdcKpProfile(CommandEnabler& ce);
  void CeVelocityModel(CommandEnabler& ce);
  void CeAgeDistanceModel(CommandEnabler& ce);
  void CeXyFlowLine(CommandEnabler& ce);
  void CeImportFiltered(CommandEnabler& ce);
  void CeImportKp(CommandEnabler& ce);
  void CeGeomagParams(CommandEnabler& ce);
  void CeProjectTrack(CommandEnabler& ce);
  void CeLayerDepths(CommandEnabler& ce);
  void CeExportForFiltering(CommandEnabler& ce);
  void CeIgrfAnomalies(CommandEnabler& ce);
  void CeForwardModelling(CommandEnabler& ce);

  // ---- Parameters menu: model defaults, pens, background colour ----
  // Each runs its dialog; OK takes its values into the project, marks it
  // modified and repaints, Cancel changes nothing. Available whenever the
  // project window is active.
  // Global parameters: GlobalParameters as a whole, then the spreading-model
  // records that follow the defaults take the new default values.
  void CmGlobalParameters();
  // Pen styles: the nine pens' widths and colours, and ProjectPens.
  void CmPenStyles();
  // Background color: the colour shown where the background image is hidden.
  void CmBackgroundColor();

 private:
  // Opens the basement grid at `path` for the header `h`: false after
  // "Error: Unable to read file %s" (kIdsCannotReadFile), or after
  // kIdsUnusableBasementGrid with what the file holds when it is shorter than
  // the ncols x nrows cells of 4 bytes the header gives.
  bool OpenBasementGrid(const std::string& path, const LayerData::RasterHeader& h, FloatGridReader& grid);
  void RegisterEnablers();
  void RegisterViewCommands();
  void RegisterDataCommands();
  void RegisterParameterCommands();
  // Opens `path` for reading; false after "Error: Unable to read file %s".
  bool OpenInputFile(io::File& file, const std::string& path);
  // Asks for an input file of the kind with the file-name dialog and opens
  // it; false when cancelled or after the open's message.
  bool AskInputFile(const char* kind, const char* extension, io::File& file, std::string& path);
  // An import that replaces `lists` (ListsBackup's flags) only when `read`
  // took the whole file; false when cancelled or refused (after its message,
  // with the fault `read` gave). `unread`: the lines of text after the empty
  // line that ended the data, for the caller to tell (ShowUnreadLines) once
  // the lists are taken.
  using ListReader = std::function<bool(io::File&, std::string*, UnreadLines*)>;
  bool ImportReplacing(const char* kind, const char* extension, unsigned lists, const ListReader& read,
                       UnreadLines& unread);
  // After a new ship track was read (degrees): its points to map units,
  // the emptied profile's points hidden, modified, repainted.
  void TakeImportedTrack();
  // Reads the project (or takes the new-project defaults), the background
  // image and converts the point lists to map units.
  void LoadProject();
  // Whether Save may write over the files of the save as they are now: true
  // when none changed since they were stamped, or when the user agreed.
  bool MayWriteOverChangedFiles();
  // Mouse branches by mode.
  void PickOrInsertNode(const DrawPoint& point);
  void GenerateFlowLineAt(const DrawPoint& point);
  void StartZoomBox(const DrawPoint& point);
  void EndZoomBox();
  void EndNodeDrag(const DrawPoint& point);
  // Empties the flow line with the projected data; no origin, no selection.
  void EmptyFlowLine();
  // Takes generated nodes (degrees) as the flow line and sets its origin;
  // false, with kIdsCannotSetOrigin and `refusal` below it and the flow line as
  // it was, when the origin cannot be set on them.
  bool AdoptFlowLine(const FlowLineNodes& generated, int refusal);
  // The pole of the great circle along `line` (map units) at node i,
  // through its neighbours (i itself at an end), with node i in degrees;
  // false when they give none.
  bool FlowDirectionAt(const List<LonLatPoint>& line, int32_t i, LonLatPoint* node, LonLatPoint* pole);
  void StartMeasurement(const DrawPoint& point);
  void EndMeasurement();
  // Rubber bands, drawn with the inverting raster operation so that drawing
  // one twice removes it. The offset turns scrolled pixels into the
  // context's pixels (the scroll position outside Paint, 0 inside).
  void DrawZoomBand(DrawContext& dc, const DrawPoint& offset) const;
  void DrawNodeBand(DrawContext& dc, const DrawPoint& offset);
  void DrawMeasureBand(DrawContext& dc, const DrawPoint& offset) const;
  // Sets the cursor of a mode that waits for a click: 303 picking, 305 otherwise.
  void SetModeCursor();
  // The whole drawing size at zoom 1, for printing without an image.
  int32_t fullWidth_ = 0;
  int32_t fullHeight_ = 0;
  bool closeRequested_ = false;
  // The basement grid a user let forward modelling read although it lies
  // above sea level all along the profile: not asked again for it.
  std::string acceptedAboveSeaGrid_;
  // The files of the save (FilesOfSave) as the project was opened or last
  // saved: Save sees what another copy of the program or a hand edit wrote.
  io::FileStamps saveStamps_;
};

// Both halves of a project window's flow line from its origin
// (LayerWin::BuildFlowLineHalf), new for a window to take over: the preceding
// half toward the first node, the following half toward the last, with their
// lengths (km). A half not taken is freed with its records. When memory runs
// out on the way a half is cut short and `complete` is false: a window built
// on it would show the data beyond its end as off the flow line.
class FlowLineHalves {
 public:
  explicit FlowLineHalves(LayerWin& window);
  ~FlowLineHalves();
  FlowLineHalves(const FlowLineHalves&) = delete;
  FlowLineHalves& operator=(const FlowLineHalves&) = delete;

  const List<FlowLineHalfNode>* Preceding() const { return preceding_.get(); }
  const List<FlowLineHalfNode>* Following() const { return following_.get(); }
  List<FlowLineHalfNode>* TakePreceding() { return preceding_.release(); }
  List<FlowLineHalfNode>* TakeFollowing() { return following_.release(); }
  double precedingLength = 0.0;
  double followingLength = 0.0;
  bool complete = false;

 private:
  std::unique_ptr<List<FlowLineHalfNode>> preceding_;
  std::unique_ptr<List<FlowLineHalfNode>> following_;
};
