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

#include "kinematics/NumberFields.h"
#include "kinematics/RotationModel.h"
#include "platform/forms/Grid.h"
#include "platform/forms/MapCanvas.h"
#include "platform/forms/Picture.h"
#include "platform/forms/RectShape.h"
#include "platform/forms/TrackBar.h"
#include "rudova/map/Icons.h"
#include "rudova/Mainform.h"
#include "rudova/core/EditorModes.h"
#include "rudova/tools/ObjectProperties.h"
#include "rudova/tools/OverlayManager.h"

namespace {

constexpr const char* kCaptionPrefix = "Rudova 1.0 - ";

QAction* MakeAction(QObject* owner, const char* name, const char* text) {
  auto* action = new QAction(QString::fromUtf8(text), owner);
  action->setObjectName(name);
  return action;
}

QToolButton* MakeToolButton(QToolBar* bar, const char* name, QAction* action, ToolGlyph glyph) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  button->setDefaultAction(action);
  button->setIcon(ToolIcon(glyph));
  button->setFixedSize(28, 28);
  button->setAutoRaise(true);
  bar->addWidget(button);
  return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, bool readOnly = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(readOnly);
  return edit;
}

}  // namespace

int32_t PictureBitmap::Width() const { return picture ? picture->Bitmap().width() : 0; }
int32_t PictureBitmap::Height() const { return picture ? picture->Bitmap().height() : 0; }

FitRect FitTwoToOne(float w, float h) {
  if (2 * h <= w) return {(w - 2 * h) / 2, 0, 2 * h, h};
  return {0, (h - w / 2) / 2, w, w / 2};
}

// ---- construction ---------------------------------------------------------------

TMainWin::TMainWin(QWidget* owner) : QMainWindow(owner) {
  setObjectName("MainWin");
  setWindowTitle("Rudova 1.0");
  resize(1200, 800);

  CreateMenus();
  CreateToolBar();
  CreateLateralToolBar();
  CreateStatusBar();
  CreateTabs();
  CreateHiddenPictures();
  BindHandlers();

  RotationGrid->SetColCount(7);
  const char* headers[7] = {"Pid", "Age", "Lat", "Lon", "Ang", "Ref", "Bibliography/Comments"};
  for (int c = 0; c < 7; ++c) RotationGrid->SetCell(c, 0, headers[c]);
  modelView_.ClearRotationGrid();
  RotationGrid->SetColumnWidth(6, 300);
  RotationGrid->SetRowKeys(true);  // rotations are added and removed row by row
}

TMainWin::~TMainWin() {
  if (!terminated_) FreeWindowState();
  editor_.PreviewElement.points.Clear();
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
  addToolBar(Qt::RightToolBarArea, LateralToolBar);

  auto* panel = new QWidget(LateralToolBar);
  QFont small = panel->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  panel->setFont(small);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(3);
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
  MapAgeSpinBox->setDecimals(1);
  MapAgeSpinBox->setRange(0, 4600);
  // Typing "40" reconstructs at 40 Ma only: not at 4 Ma on the way.
  MapAgeSpinBox->setKeyboardTracking(false);
  column->addWidget(MapAgeSpinBox);
  label("Origin:");
  OriginSpinBox = new QSpinBox(panel);
  OriginSpinBox->setObjectName("OriginSpinBox");
  OriginSpinBox->setRange(-180, 179);
  OriginSpinBox->setValue(-180);
  column->addWidget(OriginSpinBox);
  column->addStretch(1);
  LateralToolBar->addWidget(panel);
}

