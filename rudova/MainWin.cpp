/*
 * Builds the main window's menus, tool bars, status bar and tabs in code and passes their signals
 * to the members that do the work: project_, editor_, modelView_ and painter_. MakeControls must
 * have run before the constructor body, which binds the controls and fills the grid's header;
 * FormCreate later makes the canvas and binds that. Size and paint events of inner widgets come in
 * through eventFilter. Exit and the frame's close box share one way out, LeaveProject and then
 * Shutdown, and terminated_ records that it was taken.
 */
#include "rudova/MainWin.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/forms/Grid.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/Picture.h"
#include "platform/forms/TrackBar.h"
#include "rudova/map/Icons.h"
#include "rudova/tools/OverlayManager.h"

namespace {

// The owner frees the action. The object name lets it be found with findChild, apart from the text
// the user sees.
QAction* MakeAction(QObject* owner, const char* name, const char* text) {
  auto* action = new QAction(QString::fromUtf8(text), owner);
  action->setObjectName(name);
  return action;
}

QToolButton* MakeToolButton(QToolBar* bar, const char* name, QAction* action, ToolGlyph glyph) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  // The button triggers the action itself, so the one connection made in BindHandlers serves both
  // menu and button, and disabling the action disables both.
  button->setDefaultAction(action);
  // Set after the default action, because setDefaultAction puts the action's own icon, here none,
  // on the button.
  button->setIcon(ToolIcon(glyph));
  button->setFixedSize(28, 28);
  button->setAutoRaise(true);
  bar->addWidget(button);
  return button;
}

// A read-only field still shows text set by the program and lets the user select and copy it.
QLineEdit* MakeEdit(QWidget* parent, const char* name, bool readOnly = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(readOnly);
  return edit;
}

}  // namespace

// ---- construction ---------------------------------------------------------------

TMainWin::TMainWin(QWidget* owner) : QMainWindow(owner) {
  // The controls exist already (MakeControls), and the rooms with them.
  BindHandlers();
  RotationGrid->SetColCount(7);
  const char* headers[7] = {"Pid", "Age", "Lat", "Lon", "Ang", "Ref", "Bibliography/Comments"};
  // SetCell takes the column first; row 0 holds the headings.
  for (int c = 0; c < 7; ++c) RotationGrid->SetCell(c, 0, headers[c]);
  modelView_.ClearRotationGrid();
  RotationGrid->SetColumnWidth(6, 300);
  RotationGrid->SetRowKeys(true);  // rotations are added and removed row by row
}

TMainWin::~TMainWin() {
  // Shutdown has already freed the state when the user left by Exit or the close box. This covers
  // a window that is destroyed without either.
  if (!terminated_) FreeWindowState();
  // Clear frees the points as well as the list's nodes; an element's own destructor frees only the
  // nodes.
  editor_.PreviewElement.points.Clear();
}

bool TMainWin::MakeControls() {
  setObjectName("MainWin");
  setWindowTitle("Rudova 1.0");
  resize(1200, 800);
  // The menus come first because the tool buttons take their actions: with CreateToolBar ahead,
  // NewProject, Print and the others would not exist yet.
  CreateMenus();
  CreateToolBar();
  CreateLateralToolBar();
  CreateStatusBar();
  CreateTabs();
  CreateHiddenPictures();
  return true;
}

