#pragma once
// Ondri's application with its main frame, built as the program builds it
// (without the splash's wait and without the event loop), and the scripted
// ui seam. Stand-ins for the views that later windows will be.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

#include "ondri/app/App.h"
#include "ondri/app/Client.h"
#include "ondri/data/ProcessData.h"
#include "ondri/model/ui/CommandIds.h"
#include "platform/ui/Interaction.h"
#include "platform/windows/Bars.h"
#include "platform/windows/MdiChild.h"
#include "platform/windows/MdiFrame.h"
#include "platform/windows/Window.h"

// A view window that may refuse to close.
struct ViewStub : Window {
  explicit ViewStub(bool agree = true) : agree(agree) {}
  bool CanClose() override { return agree; }
  bool agree;
};

// The theoretical-profile window's commands: the eighteen steps, no enabler.
struct TheoProfStub : Window {
  TheoProfStub() {
    for (int id : kStepCommands) OnCommand(id, [] {});
  }
};

// The forward-modelling window's commands: the steps gated by its enabler.
struct ModelStub : Window {
  ModelStub() {
    for (int id : kStepCommands) {
      OnCommand(id, [] {});
      OnEnable(id, [this](CommandEnabler& ce) { ce.Enable(editable); });
    }
  }
  bool editable = false;
};

class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<App>("Ondri", 1, 0);
    // New projects find their default background where the program keeps it.
    StartupFolder = SUITE_DATA "/";
    app->InitMainWindow();
    frame = app->GetMainWindow();
    frame->show();
    client = app->MdiClient;
  }
  void TearDown() override {
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearProjectLists();
  }
  // Runs `step` from inside the program's running event loop, which ends
  // after it (or with it, for Exit): modal boxes then run as in the program.
  // Also undoes an Exit of an earlier test, which with no loop running had
  // left every later modal loop ending at once. The loop's exit code.
  static int RunInEventLoop(const std::function<void()>& step) {
    QTimer::singleShot(0, [step] {
      step();
      QCoreApplication::exit(0);
    });
    return QCoreApplication::exec();
  }
  // Lets posted messages and deferred deletions run, as the event loop would.
  static void Pump() {
    for (int k = 0; k < 3; ++k) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  bool Enabled(int id) {
    frame->UpdateCommands();
    return frame->Action(id)->isEnabled();
  }
  // The buttons of a bar, in order.
  std::vector<QToolButton*> Buttons(const QString& caption) {
    std::vector<QToolButton*> out;
    for (ControlBar* bar : frame->findChildren<ControlBar*>())
      if (bar->windowTitle() == caption)
        for (QAction* a : bar->actions())
          if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a))) out.push_back(b);
    return out;
  }

  ui::ScopedScript seam;
  std::unique_ptr<App> app;
  DecoratedMdiFrame* frame = nullptr;
  Client* client = nullptr;
};