void TMainWin::CreateStatusBar() {
  StatusBar = statusBar();
  StatusBar->setObjectName("StatusBar");
  StatusBar->addWidget(new QLabel("Scale:", StatusBar));
  ScaleBar = new forms::TrackBar(StatusBar);
  ScaleBar->setObjectName("ScaleBar");
  ScaleBar->SetRange(10, 10000);
  ScaleBar->SetValue(10);
  ScaleBar->setFixedWidth(220);
  StatusBar->addWidget(ScaleBar);
  SBStatus = new QLabel("Ready", StatusBar);
  SBStatus->setObjectName("SBStatus");
  SBStatus->setMinimumWidth(200);
  StatusBar->addWidget(SBStatus);
  StatusBar->addWidget(new QLabel("    Lat =", StatusBar));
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
  setCentralWidget(ControlTab);

  EditorTab = new QWidget(ControlTab);
  EditorTab->setObjectName("EditorTab");
  auto* editorLayout = new QVBoxLayout(EditorTab);
  editorLayout->setContentsMargins(0, 0, 0, 0);
  EditorScrollBox = new QScrollArea(EditorTab);
  EditorScrollBox->setObjectName("EditorScrollBox");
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
  RotationTreeView->header()->setStretchLastSection(false);
  RotationGrid = new forms::Grid(RotationSplitter);
  RotationGrid->setObjectName("RotationGrid");
  RotationSplitter->addWidget(RotationTreeView);
  RotationSplitter->addWidget(RotationGrid);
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
    picture->resize(bitmap.size());
    picture->SetHitTest(false);
    picture->hide();
    return picture;
  };
  HandIcon = make("HandIcon", HandBitmap());
  EulerLocation = make("EulerLocation", EulerLocationBitmap());
  VectorImage = make("VectorImage", VectorBitmap());
}

void TMainWin::BindHandlers() {
  auto bind = [this](QAction* action, void (TMainWin::*handler)()) {
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  connect(NewProject, &QAction::triggered, this, [this] { NewProjectClick(); });
  bind(OpenProject, &TMainWin::OpenProjectClick);
  connect(SaveProject, &QAction::triggered, this, [this] { SaveProjectClick(); });
  connect(SaveProjectAs, &QAction::triggered, this, [this] { SaveProjectAsClick(); });
  bind(Close, &TMainWin::CloseClick);
  bind(ImportData, &TMainWin::ImportDataClick);
  bind(ExportData, &TMainWin::ExportDataClick);
  bind(Exit, &TMainWin::ExitClick);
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
  bind(UpdateModel, &TMainWin::UpdateModelClick);
  toEditor(Populate, &TMapEditor::PopulateClick);
  bind(PrjParameters, &TMainWin::PrjParametersClick);
  toEditor(ZoomInItem, &TMapEditor::ZoomInItemClick);
  toEditor(ZoomOutItem, &TMapEditor::ZoomOutItemClick);
  bind(OverlayManagerItem, &TMainWin::OverlayManagerItemClick);
  // Print, Print Setup..., Undo and Time Step... have no handlers.

  // A typed value acts once it is complete, on Enter or when its edit is
  // left, and only when the user changed it: the keystrokes of "95" never
  // store a 9 that "95" would then fail to replace.
  auto onTyped = [this](QLineEdit* edit, std::function<void()> handler) {
    typedEdits_.push_back({edit, handler});
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, handler] { FinishTypedEdit(edit, handler); });
  };
  for (QLineEdit* e : {OLat, OLon, OVel}) onTyped(e, [this] { modelView_.FRPTyping(); });
  for (QLineEdit* e : {EulerPoleLat, EulerPoleLon}) onTyped(e, [this] { editor_.EulerPoleTyping(); });
  connect(ItemComboBox, &QComboBox::currentIndexChanged, this, [this] { editor_.ItemComboBoxChange(); });
  connect(MapAgeSpinBox, &QDoubleSpinBox::valueChanged, this, [this] { modelView_.MapAgeSpinBoxChange(); });
  connect(OriginSpinBox, &QSpinBox::valueChanged, this, [this] { editor_.OriginSpinBoxChange(); });
  ScaleBar->OnChange = [this] { editor_.ScaleBarChange(); };
  RotationGrid->OnCanDeleteRow = [this](int row, bool& allowed) { modelView_.RotationGridCanDeleteRow(row, allowed); };
  ReconstructionImage->OnMouseMove = [this](float x, float y) { ReconstructionImageMouseMove(x, y); };

  EditorScrollBox->installEventFilter(this);
  // A scroll shows another part of the canvas, which the layers must cover;
  // the canvas paints its exposed part itself, so the viewport may not repaint.
  for (QScrollBar* bar : {EditorScrollBox->horizontalScrollBar(), EditorScrollBox->verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] { EditorScrollBoxPainting(); });
  EditorScrollBox->viewport()->installEventFilter(this);
  ReconstructionPanel->installEventFilter(this);
}

