/*
 * Owns the main window and the printer and runs the event loop. InitMainWindow has to leave a
 * frame set, or Run returns 1 without entering the loop. IdleAction refreshes the frame's commands
 * once at start and again whenever the loop is about to wait.
 */
#include "platform/windows/Application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include "platform/windows/MdiFrame.h"
#include "platform/windows/Printer.h"

namespace {
Application* current = nullptr;
}

Application::Application(const std::string& name) : name_(name) {
  current = this;
  QApplication::setApplicationName(QString::fromStdString(name));
}

Application::~Application() {
  // The windows go first: their destructors may still reach the application.
  mainWindow_.reset();
  printer_.reset();
  // A newer Application may have taken the slot, and then it stays registered.
  if (current == this) current = nullptr;
}

Application* Application::Current() { return current; }

void Application::SetMainWindow(DecoratedMdiFrame* frame) { mainWindow_.reset(frame); }

void Application::SetPrinter(std::unique_ptr<Printer> printer) { printer_ = std::move(printer); }

void Application::InitInstance() {
  InitMainWindow();
  DecoratedMdiFrame* frame = mainWindow_.get();
  if (!frame) return;
  // 0 leaves the frame unshown here; a number without a case, such as 1 or 5, takes the plain
  // show().
  switch (nCmdShow) {
    case 0: break;
    case 2:
    case 6:
    case 7: frame->showMinimized(); break;
    case 3: frame->showMaximized(); break;
    default: frame->show(); break;
  }
  IdleAction();
}

int Application::Run() {
  InitInstance();
  if (!mainWindow_) return 1;
  // The event loop is idle when it is about to wait for the next event.
  QMetaObject::Connection idle = QObject::connect(QAbstractEventDispatcher::instance(),
                                                  &QAbstractEventDispatcher::aboutToBlock,
                                                  [this] { IdleAction(); });
  const int code = QApplication::exec();
  // The lambda holds `this` and no context object ends the connection, so without this it would
  // outlast Run.
  QObject::disconnect(idle);
  return code;
}

void Application::IdleAction() {
  if (mainWindow_) mainWindow_->UpdateCommands();
}
