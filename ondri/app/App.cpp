/*
 * Starts the program in stages that depend on each other. The constructor registers the resources
 * and measures the work area, both of which the splash needs, then publishes the palette through a
 * global pointer. InitMainWindow wraps the client in the frame and fills the bars, leaving the
 * read-out fields in global pointers through which other code sets their text. InitInstance then
 * retires the splash, and the destructor clears those globals as it takes the windows down.
 */
#include "ondri/app/App.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>
#include <QStatusBar>
#include <QThread>
#include <QWindow>
#include <filesystem>
#include <system_error>

#include "ondri/app/AboutDlg.h"
#include "ondri/app/Client.h"
#include "ondri/app/CommandCatalogue.h"
#include "ondri/app/TextGadget.h"
#include "ondri/app/resources/OndriResources.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/ResourceIds.h"
#include "ondri/model/ui/Shell.h"
#include "platform/windows/Bars.h"
#include "platform/windows/MdiFrame.h"
#include "platform/windows/Printer.h"
#include "platform/windows/Resources.h"

const AppPaletteTable* AppPalette = nullptr;

namespace {

// The current folder with a separator after it; "/" when it cannot be read.
std::string CurrentFolderWithSeparator() {
  // With an error code passed in, a deleted or unreadable folder gives "/" instead of an
  // exception.
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  if (ec) return "/";
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The bars' own font, 10 points.
QFont BarFont() {
  QFont font = QApplication::font();
  font.setPointSize(10);
  return font;
}

}  // namespace

App::App(const std::string& name, int showCommand, int splashMs) : Application(name), splashMs_(splashMs) {
  nCmdShow = showCommand;
  OnCommand(kCmHelpAbout, &App::CmHelpAbout);
  RegisterOndriResources();
  SetPrinter(std::make_unique<Printer>());
  PrintingFlag = false;
  StartupFolder = CurrentFolderWithSeparator();
  ComputeMaxClientSize();
  ShowSplash();
  palette_ = CreateAppPalette();
  // A borrowed pointer: palette_ keeps ownership, so the destructor has to null this one before
  // the member is freed.
  AppPalette = palette_.get();
}

App::~App() {
  // The windows first: their destructors still find the read-out fields null.
  for (TextField*& field : StatusGadgets) field = nullptr;
  ChronGadget = VelocityGadget = MagnetizationGadget = ObliquityGadget = AsymmetryGadget = nullptr;
  SetMainWindow(nullptr);
  MdiClient = nullptr;
  splash_.reset();
  AppPalette = nullptr;
}

std::unique_ptr<AppPaletteTable> App::CreateAppPalette() {
  auto table = std::make_unique<AppPaletteTable>();
  for (int i = 0; i < 216; ++i) {
    // The index is read as three base-6 digits: 44 = 1 * 36 + 1 * 6 + 2 gives red 102, green 51,
    // blue 51, and 215 gives white.
    PaletteEntry& e = (*table)[i];
    e.red = static_cast<uint8_t>(51 * (i % 6));
    e.green = static_cast<uint8_t>(51 * ((i / 6) % 6));
    e.blue = static_cast<uint8_t>(51 * (i / 36));
    e.flags = kPcNoCollapse;
  }
  (*table)[216] = {0, 225, 0, kPcNoCollapse};
  (*table)[217] = {0, 225, 255, kPcNoCollapse};
  return table;
}

void App::ComputeMaxClientSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the sizes still have to be usable, since the frame is resized to them.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  MaxClientWidth = area.width();
  MaxClientHeight = area.height();
}

void App::ShowSplash() {
  const QImage picture = LoadBitmapResource(kBitmapSplash);
  // A missing picture leaves splash_ null, which InitInstance allows for.
  if (picture.isNull()) return;
  splash_ = std::make_unique<QSplashScreen>(QPixmap::fromImage(picture));
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
  // Centred on the frame's largest client area, not on the whole screen.
  splash_->move(origin.x() + (MaxClientWidth - picture.width()) / 2,
                origin.y() + (MaxClientHeight - picture.height()) / 2);
  splash_->show();
  // Only the window system's own events, until the picture is on the screen.
  QElapsedTimer waited;
  waited.start();
  // Waits until the window is exposed, in slices of at most 10 ms, and gives up after about 500 ms
  // so that a window that never appears cannot block the start.
  while (splash_->windowHandle() && !splash_->windowHandle()->isExposed() && waited.elapsed() < 500)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  // Painted now, because the sleep below blocks this thread and no paint event is handled during
  // it.
  splash_->repaint();
  if (splashMs_ > 0) QThread::msleep(static_cast<unsigned long>(splashMs_));
}

void App::InitMainWindow() {
  // Maximised or any other state opens normal; hidden and minimised-without-
  // activation stay as asked.
  if (nCmdShow != 0 && nCmdShow != 7) nCmdShow = 1;

  // The client must exist before the frame, which is built around it. BuildBars comes after
  // SetMenuDescr because the buttons take their actions from the frame.
  MdiClient = new Client;
  auto* frame = new DecoratedMdiFrame(Name(), MdiClient);
  frame->SetMenuDescr(Menu100(), CommandHint);
  frame->SetIcon(kIconFrame);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
  frame->move(origin);
  frame->resize(MaxClientWidth, MaxClientHeight);
  BuildBars(*frame);

  frame->statusBar()->setFont(BarFont());
  // The loop variable is a reference to the pointer, so each new field lands in the global array
  // itself.
  for (TextField*& field : StatusGadgets) {
    field = new TextGadget(TextField::Border::Recessed, TextField::Align::Center, 6);
    frame->AddStatusField(field);
  }
  SetMainWindow(frame);
}

void App::InitInstance() {
  // The base class runs first; the main window is asked for only afterwards.
  Application::InitInstance();
  // The splash goes once the main window covers it.
  DecoratedMdiFrame* frame = GetMainWindow();
  if (!splash_) return;
  // finish() waits for the given window to be shown, so a frame that starts hidden gets a plain
  // close() instead.
  if (frame && frame->isVisible())
    splash_->finish(frame);
  else
    splash_->close();
}

void App::BuildBars(DecoratedMdiFrame& frame) {
  // An id of 0 in a button list stands for a separator; any other id is looked up as an action of
  // the frame.
  auto fill = [&frame](ControlBar* bar, const std::vector<int>& buttons) {
    bar->setFont(BarFont());
    for (int id : buttons) {
      if (id == 0)
        bar->AddSeparator();
      else
        bar->AddButton(frame.Action(id));
    }
  };
  auto* control = new ControlBar(LoadStringUtf8(kIdsControlBarTitle), QSize(20, 20));
  fill(control, ControlBarButtons());
  // Addresses of the global pointers are listed, so that creating a field also sets the global
  // through which it is later written.
  for (TextField** field : {&ChronGadget, &VelocityGadget, &MagnetizationGadget, &ObliquityGadget,
                            &AsymmetryGadget}) {
    *field = new TextField(TextField::Border::Recessed, TextField::Align::Center, 5);
    control->AddField(*field);
  }
  frame.AddBar(control, Qt::TopToolBarArea);

  auto* tool = new ControlBar(LoadStringUtf8(kIdsToolBarTitle), QSize(40, 20));
  fill(tool, ToolBarButtons());
  frame.AddBar(tool, Qt::RightToolBarArea);
}

void App::CmHelpAbout() {
  AboutDlg dialog(GetMainWindow());
  dialog.Execute();
}