// The edit's `modified` flag is set by typing alone (a text set by the
// program clears it).
void TMainWin::FinishTypedEdit(QLineEdit* edit, const std::function<void()>& handler) {
  if (!edit->isModified()) return;
  edit->setModified(false);
  handler();
}

void TMainWin::FinishTypedEdits() {
  for (const TypedEdit& typed : typedEdits_) FinishTypedEdit(typed.edit, typed.handler);
}

void TMainWin::EditorScrollBoxResize() { painter_.EditorScrollBoxResize(); }

// The editor scrolls by code (pan, zoom) and redraws once afterwards.
void TMainWin::EditorScrollBoxPainting() {
  if (!settingViewport_) painter_.EditorScrollBoxPainting();
}

bool TMainWin::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditorScrollBox && event->type() == QEvent::Resize)
    EditorScrollBoxResize();
  else if (watched == EditorScrollBox->viewport() && event->type() == QEvent::Paint)
    EditorScrollBoxPainting();
  else if (watched == ReconstructionPanel && event->type() == QEvent::Resize)
    FormResize();
  return QMainWindow::eventFilter(watched, event);
}

// ---- start-up ------------------------------------------------------------------------

bool TMainWin::FormCreate() {
  modelView_.TreeRoot = TRotationModelView::NewTreeRoot();
  if (!modelView_.TreeRoot) return false;
  RotationTreeView->addTopLevelItem(modelView_.TreeRoot);

  painter_.MapCanvas = new forms::MapCanvas(EditorScrollBox);
  painter_.MapCanvas->setObjectName("MapCanvas");
  painter_.MapCanvas->SetCanvasSize(360 * 10, 180 * 10);
  painter_.MapCanvas->SetHitTest(true);
  painter_.MapCanvas->SetFillColor(0xFFFFFFFF);
  painter_.MapCanvas->setCursor(Qt::CrossCursor);
  EditorScrollBox->setWidget(painter_.MapCanvas);
  painter_.MapCanvas->OnMouseMove = [this](float x, float y) { editor_.RectMouseMove(x, y); };
  painter_.MapCanvas->OnMouseLeave = [this] { editor_.RectMouseLeave(); };
  painter_.MapCanvas->OnMouseEnter = [this] { editor_.RectMouseEnter(); };
  painter_.MapCanvas->OnMouseDown = [this](forms::MouseButton b, float x, float y) { editor_.RectMouseDown(b, x, y); };
  painter_.MapCanvas->OnMouseUp = [this](float x, float y) { editor_.RectMouseUp(x, y); };
  painter_.MapCanvas->OnKeyDown = [this](uint16_t key) { editor_.RectKeyDown(key); };
  HandIcon->setParent(painter_.MapCanvas);
  HandIcon->hide();

  const double layerWidth = EditorScrollBox->width();
  const double layerHeight = EditorScrollBox->height();
  // A transparent layer over the canvas, as large as the scroll box; false
  // when its bitmap cannot be made.
  auto newLayer = [&](forms::Picture*& layer, const char* name) {
    layer = new forms::Picture(painter_.MapCanvas);
    layer->setObjectName(name);
    layer->SetHitTest(false);
    layer->setGeometry(0, 0, int(layerWidth), int(layerHeight));
    return layer->NewBitmap(layerWidth, layerHeight, 0);
  };
  if (!newLayer(painter_.DrawLayer, "DrawLayer")) return false;
  painter_.DrawLayer->show();
  if (!newLayer(painter_.PreviewLayer, "PreviewLayer")) return false;
  painter_.PreviewLayer->hide();

  painter_.RubberBand = new forms::RectShape(painter_.MapCanvas);
  painter_.RubberBand->setObjectName("RubberBand");
  painter_.RubberBand->setGeometry(0, 0, 5, 5);
  painter_.RubberBand->SetHitTest(false);
  painter_.RubberBand->SetFillColor(0);
  painter_.RubberBand->SetStroke(0xFF000000, 1);
  painter_.RubberBand->hide();

  const FitRect fit = FitTwoToOne(ReconstructionPanel->width(), ReconstructionPanel->height());
  ReconstructionImage->setGeometry(int(fit.x), int(fit.y), int(fit.width), int(fit.height));
  if (!ReconstructionImage->NewBitmap(fit.width, fit.height, 0xFFFFFFFF)) return false;
  ReconstructionImage->show();

  reconBitmap_.picture = ReconstructionImage;
  ReconProjection = new Projection(&reconBitmap_, 0, 90, -180, -90, 180);

  ResetSettings();
  painter_.LastScrollOffset = {0, 0};

  EnableRotationEdits(false);
  project_.untitled = 1;
  editor_.EditorMode = EditorState::Idle;
  UpdateCommands();
  EulerLocation->setParent(painter_.MapCanvas);
  EulerLocation->hide();
  MapAgeSpinBox->setValue(0);
  // A new window starts at present day, whatever age an earlier one left the
  // workspace at (the spin box, at 0 already, says nothing).
  MapWorkspace.SetAge(0, nullptr);

  project_.ColorTableFile = TProjectCommands::kDefaultColorTableFile;
  project_.ProjectName = TProjectCommands::kNewProjectName;
  SetCaption(project_.ProjectName);
  project_.modified = 0;

  LoadDefaultColorTable();
  return true;
}

