#pragma once
// TMainWin: Rudova's main window, the frame. It owns the designed controls
// (menu, main and lateral tool bars, status bar and the tab pages Editor,
// Rotation Model, Reconstructions, Paleomagnetic Database and Scalar Fields),
// the project's workspace (rudova/MapWorkspace.h) and four rooms, each owning
// its state: the map painter TMapPainter (rudova/map: the canvas, its layers,
// the map's frame and the drawing), the editor TMapEditor (rudova/editor), the
// rotation model view TRotationModelView (rudova/model) and the project room
// TProjectCommands (rudova/project). The controls are made first; each room is
// given at construction the controls it drives, the workspace and the other
// rooms it talks to. The window wires the controls' signals to the rooms'
// handlers and runs its own life cycle: FormCreate at start-up, Exit and
// closing by the frame, which leave the project through the project room and
// then end the program. The rooms' headers say what each name means; the
// program, the forms, tests and benchmarks reach a room through its accessor.
//
// Failure states: FormCreate answers false when a part of the window could not
// be made, and the program ends. A way out refused (Cancel at the save
// question, a form that keeps an edit without a number) leaves the window as
// it was and Terminated() false.
#include <QMainWindow>
#include <QPointer>

#include "platform/forms/MeridianSpinBox.h"
#include "platform/forms/TypedEdits.h"
#include "platform/ui/Interaction.h"
#include "rudova/MapWorkspace.h"
#include "rudova/editor/MapEditor.h"
#include "rudova/map/MapPainter.h"
#include "rudova/model/RotationModelView.h"
#include "rudova/project/ProjectCommands.h"

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TOverlayManager;

namespace forms {
class Grid;
class Picture;
class TrackBar;
}  // namespace forms

class TMainWin : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainWin(QWidget* owner = nullptr);
  ~TMainWin() override;

  // Builds the map canvas, its layers and the reconstruction image and starts
  // a new project (its defaults, the default colour table). False when a part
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
  forms::MeridianSpinBox* OriginSpinBox;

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

 private:
  // Makes every designed control; runs before the rooms are constructed,
  // which are given theirs.
  bool MakeControls();
  const bool controlsMade_ = MakeControls();
  // The lateral edits whose typed values act once complete (the FRP edits
  // and the rotate tool's pole).
  forms::TypedEdits lateralEdits_;

  MapWorkspace workspace_;
  TMapPainter painter_{EditorScrollBox, editor_, workspace_};
  TMapEditor editor_{{.SBEditLat = SBEditLat,
                      .SBEditLon = SBEditLon,
                      .ItemComboBox = ItemComboBox,
                      .ScaleBar = ScaleBar,
                      .OriginSpinBox = OriginSpinBox,
                      .EulerPoleLat = EulerPoleLat,
                      .EulerPoleLon = EulerPoleLon,
                      .EulerPoleAng = EulerPoleAng,
                      .HandIcon = HandIcon,
                      .EulerLocation = EulerLocation,
                      .VectorImage = VectorImage,
                      .AddNew = AddNew,
                      .RemoveCurrent = RemoveCurrent,
                      .SelectNodes = SelectNodes},
                     painter_,
                     modelView_,
                     project_,
                     workspace_};
  TRotationModelView modelView_{{.RotationGrid = RotationGrid,
                                 .RotationTreeView = RotationTreeView,
                                 .RotationSplitter = RotationSplitter,
                                 .OLat = OLat,
                                 .OLon = OLon,
                                 .OVel = OVel,
                                 .MapAgeSpinBox = MapAgeSpinBox,
                                 .ReconstructionPanel = ReconstructionPanel,
                                 .ReconstructionImage = ReconstructionImage,
                                 .PictureOwner = this},
                                workspace_,
                                painter_,
                                editor_,
                                project_};
  TProjectCommands project_{
      *this,
      {.ControlTab = ControlTab, .EditorTab = EditorTab, .RotationTab = RotationTab, .LateralEdits = &lateralEdits_},
      modelView_,
      painter_,
      editor_,
      workspace_};

 public:
  // The project's state, and one accessor per room.
  MapWorkspace& Workspace() { return workspace_; }
  TMapPainter& Painter() { return painter_; }
  TMapEditor& Editor() { return editor_; }
  TRotationModelView& ModelView() { return modelView_; }
  TProjectCommands& Project() { return project_; }

  // File > Exit: leaves the project (its save question) and ends the program.
  void ExitClick();
  // The overlay manager View > Manage Overlays... shows, made after the
  // window and handed over once it exists (ConnectForms, rudova/Program.cpp).
  void UseForms(TOverlayManager* overlayManager);
  // View > Manage Overlays...: shows the overlay manager, not modally.
  void OverlayManagerItemClick();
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
  // Binds the map canvas's pointer and keys to the editor, once it exists.
  void BindCanvas();

  // The project torn down: the window's life ends.
  void FreeWindowState();
  // Frees the window's state and lets the application end.
  void Shutdown();

  bool terminated_ = false;
  QPointer<TOverlayManager> overlayManager_;
};
