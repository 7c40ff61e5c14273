#pragma once
// Application: the program object. It makes the main window
// (InitMainWindow, overridden by the program), shows it, runs the event loop
// and is the last target of the command chain. Its idle pass runs whenever
// the event loop has nothing left to do: the main frame's command enabling.
// A QApplication must exist first; the program creates it in main.
#include <memory>
#include <string>

#include "platform/windows/CommandTarget.h"

class DecoratedMdiFrame;
class Printer;

class Application : public CommandTarget {
 public:
  explicit Application(const std::string& name);
  ~Application() override;

  // The one application object, or null.
  static Application* Current();
  const std::string& Name() const { return name_; }

  // InitInstance, then the event loop until the main window has closed;
  // returns the loop's exit code.
  int Run();
  // Makes and shows the main window.
  virtual void InitInstance();
  virtual void InitMainWindow() = 0;

  // How the main window is shown: 0 hidden, 1 normal, 2 and 7 minimised,
  // 3 maximised.
  int nCmdShow = 1;

  // The main window, owned.
  void SetMainWindow(DecoratedMdiFrame* frame);
  DecoratedMdiFrame* GetMainWindow() const { return mainWindow_.get(); }
  // The program's printer, owned; null when none could be made.
  void SetPrinter(std::unique_ptr<Printer> printer);
  Printer* GetPrinter() const { return printer_.get(); }

  // The idle pass.
  void IdleAction();

 private:
  std::string name_;
  std::unique_ptr<DecoratedMdiFrame> mainWindow_;
  std::unique_ptr<Printer> printer_;
};