void TMainWin::FormResize() {
  if (!ReconstructionImage) return;
  const FitRect fit = FitTwoToOne(ReconstructionPanel->width(), ReconstructionPanel->height());
  ReconstructionImage->setGeometry(int(fit.x), int(fit.y), int(fit.width), int(fit.height));
  // Before start-up has made the bitmap and its projection there is nothing
  // to refit. A panel squeezed to nothing leaves an empty bitmap, which the
  // next resize must replace all the same.
  if (!ReconProjection) return;
  ReconstructionImage->NewBitmap(fit.width, fit.height, 0xFFFFFFFF);
  ReconProjection->UpdateScale();
}

void TMainWin::ResetSettings() {
  painter_.ScaleX = painter_.ScaleY = 10;
  painter_.MaxY = 180 * painter_.ScaleY - 1;
  painter_.OriginLat = -90;
  painter_.OriginLon = -180;
  editor_.CurrentNode = CurrentIndex = -1;
  Max_Gap = 1.0;
  Time_Step = 1.0;
  AutoFill = 1;
  project_.Version = 1;
}

void TMainWin::SetCaption(const std::string& name) {
  setWindowTitle(QString::fromStdString(kCaptionPrefix + name));
}

// ---- commands' state ------------------------------------------------------------

// The one place the editor's commands are enabled: each control follows one
// rule of the current selection, so no handler sets one on its own.
void TMainWin::UpdateCommands() {
  const bool selected = CurrentElement != nullptr;
  AddNew->setEnabled(!selected);
  RemoveCurrent->setEnabled(selected);
  SelectNodes->setEnabled(editor_.NodeElement() != nullptr);
  ItemComboBox->setEnabled(selected);
}

void TMainWin::EnableRotationEdits(bool on) {
  for (QLineEdit* e : {OLat, OLon, OVel, EulerPoleLat, EulerPoleLon, EulerPoleAng}) e->setEnabled(on);
}

// ---- tool forms ------------------------------------------------------------------