void TMainWin::CreateMenus() {
  FileMenu = menuBar()->addMenu("File");
  NewProject = MakeAction(this, "NewProject", "New Project");
  OpenProject = MakeAction(this, "OpenProject", "Open Project...");
  SaveProject = MakeAction(this, "SaveProject", "Save Project");
  SaveProjectAs = MakeAction(this, "SaveProjectAs", "Save Project As...");
  Close = MakeAction(this, "Close", "Close");
  ImportData = MakeAction(this, "ImportData", "Import...");
  ExportData = MakeAction(this, "ExportData", "Export...");
  Print = MakeAction(this, "Print", "Print");
  PrintSetup = MakeAction(this, "PrintSetup", "Print Setup...");
  Exit = MakeAction(this, "Exit", "Exit");
  // The order in these lists is the order in the menu; an action missing from them would exist but
  // could not be chosen there.
  FileMenu->addActions({NewProject, OpenProject, SaveProject, SaveProjectAs, Close});
  FileMenu->addSeparator();
  FileMenu->addActions({ImportData, ExportData});
  FileMenu->addSeparator();
  FileMenu->addActions({Print, PrintSetup});
  FileMenu->addSeparator();
  FileMenu->addAction(Exit);

  EditMenu = menuBar()->addMenu("Edit");
  Undo = MakeAction(this, "Undo", "Undo");
  EditMenu->addAction(Undo);
  // The submenu belongs to the Edit menu, and its actions to the window, so a local pointer is
  // enough.
  QMenu* selection = EditMenu->addMenu("Selection");
  CopySel = MakeAction(this, "CopySel", "Copy");
  CutSel = MakeAction(this, "CutSel", "Cut");
  PasteSel = MakeAction(this, "PasteSel", "Paste");
  DeleteSel = MakeAction(this, "DeleteSel", "Delete");
  selection->addActions({CopySel, CutSel, PasteSel, DeleteSel});
  QMenu* object = EditMenu->addMenu("Object");
  AddNew = MakeAction(this, "AddNew", "Add New...");
  RemoveCurrent = MakeAction(this, "RemoveCurrent", "Remove Current");
  RemoveAll = MakeAction(this, "RemoveAll", "Remove All");
  SelectNodes = MakeAction(this, "SelectNodes", "Select Nodes");
  RotateObject = MakeAction(this, "RotateObject", "Rotate");
  object->addActions({AddNew, RemoveCurrent, RemoveAll});
  object->addSeparator();
  object->addAction(SelectNodes);
  object->addSeparator();
  object->addAction(RotateObject);
  EditMenu->addSeparator();
  UpdateModel = MakeAction(this, "UpdateModel", "Update Rotation Model");
  EditMenu->addAction(UpdateModel);

  OptionsMenu = menuBar()->addMenu("Options");
  TimeStep = MakeAction(this, "TimeStep", "Time Step...");
  Populate = MakeAction(this, "Populate", "Automatic Arc Construction...");
  PrjParameters = MakeAction(this, "PrjParameters", "Projection Parameters...");
  OptionsMenu->addActions({TimeStep, Populate, PrjParameters});

  ViewMenu = menuBar()->addMenu("View");
  ZoomInItem = MakeAction(this, "ZoomInItem", "Zoom In");
  ZoomOutItem = MakeAction(this, "ZoomOutItem", "Zoom Out");
  OverlayManagerItem = MakeAction(this, "OverlayManagerItem", "Manage Overlays...");
  ViewMenu->addActions({ZoomInItem, ZoomOutItem});
  ViewMenu->addSeparator();
  ViewMenu->addAction(OverlayManagerItem);

  ToolsMenu = menuBar()->addMenu("Tools");
  HelpMenu = menuBar()->addMenu("Help");
}

void TMainWin::CreateToolBar() {
  MainToolBar = addToolBar("Main");
  MainToolBar->setObjectName("MainToolBar");
  MainToolBar->setMovable(false);
  MainToolBar->setFixedHeight(36);
  MainToolBar->setIconSize(QSize(24, 24));
  // Each button borrows an action made in CreateMenus and adds no handler of its own.
  FineNew = MakeToolButton(MainToolBar, "FineNew", NewProject, ToolGlyph::New);
  FileOpen = MakeToolButton(MainToolBar, "FileOpen", OpenProject, ToolGlyph::Open);
  FileSave = MakeToolButton(MainToolBar, "FileSave", SaveProject, ToolGlyph::Save);
  FilePrint = MakeToolButton(MainToolBar, "FilePrint", Print, ToolGlyph::Print);
  PrinterSetup = MakeToolButton(MainToolBar, "PrinterSetup", PrintSetup, ToolGlyph::PrinterSetup);
  ZoomIn = MakeToolButton(MainToolBar, "ZoomIn", ZoomInItem, ToolGlyph::ZoomIn);
  ZoomOut = MakeToolButton(MainToolBar, "ZoomOut", ZoomOutItem, ToolGlyph::ZoomOut);
  Rotate = MakeToolButton(MainToolBar, "Rotate", RotateObject, ToolGlyph::Rotate);
}

