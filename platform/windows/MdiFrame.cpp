/*
 * Keeps one QAction per command id in actions_, so that a single update reaches each place where
 * the command appears. SetMenuDescr builds the menus from these actions, and a triggered action
 * passes its id to ExecuteCommand, which routes it along the chain of that moment. UpdateCommands
 * asks the same kind of chain for each action's state; here it runs after a command, when the
 * active child changes and when a menu opens. Closing passes through closeEvent, where the
 * children may refuse.
 */
#include "platform/windows/MdiFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStatusBar>

#include "platform/windows/Application.h"
#include "platform/windows/Bars.h"
#include "platform/windows/MdiChild.h"
#include "platform/windows/MdiClient.h"
#include "platform/windows/Resources.h"
#include "platform/windows/Window.h"

namespace {

// A greyed menu item is highlighted under the pointer like any other, as in
// the menus the programs were designed for, so that its hint (what the
// command still waits for) reaches the status bar.
class MenuStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

DecoratedMdiFrame::DecoratedMdiFrame(const std::string& caption, MdiClient* client) : client_(client) {
  menuStyle_ = new MenuStyle;
  // QWidget::setStyle takes no ownership, so the frame becomes the style's parent and deletes it.
  menuStyle_->setParent(this);
  setWindowTitle(QString::fromStdString(caption));
  setCentralWidget(client_);
  statusBar()->setSizeGripEnabled(true);
  OnCommand(kCmExit, &DecoratedMdiFrame::CmExit);
  // The active child decides which commands are available.
  connect(client_, &QMdiArea::subWindowActivated, this, [this] { UpdateCommands(); });
}

DecoratedMdiFrame::~DecoratedMdiFrame() {
  // The children activate one another while they go: no enabling on a frame
  // half taken down.
  disconnect(client_, nullptr, this, nullptr);
  // Only the map is emptied: the actions are children of the frame, and Qt deletes them with it.
  actions_.clear();
}

QAction* DecoratedMdiFrame::Action(int id) {
  auto it = actions_.find(id);
  if (it != actions_.end()) return it->second;
  auto* action = new QAction(this);
  action->setData(id);
  // Greyed until an UpdateCommands pass finds the command enabled.
  action->setEnabled(false);
  // hint_ is empty until SetMenuDescr has run; an action made earlier gets its hint there.
  if (hint_) action->setStatusTip(QString::fromStdString(hint_(id)));
  fixedHints_[id] = action->statusTip();
  connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
  actions_[id] = action;
  return action;
}

QMenu* DecoratedMdiFrame::BuildPopup(const MenuItem& popup, QWidget* parent) {
  auto* menu = new QMenu(QString::fromStdString(popup.label), parent);
  // Qt does not hand a widget's style down to its children, so each submenu sets it again in its
  // own call.
  menu->setStyle(menuStyle_);
  for (const MenuItem& item : popup.items) {
    if (item.popup) {
      menu->addMenu(BuildPopup(item, menu));
    } else if (item.IsSeparator()) {
      menu->addSeparator();
    } else {
      QAction* action = Action(item.id);
      // The action is shared, so when an id occurs twice the label set last shows in both places.
      action->setText(QString::fromStdString(item.label));
      menu->addAction(action);
    }
  }
  // Items are brought up to date whenever a menu opens, as at every idle pass.
  connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
  // The popup that directly holds the Cascade command gets the window list; nested popups are not
  // searched for it.
  bool hasWindowCommands = false;
  for (const MenuItem& item : popup.items) hasWindowCommands |= item.id == kCmCascadeChildren;
  if (hasWindowCommands) connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(menu); });
  return menu;
}

void DecoratedMdiFrame::SetMenuDescr(const std::vector<MenuItem>& menu,
                                     const std::function<std::string(int)>& hint) {
  hint_ = hint;
  // Actions made before this call, for a bar button perhaps, take their hints from the new
  // function.
  for (auto& [id, action] : actions_) {
    action->setStatusTip(QString::fromStdString(hint_(id)));
    fixedHints_[id] = action->statusTip();
  }
  // The command actions belong to the frame, so they survive this and are used again below.
  menuBar()->clear();
  for (const MenuItem& item : menu) {
    if (item.popup)
      menuBar()->addMenu(BuildPopup(item, menuBar()));
    else if (!item.IsSeparator())
      menuBar()->addAction(Action(item.id));
  }
}

