#pragma once
// TMainWin: Rudova's main window, the frame. It owns the designed controls
// (menu, main and lateral tool bars, status bar and the tab pages Editor,
// Rotation Model, Reconstructions, Paleomagnetic Database and Scalar Fields)
// and four rooms, each owning its state and given at construction the others
// it talks to: the map painter TMapPainter (rudova/map: the canvas, its layers,
// the map's frame and the drawing), the editor TMapEditor (rudova/editor), the
// rotation model view TRotationModelView (rudova/model) and the project room
// TProjectCommands (rudova/project). The window wires its controls' signals to
// the rooms' handlers, decides whether commands are enabled (UpdateCommands
// alone) and runs its own life cycle: FormCreate at start-up, Exit and closing
// by the frame, which leave the project through the project room and then end
// the program. The project's state at the map age is the workspace
// (rudova/core/Workspace.h); the rooms' headers say what each name means.
//
// Failure states: FormCreate answers false when a part of the window could not
// be made, and the program ends. A way out refused (Cancel at the save
// question, a form that keeps an edit without a number) leaves the window as
// it was and Terminated() false.
#include <QMainWindow>
#include <QRect>
#include <QRectF>
#include <cstdint>
#include <functional>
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
#include "rudova/editor/MapEditor.h"
#include "rudova/map/MapPainter.h"
#include "rudova/model/PendingRotationEdit.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/project/ProjectCommands.h"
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
  XList<Element>& PresentDayElements = MapWorkspace.presentDay;
  ::ProjectionSettings ProjectionSettings;
  Projection* ReconProjection = nullptr;
  double Max_Gap = 1.0;  // degrees; 0 when automatic arc construction is off
  double Time_Step = 1.0;
  uint8_t AutoFill = 1;

  // ---- rooms ----------------------------------------------------------------------
  // Each room is given at construction the others it talks to; the window
  // makes the widgets they are given and wires the widgets' signals to them.
 private:
  friend class TMapEditor;  // the designed controls and the command enabling
  friend class TRotationModelView;
  friend class TProjectCommands;
  TMapPainter painter_{EditorScrollBox, editor_};
  TMapEditor editor_{*this, painter_, modelView_, project_, MapWorkspace};
  TRotationModelView modelView_{*this, MapWorkspace, painter_, project_, RotationGrid, RotationTreeView};
  TProjectCommands project_{*this, modelView_, painter_, editor_, MapWorkspace};

 public:
  // One accessor per room, for the program's wiring, tests and benchmarks.
  TMapPainter& Painter() { return painter_; }
  TMapEditor& Editor() { return editor_; }
  TRotationModelView& ModelView() { return modelView_; }
  TProjectCommands& Project() { return project_; }

  // ---- commands (the File commands are the project room's) ---------------------
  bool NewProjectClick();
  void OpenProjectClick();
  bool SaveProjectClick();
  bool SaveProjectAsClick();
  void CloseClick();
  void ImportDataClick();
  void ExportDataClick();
  void ExitClick();
  // Edit
  void UpdateModelClick();
  // Options and View
  void PrjParametersClick();
  void OverlayManagerItemClick();
  // The reconstruction image's pointer position in the status bar.
  void ReconstructionImageMouseMove(float x, float y);

  // ---- the rooms' names that the program and the forms know on the window
  // (their meaning is in the rooms' headers) ---------------------------------
  // The editor (MapEditor.h).
  void AddNewClick() { editor_.AddNewClick(); }
  void RemoveCurrentClick() { editor_.RemoveCurrentClick(); }
  void RemoveAllClick() { editor_.RemoveAllClick(); }
  void PopulateClick() { editor_.PopulateClick(); }
  void SetVelocityPlacement(bool on) { editor_.SetVelocityPlacement(on); }
  void CommitElementProperties() { editor_.CommitElementProperties(); }
  // Read by the model view when it keeps the current element's twin in step.
  int32_t& CurrentIndex = editor_.CurrentIndex;

  // The arc options dialog's access to the arc settings.
  double GetMaxGap() const { return Max_Gap; }
  void SetMaxGap(double gap) { Max_Gap = gap; }
  uint8_t GetAutoFill() const { return AutoFill; }
  void SetAutoFill(uint8_t on) { AutoFill = on; }

  // The rotation model view (RotationModelView.h) and the project room
  // (ProjectCommands.h).
  bool LoadRotationModel(const std::string& path);
  bool SaveRotationModel(const std::string& projectPath);
  void RebuildRotationTreeView();
  void ShowElementFRP();
  void StoreEditedRotation();
  void StoreEditedRotation(const PoleRotation& rotation);
  bool ReconstructAll();
  void SyncPresentDayCopy();
  bool AddPresentDayCopy(Element* element);
  bool WriteProject(const std::string& path);
  bool ReadProject(const std::string& path);

  // The map painter (MapPainter.h).
  CanvasPosition GeoToCanvas(const GeoPoint& point) const { return painter_.GeoToCanvas(point); }
  GeoPoint CanvasToGeo(const CanvasPosition& point) const { return painter_.CanvasToGeo(point); }
  bool RedrawMap() { return painter_.RedrawMap(); }
  bool DrawElement(Element* element, uint8_t mode) { return painter_.DrawElement(element, mode); }

  // Colour table of scalar fields.
  void LoadDefaultColorTable();
  void FreeDefaultColorTable();

  // Enables and disables the commands from the present state.
  void UpdateCommands();
  // Sets the caption from the project name (or the key file's path).
  void SetCaption(const std::string& name);
  // Runs the handler of every lateral edit (FRP, Euler pole) typed into and
  // not yet completed, as Enter would.
  void FinishTypedEdits();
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

  // The project torn down and the window's own reconstruction projection
  // freed: the window's life ends.
  void FreeWindowState();
  // Frees the window's state and lets the application end.
  void Shutdown();
  void EnableRotationEdits(bool on);
  void ResetSettings();
  // Empties OverlayElements together with the overlay manager's lines and
  // records (the overlays are never part of a project).
  void ClearOverlays();

  // The scroll box's resize and paint; a scroll made by the editor's code
  // (settingViewport_) redraws once afterwards instead.
  void EditorScrollBoxResize();
  void EditorScrollBoxPainting();

  void FinishTypedEdit(QLineEdit* edit, const std::function<void()>& handler);

  // The lateral edits whose typed values act once complete, with their handlers.
  struct TypedEdit {
    QLineEdit* edit;
    std::function<void()> handler;
  };
  std::vector<TypedEdit> typedEdits_;
  bool settingViewport_ = false;  // set by the editor while it scrolls
  PictureBitmap reconBitmap_;
  bool terminated_ = false;
};