void TMainWin::CreateLateralToolBar() {
  LateralToolBar = new QToolBar("Lateral", this);
  LateralToolBar->setObjectName("LateralToolBar");
  LateralToolBar->setMovable(false);
  LateralToolBar->setFixedWidth(80);
  // The bar sits at the right edge, and since it is not movable it stays there.
  addToolBar(Qt::RightToolBarArea, LateralToolBar);

  auto* panel = new QWidget(LateralToolBar);
  QFont small = panel->font();
  // Fields and labels inside the panel inherit the smaller font: 10 points become 8.5.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  panel->setFont(small);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(3);
  // Every call appends to the column, so the calls below must stay in the order in which the panel
  // reads from top to bottom.
  auto label = [&](const char* text) { column->addWidget(new QLabel(text, panel)); };

  label("FRP:");
  OLat = MakeEdit(panel, "OLat");
  OLon = MakeEdit(panel, "OLon");
  OVel = MakeEdit(panel, "OVel");
  column->addWidget(OLat);
  column->addWidget(OLon);
  column->addWidget(OVel);
  column->addSpacing(8);
  label("Euler Pole:");
  EulerPoleLat = MakeEdit(panel, "EulerPoleLat");
  EulerPoleLon = MakeEdit(panel, "EulerPoleLon");
  // The angle is for display only, which is why BindHandlers ties typing to the latitude and
  // longitude but not to this field.
  EulerPoleAng = MakeEdit(panel, "EulerPoleAng", true);
  column->addWidget(EulerPoleLat);
  column->addWidget(EulerPoleLon);
  column->addWidget(EulerPoleAng);
  column->addSpacing(8);
  label("Disp. Order:");
  ItemComboBox = new QComboBox(panel);
  ItemComboBox->setObjectName("ItemComboBox");
  ItemComboBox->setEnabled(false);
  column->addWidget(ItemComboBox);
  column->addSpacing(8);
  label("Age:");
  MapAgeSpinBox = new QDoubleSpinBox(panel);
  MapAgeSpinBox->setObjectName("MapAgeSpinBox");
  // One decimal means the box rounds to tenths: 40.26 is held as 40.3.
  MapAgeSpinBox->setDecimals(1);
  MapAgeSpinBox->setRange(0, 4600);
  // Typing "40" reconstructs at 40 Ma only: not at 4 Ma on the way.
  MapAgeSpinBox->setKeyboardTracking(false);
  column->addWidget(MapAgeSpinBox);
  label("Origin:");
  OriginSpinBox = new forms::MeridianSpinBox(panel);
  OriginSpinBox->setObjectName("OriginSpinBox");
  // The range holds 180 + 179 + 1 = 360 whole degrees, each meridian once; 180 is left out because
  // it is the same meridian as -180.
  OriginSpinBox->setRange(-180, 179);
  // A spin box starts at 0, so this is a real change of value. It reaches no handler, as the
  // signal is connected only later, in BindHandlers.
  OriginSpinBox->setValue(-180);
  // Typing "-170" redraws the map at -170 only: not at -1 and -17 on the way.
  OriginSpinBox->setKeyboardTracking(false);
  column->addWidget(OriginSpinBox);
  // The stretch takes up the spare height, so the fields stay together at the top when the window
  // grows.
  column->addStretch(1);
  LateralToolBar->addWidget(panel);
}

void TMainWin::CreateStatusBar() {
  StatusBar = statusBar();
  StatusBar->setObjectName("StatusBar");
  StatusBar->addWidget(new QLabel("Scale:", StatusBar));
  ScaleBar = new forms::TrackBar(StatusBar);
  ScaleBar->setObjectName("ScaleBar");
  // Range and value are set while OnChange is still empty, so building the bar does not ask the
  // editor for a new scale.
  ScaleBar->SetRange(10, 10000);
  ScaleBar->SetValue(10);
  ScaleBar->setFixedWidth(220);
  StatusBar->addWidget(ScaleBar);
  SBStatus = new QLabel("Ready", StatusBar);
  SBStatus->setObjectName("SBStatus");
  SBStatus->setMinimumWidth(200);
  StatusBar->addWidget(SBStatus);
  StatusBar->addWidget(new QLabel("    Lat =", StatusBar));
  // Both position fields are read-only: the program writes them and the user can only read or
  // copy.
  SBEditLat = MakeEdit(StatusBar, "SBEditLat", true);
  SBEditLat->setFixedWidth(90);
  StatusBar->addWidget(SBEditLat);
  StatusBar->addWidget(new QLabel("    Lon =", StatusBar));
  SBEditLon = MakeEdit(StatusBar, "SBEditLon", true);
  SBEditLon->setFixedWidth(90);
  StatusBar->addWidget(SBEditLon);
}