void TMainWin::OverlayManagerItemClick() {
  if (OverlayManager) OverlayManager->show();
}

// ---- colour table ------------------------------------------------------------------

void TMainWin::LoadDefaultColorTable() {
  std::string bad;
  switch (LoadColorFile(project_.ColorTableFile, &DefaultColorTable, &bad)) {
    case ColorFileResult::Ok:
      return;
    case ColorFileResult::CannotOpen:
    case ColorFileResult::NoMemory:
      ui::Ui().BeepMessage("Unable to load default color table - You cannot create scalar field objects");
      return;
    case ColorFileResult::Corrupt:
      ui::Ui().BeepMessage(WithDetail("Corrupted default color table - You cannot create scalar field objects", bad));
      return;
  }
}

void TMainWin::FreeDefaultColorTable() { FreeColorTable(&DefaultColorTable); }

// ---- leaving a project and the program -----------------------------------------

void TMainWin::ClearOverlays() {
  // The manager's lines and records go with the elements, or its lines would
  // name overlays that draw nothing and a new overlay would share a number.
  if (OverlayManager)
    OverlayManager->RemoveAllOverlays();
  else
    DisposeElements(&OverlayElements);
}

void TMainWin::ExitClick() {
  if (!project_.LeaveProject()) return;
  Shutdown();
  close();
}

void TMainWin::closeEvent(QCloseEvent* event) {
  // Closing by the frame asks Exit's question too: a modified project is not
  // thrown away without it.
  if (!terminated_) {
    if (!project_.LeaveProject()) {
      event->ignore();
      return;
    }
    Shutdown();
  }
  event->accept();
}

void TMainWin::FreeWindowState() {
  project_.TearDownProject();
  delete ReconProjection;
  ReconProjection = nullptr;
}

void TMainWin::Shutdown() {
  FreeWindowState();
  terminated_ = true;
  QCoreApplication::quit();
}

// ---- the rooms' names on the window ------------------------------------------------

bool TMainWin::NewProjectClick() { return project_.NewProjectClick(); }
void TMainWin::OpenProjectClick() { project_.OpenProjectClick(); }
bool TMainWin::SaveProjectClick() { return project_.SaveProjectClick(); }
bool TMainWin::SaveProjectAsClick() { return project_.SaveProjectAsClick(); }
void TMainWin::CloseClick() { project_.CloseClick(); }
void TMainWin::ImportDataClick() { project_.ImportDataClick(); }
void TMainWin::ExportDataClick() { project_.ExportDataClick(); }
bool TMainWin::WriteProject(const std::string& path) { return project_.WriteProject(path); }
bool TMainWin::ReadProject(const std::string& path) { return project_.ReadProject(path); }

bool TMainWin::LoadRotationModel(const std::string& path) { return modelView_.LoadRotationModel(path); }
bool TMainWin::SaveRotationModel(const std::string& projectPath) { return modelView_.SaveRotationModel(projectPath); }
void TMainWin::RebuildRotationTreeView() { modelView_.RebuildRotationTreeView(); }
void TMainWin::ShowElementFRP() { modelView_.ShowElementFRP(); }
void TMainWin::StoreEditedRotation() { modelView_.StoreEditedRotation(); }
void TMainWin::StoreEditedRotation(const PoleRotation& rotation) { modelView_.StoreEditedRotation(rotation); }
void TMainWin::UpdateModelClick() { modelView_.UpdateModelClick(); }
bool TMainWin::ReconstructAll() { return modelView_.ReconstructAll(); }
void TMainWin::SyncPresentDayCopy() { modelView_.SyncPresentDayCopy(); }
bool TMainWin::AddPresentDayCopy(Element* element) { return modelView_.AddPresentDayCopy(element); }
void TMainWin::ReconstructionImageMouseMove(float x, float y) { modelView_.ReconstructionImageMouseMove(x, y); }
void TMainWin::PrjParametersClick() { modelView_.PrjParametersClick(); }
