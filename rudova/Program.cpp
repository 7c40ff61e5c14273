/*
 * Runs the program from the making of its forms to their deletion. RunRudova calls CreateForms,
 * which makes the main window, then the tool forms, and has ConnectForms wire them together; only
 * then is the window shown and the event loop entered. An exception thrown while an event is
 * handled is reported in notify and the loop goes on, while one thrown during start-up is reported
 * in RunRudova and ends the run.
 */
#include "rudova/Program.h"

#include <QApplication>
#include <exception>
#include <new>

#include "platform/forms/MapCanvas.h"
#include "platform/ui/Interaction.h"
#include "rudova/MainWin.h"
#include "rudova/Mainform.h"
#include "rudova/map/Icons.h"
#include "rudova/tools/ArcOptions.h"
#include "rudova/tools/EulerGridForm.h"
#include "rudova/tools/ImportItems.h"
#include "rudova/tools/ObjectProperties.h"
#include "rudova/tools/OverlayManager.h"
#include "rudova/tools/ProjectionParams.h"
#include "rudova/tools/VelocityFieldForm.h"

// Qt passes events through here on their way to a receiver, so an exception from a handler is
// caught before it can unwind through the event loop, which Qt does not support. The event then
// counts as not handled.
bool RudovaApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ui::Ui().ErrorBox(e.what());
  } catch (...) {
    ui::Ui().ErrorBox("");
  }
  return false;
}

namespace {

bool CreateMainWin() {
  MainWin = new TMainWin;
  bool created = false;
  try {
    // Only running out of memory is turned into a plain failure here. Another exception passes up
    // to RunRudova with MainWin still set, so DestroyForms frees the window.
    created = MainWin->FormCreate();
  } catch (const std::bad_alloc&) {
    created = false;
  }
  if (created) return true;
  ui::Ui().BeepMessage("Critical error - Program must terminate");
  // RunRudova returns without calling DestroyForms when this function fails, so the window must be
  // freed here.
  delete MainWin;
  MainWin = nullptr;
  return false;
}

// The forms reach the main window's workspace and rooms and each other only
// as wired here: by their signals, the overlay manager through the two forms
// it shows, and the import form through the map it imports into.
void ConnectForms() {
  TMainWin* win = MainWin;
  MapWorkspace* workspace = &win->Workspace();
  TMapEditor* editor = &win->Editor();
  TMapPainter* painter = &win->Painter();
  ObjectProperties->UseWorkspace(workspace);
  ImportItems->UseWorkspace(workspace);
  OverlayManager->UseWorkspace(workspace);
  EulerGridForm->UseWorkspace(workspace);
  VelocityFieldForm->UseWorkspace(workspace);
  OverlayManager->UseForms(EulerGridForm, VelocityFieldForm);
  // MapCanvas is read once, as a pointer, so FormCreate must have built the canvas before this
  // runs.
  ObjectProperties->UseCanvas(painter->MapCanvas);
  ObjectProperties->UseProjectFolder([project = &win->Project()] { return project->DialogFolder(); });
  // The window and its rooms call the forms they are handed here, and no other.
  win->UseForms(OverlayManager);
  editor->UseForms(
      {.ObjectProperties = ObjectProperties, .ArcOptions = ArcOptions, .VelocityFieldForm = VelocityFieldForm});
  win->ModelView().UseForms(ProjectionParams);
  win->Project().UseForms(
      {.ObjectProperties = ObjectProperties, .ImportItems = ImportItems, .OverlayManager = OverlayManager});
  ImportItems->UseMap(
      painter->MapCanvas, [model = &win->ModelView()](Element* element) { return model->AddPresentDayCopy(element); },
      [painter](Element* spot) { painter->DrawElement(spot, TMapPainter::kCurrentMode); });
  // Passing win as the context makes Qt drop the connection when the window goes, and with it the
  // editor the lambda points to.
  QObject::connect(ObjectProperties, &TObjectProperties::PropertiesCommitted, win,
                   [editor] { editor->CommitElementProperties(); });
  QObject::connect(ObjectProperties, &TObjectProperties::RemoveRequested, win,
                   [editor] { editor->RemoveCurrentClick(); });
  // Icon spots without a picture of their own show the icon the properties
  // form shows, the default one once the form is gone.
  QObject::connect(ObjectProperties, &TObjectProperties::IconChanged, [](const QImage& icon) { SetSpotIcon(icon); });
  QObject::connect(ObjectProperties, &QObject::destroyed, [] { SetSpotIcon(QImage()); });
  QObject::connect(ArcOptions, &TArcOptions::SettingsChosen, win, [editor](bool autoFill, double gap) {
    editor->SetAutoFill(autoFill ? 1 : 0);
    editor->SetMaxGap(gap);
  });
  const auto redraw = [painter] { painter->RedrawMap(); };
  QObject::connect(OverlayManager, &TOverlayManager::MapChanged, win, redraw);
  QObject::connect(VelocityFieldForm, &TVelocityFieldForm::MapChanged, win, redraw);
  QObject::connect(VelocityFieldForm, &TVelocityFieldForm::PlacementChanged, win,
                   [editor](bool on) { editor->SetVelocityPlacement(on); });
  QObject::connect(VelocityFieldForm, &TVelocityFieldForm::FieldDone, OverlayManager,
                   [manager = OverlayManager](int editMode) {
                     manager->VelocityFieldDone(static_cast<int8_t>(editMode));
                   });
}

}  // namespace

// MainWin comes first because the other constructors take it, and ConnectForms last because it
// dereferences every form. If a constructor throws, the globals not yet reached are still null,
// and DestroyForms deletes them without effect.
bool CreateForms() {
  if (!CreateMainWin()) return false;
  ObjectProperties = new TObjectProperties(MainWin);
  ArcOptions = new TArcOptions(MainWin);
  ImportItems = new TImportItems(MainWin);
  OverlayManager = new TOverlayManager(MainWin);
  EulerGridForm = new TEulerGridForm(MainWin);
  VelocityFieldForm = new TVelocityFieldForm(MainWin);
  ProjectionParams = new TProjectionParams(MainWin);
  ConnectForms();
  return true;
}

// Deletes in the reverse order of creation, so the window, whose rooms the wired lambdas point
// into, outlives the tool forms.
void DestroyForms() {
  delete ProjectionParams;
  ProjectionParams = nullptr;
  delete VelocityFieldForm;
  VelocityFieldForm = nullptr;
  delete EulerGridForm;
  EulerGridForm = nullptr;
  delete OverlayManager;
  OverlayManager = nullptr;
  delete ImportItems;
  ImportItems = nullptr;
  delete ArcOptions;
  ArcOptions = nullptr;
  delete ObjectProperties;
  ObjectProperties = nullptr;
  delete MainWin;
  MainWin = nullptr;
}

// A QApplication must already exist, since widgets are made here. Returns 1 when the main window
// could not be made.
int RunRudova() {
  int code = 0;
  try {
    if (!CreateForms()) return 1;
    MainWin->show();
    code = QApplication::exec();
  } catch (const std::exception& e) {
    ui::Ui().ErrorBox(e.what());
  } catch (...) {
    ui::Ui().ErrorBox("");
  }
  DestroyForms();
  return code;
}