void TMainWin::CreateTabs() {
  ControlTab = new QTabWidget(this);
  ControlTab->setObjectName("ControlTab");
  // The tabs fill all the space the bars leave, and the window takes ownership of them.
  setCentralWidget(ControlTab);

  EditorTab = new QWidget(ControlTab);
  EditorTab->setObjectName("EditorTab");
  auto* editorLayout = new QVBoxLayout(EditorTab);
  editorLayout->setContentsMargins(0, 0, 0, 0);
  EditorScrollBox = new QScrollArea(EditorTab);
  EditorScrollBox->setObjectName("EditorScrollBox");
  // The scroll area leaves its widget at the size it was given; resizing it to fit would leave
  // nothing to scroll.
  EditorScrollBox->setWidgetResizable(false);
  editorLayout->addWidget(EditorScrollBox);
  ControlTab->addTab(EditorTab, "Editor");

  RotationTab = new QWidget(ControlTab);
  RotationTab->setObjectName("RotationTab");
  auto* rotationLayout = new QHBoxLayout(RotationTab);
  rotationLayout->setContentsMargins(0, 0, 0, 0);
  RotationSplitter = new QSplitter(Qt::Horizontal, RotationTab);
  RotationSplitter->setObjectName("RotationSplitter");
  RotationTreeView = new QTreeWidget(RotationSplitter);
  RotationTreeView->setObjectName("RotationTreeView");
  RotationTreeView->setHeaderHidden(true);
  // One line of text per plate: rows need not be measured one by one.
  RotationTreeView->setUniformRowHeights(true);
  // Items as wide as their texts, with a scroll bar, rather than cut short.
  RotationTreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // A header stretches its last column by default, which would hold the only column at the view's
  // width and cut long texts.
  RotationTreeView->header()->setStretchLastSection(false);
  RotationGrid = new forms::Grid(RotationSplitter);
  RotationGrid->setObjectName("RotationGrid");
  // This fixes the places, tree at 0 and grid at 1, which the stretch factors and sizes below
  // count by.
  RotationSplitter->addWidget(RotationTreeView);
  RotationSplitter->addWidget(RotationGrid);
  // With factor 0 for the tree and 1 for the grid, extra width goes to the grid and the tree keeps
  // about its 200 pixels.
  RotationSplitter->setStretchFactor(0, 0);
  RotationSplitter->setStretchFactor(1, 1);
  RotationSplitter->setSizes({200, 1000});
  rotationLayout->addWidget(RotationSplitter);
  ControlTab->addTab(RotationTab, "Rotation Model");

  ReconstructionTab = new QWidget(ControlTab);
  ReconstructionTab->setObjectName("ReconstructionTab");
  auto* reconLayout = new QVBoxLayout(ReconstructionTab);
  reconLayout->setContentsMargins(0, 0, 0, 0);
  ReconstructionPanel = new QWidget(ReconstructionTab);
  ReconstructionPanel->setObjectName("ReconstructionPanel");
  reconLayout->addWidget(ReconstructionPanel);
  // The picture is in no layout, so nothing sizes it by itself: a resize of the panel goes through
  // eventFilter and FormResize to modelView_.
  ReconstructionImage = new forms::Picture(ReconstructionPanel);
  ReconstructionImage->setObjectName("ReconstructionImage");
  ReconstructionImage->setCursor(Qt::CrossCursor);
  ControlTab->addTab(ReconstructionTab, "Reconstructions");

  PaleomagneticTab = new QWidget(ControlTab);
  PaleomagneticTab->setObjectName("PaleomagneticTab");
  ControlTab->addTab(PaleomagneticTab, "Paleomagnetic Database");
  ScalarFieldTab = new QWidget(ControlTab);
  ScalarFieldTab->setObjectName("ScalarFieldTab");
  ControlTab->addTab(ScalarFieldTab, "Scalar Fields");
}

void TMainWin::CreateHiddenPictures() {
  auto make = [this](const char* name, const QImage& bitmap) {
    auto* picture = new forms::Picture(this);
    picture->setObjectName(name);
    picture->SetBitmap(bitmap);
    // A widget in no layout keeps the size it is given, so each picture is made exactly as large
    // as its bitmap.
    picture->resize(bitmap.size());
    picture->SetHitTest(false);
    // A child not hidden explicitly would appear together with the window when that is first
    // shown.
    picture->hide();
    return picture;
  };
  HandIcon = make("HandIcon", HandBitmap());
  EulerLocation = make("EulerLocation", EulerLocationBitmap());
  VectorImage = make("VectorImage", VectorBitmap());
}