void DecoratedMdiFrame::FillWindowList(QMenu* menu) {
  // The entries of the last opening, separator included, go first; otherwise the list would grow
  // each time the menu opens.
  for (QAction* a : windowList_) {
    menu->removeAction(a);
    delete a;
  }
  windowList_.clear();
  const std::vector<MdiChild*> children = client_->Children();
  if (children.empty()) return;
  windowList_.push_back(menu->addSeparator());
  MdiChild* active = client_->ActiveChild();
  int n = 0;
  for (MdiChild* child : children) {
    ++n;
    // Numbers start at 1: a first child titled Chart reads "&1 Chart", with 1 as its mnemonic.
    QAction* a = menu->addAction(QString("&%1 %2").arg(n).arg(child->windowTitle()));
    a->setCheckable(true);
    a->setChecked(child == active);
    // The child may be gone by the time the entry is chosen, so its pointer is only compared with
    // the current children and used once found among them.
    connect(a, &QAction::triggered, this, [this, child] {
      for (MdiChild* c : client_->Children())
        if (c == child) client_->setActiveSubWindow(child);
    });
    windowList_.push_back(a);
  }
}

void DecoratedMdiFrame::SetIcon(int resourceId) { setWindowIcon(LoadIconResource(resourceId)); }

void DecoratedMdiFrame::AddBar(ControlBar* bar, Qt::ToolBarArea area) { addToolBar(area, bar); }

// A permanent widget stays visible while a hint is shown as a temporary message.
void DecoratedMdiFrame::AddStatusField(TextField* field) { statusBar()->addPermanentWidget(field); }

CommandChain DecoratedMdiFrame::Chain() const {
  CommandChain chain;
  // With no child open the chain starts at the client.
  if (MdiChild* child = client_ ? client_->ActiveChild() : nullptr) {
    chain.push_back(child->ClientWindow());
    chain.push_back(child);
  }
  chain.push_back(client_);
  chain.push_back(const_cast<DecoratedMdiFrame*>(this));
  chain.push_back(Application::Current());
  return chain;
}

bool DecoratedMdiFrame::ExecuteCommand(int id) {
  const bool handled = RouteCommand(Chain(), id);
  // Builds a new chain, since the command may have opened, closed or activated a child.
  UpdateCommands();
  return handled;
}

void DecoratedMdiFrame::UpdateCommands() {
  const CommandChain chain = Chain();
  for (auto& [id, action] : actions_) {
    const CommandEnabler state = ResolveCommandState(chain, id);
    if (action->isEnabled() != state.Enabled()) action->setEnabled(state.Enabled());
    // A negative Check means the command carries no check mark; 1 means checked, and 0 unchecked.
    const bool checkable = state.Check() >= 0;
    if (action->isCheckable() != checkable) action->setCheckable(checkable);
    if (checkable && action->isChecked() != (state.Check() == 1)) action->setChecked(state.Check() == 1);
    // An enabler's own hint lasts only while it is given; after that the fixed one returns.
    const QString tip = state.Hint().empty() ? fixedHints_[id] : QString::fromStdString(state.Hint());
    if (action->statusTip() != tip) action->setStatusTip(tip);
  }
}

bool DecoratedMdiFrame::CanClose() { return !client_ || client_->CanCloseChildren(); }

// Goes through closeEvent, so Exit and the window's close button ask the same question.
void DecoratedMdiFrame::CmExit() { close(); }

void DecoratedMdiFrame::closeEvent(QCloseEvent* event) {
  if (!CanClose()) {
    event->ignore();
    return;
  }
  event->accept();
  Application* app = Application::Current();
  // Ends the event loop only for the application's main window; another frame just closes.
  if (app && app->GetMainWindow() == this) QCoreApplication::exit(0);
}
