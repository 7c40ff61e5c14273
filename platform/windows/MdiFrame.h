#pragma once
// DecoratedMdiFrame: the program's main window: a menu bar built from a
// description, dockable control bars, a status bar with a hint area and text
// fields, around an MdiClient. Every menu item and bar button is the one
// action of its command id; choosing it routes the command along the chain
// (the window of the active child, that child, the client, this frame, the
// application), and the idle pass (UpdateCommands) sets every action's enabled
// state, check mark and status-bar hint from the same chain. The Window menu also lists the
// open children, as MDI frames do.
#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/windows/QtTarget.h"

class ControlBar;
class MdiClient;
class QAction;
class QMenu;
class QStyle;
class TextField;

// One item of a menu description: a command (id and label), a separator
// (id 0, empty label, no items) or a popup (its label and items). Labels
// carry their "&" mnemonic; a tab separates shortcut text.
struct MenuItem {
  int id = 0;
  std::string label;
  std::vector<MenuItem> items;
  bool popup = false;

  static MenuItem Command(int id, std::string label) { return {id, std::move(label), {}, false}; }
  static MenuItem Separator() { return {}; }
  static MenuItem Popup(std::string label, std::vector<MenuItem> items) {
    return {0, std::move(label), std::move(items), true};
  }
  bool IsSeparator() const { return !popup && id == 0; }
};

class DecoratedMdiFrame : public QtTarget<QMainWindow> {
 public:
  // client: adopted as the frame's central area.
  DecoratedMdiFrame(const std::string& caption, MdiClient* client);
  ~DecoratedMdiFrame() override;

  MdiClient* ClientWindow() const { return client_; }

  // Builds the menu bar. hint(id) is the status-bar text of a command while
  // its item is highlighted (a greyed one too) or its button hovered (UTF-8),
  // unless its enabler gives another for the moment.
  void SetMenuDescr(const std::vector<MenuItem>& menu, const std::function<std::string(int)>& hint);
  // The action of a command, made on first use; its data is the id.
  QAction* Action(int id);
  // The frame's large and small icon, by resource number.
  void SetIcon(int resourceId);
  // Docks the bar (adopted) at the area.
  void AddBar(ControlBar* bar, Qt::ToolBarArea area);
  // Appends a text field (adopted) to the status bar, right of the hint area.
  void AddStatusField(TextField* field);

  // The command chain of this moment.
  CommandChain Chain() const;
  // Routes the command; false when no target of the chain handles it.
  bool ExecuteCommand(int id);
  // The idle pass: enables, disables and checks every action and gives it
  // its hint.
  void UpdateCommands();
  // True when every child agrees to close.
  virtual bool CanClose();

  // Exit: closes the frame (its children are asked first).
  void CmExit();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QMenu* BuildPopup(const MenuItem& item, QWidget* parent);
  void FillWindowList(QMenu* menu);

  MdiClient* client_;
  std::map<int, QAction*> actions_;
  std::function<std::string(int)> hint_;
  std::map<int, QString> fixedHints_;  // hint_ of each action's command
  QStyle* menuStyle_ = nullptr;        // of every menu; a child of the frame
  std::vector<QAction*> windowList_;
};