// Runs once, from the constructor; a second call would connect every command twice and carry it
// out twice per click. The window is the context object of the connections, so they end with it.
void TMainWin::BindHandlers() {
  // The File commands are the project room's.
  connect(NewProject, &QAction::triggered, this, [this] { project_.NewProjectClick(); });
  connect(OpenProject, &QAction::triggered, this, [this] { project_.OpenProjectClick(); });
  connect(SaveProject, &QAction::triggered, this, [this] { project_.SaveProjectClick(); });
  connect(SaveProjectAs, &QAction::triggered, this, [this] { project_.SaveProjectAsClick(); });
  connect(Close, &QAction::triggered, this, [this] { project_.CloseClick(); });
  connect(ImportData, &QAction::triggered, this, [this] { project_.ImportDataClick(); });
  connect(ExportData, &QAction::triggered, this, [this] { project_.ExportDataClick(); });
  connect(Exit, &QAction::triggered, this, [this] { ExitClick(); });
  // The handler is captured by value because the parameter is gone by the time the action is
  // triggered. This form fits only editor methods that take nothing and return nothing.
  auto toEditor = [this](QAction* action, void (TMapEditor::*handler)()) {
    connect(action, &QAction::triggered, this, [this, handler] { (editor_.*handler)(); });
  };
  toEditor(CopySel, &TMapEditor::CopySelClick);
  toEditor(CutSel, &TMapEditor::CutSelClick);
  toEditor(PasteSel, &TMapEditor::PasteSelClick);
  toEditor(DeleteSel, &TMapEditor::DeleteSelClick);
  toEditor(AddNew, &TMapEditor::AddNewClick);
  toEditor(RemoveCurrent, &TMapEditor::RemoveCurrentClick);
  toEditor(RemoveAll, &TMapEditor::RemoveAllClick);
  toEditor(SelectNodes, &TMapEditor::SelectNodesClick);
  toEditor(RotateObject, &TMapEditor::RotateObjectClick);
  connect(UpdateModel, &QAction::triggered, this, [this] { modelView_.UpdateModelClick(); });
  toEditor(Populate, &TMapEditor::PopulateClick);
  connect(PrjParameters, &QAction::triggered, this, [this] { modelView_.PrjParametersClick(); });
  toEditor(ZoomInItem, &TMapEditor::ZoomInItemClick);
  toEditor(ZoomOutItem, &TMapEditor::ZoomOutItemClick);
  connect(OverlayManagerItem, &QAction::triggered, this, [this] { OverlayManagerItemClick(); });
  // Print, Print Setup..., Undo and Time Step... have no handlers.

  for (QLineEdit* e : {OLat, OLon, OVel}) lateralEdits_.Bind(e, [this] { modelView_.FRPTyping(); });
  for (QLineEdit* e : {EulerPoleLat, EulerPoleLon}) lateralEdits_.Bind(e, [this] { editor_.EulerPoleTyping(); });
  // This signal and the valueChanged signals below also come when the program sets the control,
  // not only when the user does, so the handlers run in both cases.
  connect(ItemComboBox, &QComboBox::currentIndexChanged, this, [this] { editor_.ItemComboBoxChange(); });
  connect(MapAgeSpinBox, &QDoubleSpinBox::valueChanged, this, [this] { modelView_.MapAgeSpinBoxChange(); });
  connect(OriginSpinBox, &QSpinBox::valueChanged, this, [this] { editor_.OriginSpinBoxChange(); });
  OriginSpinBox->OnRefused = [this](const QString& typed) { editor_.OriginRefused(typed.toStdString()); };
  ScaleBar->OnChange = [this] { editor_.ScaleBarChange(); };
  // `allowed` is passed on by reference, so the model view's answer gets back to the grid.
  RotationGrid->OnCanDeleteRow = [this](int row, bool& allowed) { modelView_.RotationGridCanDeleteRow(row, allowed); };
  RotationGrid->OnCellEditDone = [this](int col, int row) { modelView_.RotationGridCellEditDone(col, row); };
  ReconstructionImage->OnMouseMove = [this](float x, float y) { modelView_.ReconstructionImageMouseMove(x, y); };

  // The filters are installed last, when every widget that eventFilter compares with exists.
  EditorScrollBox->installEventFilter(this);
  // A scroll shows another part of the canvas, which the layers must cover;
  // the canvas paints its exposed part itself, so the viewport may not repaint.
  for (QScrollBar* bar : {EditorScrollBox->horizontalScrollBar(), EditorScrollBox->verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] { painter_.EditorScrollBoxPainting(); });
  // The viewport needs a filter of its own: a scroll area's contents are painted there, and those
  // paint events do not pass through the area itself.
  EditorScrollBox->viewport()->installEventFilter(this);
  ReconstructionPanel->installEventFilter(this);
  RotationSplitter->installEventFilter(this);
}

// Kept apart from BindHandlers because the canvas does not exist in the constructor; FormCreate
// calls this once painter_ has made it. A canvas made anew would have to be bound again.
void TMainWin::BindCanvas() {
  forms::MapCanvas* canvas = painter_.MapCanvas;
  canvas->OnMouseMove = [this](float x, float y) { editor_.RectMouseMove(x, y); };
  canvas->OnMouseLeave = [this] { editor_.RectMouseLeave(); };
  canvas->OnMouseEnter = [this] { editor_.RectMouseEnter(); };
  canvas->OnMouseDown = [this](forms::MouseButton b, float x, float y) { editor_.RectMouseDown(b, x, y); };
  canvas->OnMouseUp = [this](float x, float y) { editor_.RectMouseUp(x, y); };
  canvas->OnKeyDown = [this](uint16_t key) { editor_.RectKeyDown(key); };
}

bool TMainWin::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees a resize before the widget's own handler does, but Qt has already given the
  // widget its new size, so the fitting can rely on it.
  if (watched == EditorScrollBox && event->type() == QEvent::Resize)
    painter_.EditorScrollBoxResize();
  else if (watched == EditorScrollBox->viewport() && event->type() == QEvent::Paint)
    painter_.EditorScrollBoxPainting();
  else if (watched == ReconstructionPanel && event->type() == QEvent::Resize)
    FormResize();
  else if (watched == RotationSplitter && event->type() == QEvent::Resize)
    modelView_.FitRotationTreeView();
  // The base result is returned after the extra work, so the event is not swallowed and the
  // watched widget still resizes or paints itself.
  return QMainWindow::eventFilter(watched, event);
}

// ---- start-up ------------------------------------------------------------------------

bool TMainWin::FormCreate() {
  // Each step needs the one before: handlers and pictures need the canvas, and the new project
  // comes after both images are there. The first failure ends the start-up with false.
  if (!painter_.CreateCanvas()) return false;
  BindCanvas();
  editor_.PlacePicturesOnCanvas();
  if (!modelView_.CreateReconstructionImage()) return false;
  // A new project: the rooms' defaults, the caption and the default colour
  // table, the tree view with its root item.
  project_.StartNewProject();
  // A missing root item after the new project was set up counts as a failed start too.
  return modelView_.TreeRoot != nullptr;
}

void TMainWin::FormResize() { modelView_.FitReconstructionImage(); }

// ---- tool forms ------------------------------------------------------------------

void TMainWin::UseForms(TOverlayManager* overlayManager) { overlayManager_ = overlayManager; }

void TMainWin::OverlayManagerItemClick() {
  // With no manager handed over through UseForms, a null pointer here makes the command do
  // nothing.
  if (overlayManager_) overlayManager_->show();
}

// ---- leaving a project and the program -----------------------------------------

void TMainWin::ExitClick() {
  // False means the project is not to be left, so nothing is freed and the window stays open.
  if (!project_.LeaveProject()) return;
  Shutdown();
  // By now Shutdown has set terminated_, so closeEvent accepts at once and the user is not asked a
  // second time.
  close();
}

void TMainWin::closeEvent(QCloseEvent* event) {
  // Closing by the frame asks Exit's question too: a modified project is not
  // thrown away without it.
  if (!terminated_) {
    if (!project_.LeaveProject()) {
      // Ignoring the event keeps the window open with its project still loaded.
      event->ignore();
      return;
    }
    // Reached only when the close did not start from Exit, which has done this already.
    Shutdown();
  }
  event->accept();
}

// The one place where the project's state is freed, called by both Shutdown and the destructor;
// terminated_ keeps the destructor from doing it again.
void TMainWin::FreeWindowState() { project_.TearDownProject(); }

void TMainWin::Shutdown() {
  FreeWindowState();
  // Set before quit(), which may itself ask the open windows to close: closeEvent must then find
  // the flag, or it would ask and tear down again.
  terminated_ = true;
  // quit() does not end the program on the spot; control returns here, and the callers still
  // finish closing the window.
  QCoreApplication::quit();
}
