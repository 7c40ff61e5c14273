#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <string>
#include <vector>

#include "platform/windows/Application.h"
#include "platform/windows/MdiChild.h"
#include "platform/windows/MdiClient.h"
#include "platform/windows/MdiFrame.h"
#include "platform/windows/Window.h"

namespace {

constexpr int kCmAppOnly = 100;
constexpr int kCmViewOnly = 101;

struct TestApp : Application {
  TestApp() : Application("Test") { OnCommand(kCmAppOnly, [this] { ++appRuns; }); }
  void InitMainWindow() override {}
  int appRuns = 0;
};

// A view that handles one command and may refuse to close.
struct View : Window {
  explicit View(bool agree = true) : agree(agree) { OnCommand(kCmViewOnly, [this] { ++runs; }); }
  bool CanClose() override {
    ++asked;
    return agree;
  }
  bool agree;
  int asked = 0;
  int runs = 0;
};

class Mdi : public ::testing::Test {
 protected:
  void SetUp() override {
    client = new MdiClient;
    frame = new DecoratedMdiFrame("Frame", client);
    frame->SetMenuDescr({MenuItem::Popup("&File", {MenuItem::Command(kCmAppOnly, "&App"),
                                                   MenuItem::Command(kCmViewOnly, "&View")}),
                         MenuItem::Popup("&Window", {MenuItem::Command(kCmCascadeChildren, "&Cascade"),
                                                     MenuItem::Command(kCmTileChildren, "&Tile vertical"),
                                                     MenuItem::Command(kCmCloseChildren, "Close &all")})},
                        [](int id) { return "hint " + std::to_string(id); });
    app.SetMainWindow(frame);
    frame->resize(800, 600);
    frame->show();
  }
  MdiChild* Open(View* view, const char* title) {
    auto* child = new MdiChild(*client, title, view);
    child->Create();
    return child;
  }
  bool Enabled(int id) {
    frame->UpdateCommands();
    return frame->Action(id)->isEnabled();
  }
  TestApp app;
  MdiClient* client;
  DecoratedMdiFrame* frame;
};

TEST_F(Mdi, CommandsFollowTheActiveChildAlongTheChain) {
  EXPECT_TRUE(Enabled(kCmAppOnly));
  EXPECT_FALSE(Enabled(kCmViewOnly));
  EXPECT_FALSE(Enabled(kCmCascadeChildren));  // nothing to arrange
  EXPECT_EQ(frame->Action(kCmViewOnly)->statusTip(), "hint 101");

  auto* view = new View;
  Open(view, "One");
  EXPECT_TRUE(Enabled(kCmViewOnly));
  EXPECT_TRUE(Enabled(kCmCascadeChildren));
  frame->Action(kCmViewOnly)->trigger();
  frame->Action(kCmAppOnly)->trigger();
  EXPECT_EQ(view->runs, 1);
  EXPECT_EQ(app.appRuns, 1);

  // The Window menu lists the children, the active one checked.
  Open(new View, "Two");
  QMenu* windowMenu = frame->menuBar()->actions().at(1)->menu();
  emit windowMenu->aboutToShow();
  QStringList listed;
  for (QAction* a : windowMenu->actions())
    if (a->isCheckable()) listed << a->text() + (a->isChecked() ? "*" : "");
  EXPECT_EQ(listed, (QStringList{"&1 One", "&2 Two*"}));
}

// A greyed command told nothing of what it waited for: its enabler's hint
// replaces the fixed one while it stands, and the status bar shows it when
// the pointer rests on the greyed item, as on an enabled one.
TEST_F(Mdi, AGreyedCommandShowsItsEnablersHintWhereThePointerRests) {
  auto* view = new View;
  std::string waitsFor = "waits for the grid";
  view->OnEnable(kCmViewOnly, [&waitsFor](CommandEnabler& ce) {
    ce.Enable(waitsFor.empty());
    if (!waitsFor.empty()) ce.SetHint(waitsFor);
  });
  Open(view, "One");
  EXPECT_FALSE(Enabled(kCmViewOnly));
  EXPECT_EQ(frame->Action(kCmViewOnly)->statusTip(), "waits for the grid");

  // The File menu opened from the menu bar, the pointer on the greyed item.
  QMenuBar* bar = frame->menuBar();
  QMenu* file = bar->actions().at(0)->menu();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
  ASSERT_TRUE(file->isVisible());
  const QPoint over = file->actionGeometry(frame->Action(kCmViewOnly)).center();
  for (int k = 0; k < 2; ++k) {
    QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(file->mapToGlobal(over)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(file, &move);
  }
  EXPECT_EQ(frame->statusBar()->currentMessage(), "waits for the grid");
  file->hide();

  // Available again: the fixed hint.
  waitsFor.clear();
  EXPECT_TRUE(Enabled(kCmViewOnly));
  EXPECT_EQ(frame->Action(kCmViewOnly)->statusTip(), "hint 101");
}

TEST_F(Mdi, CloseChildrenAsksEveryoneFirstAndClosesAllOrNone) {
  auto* agreeing = new View(true);
  auto* refusing = new View(false);
  QPointer<MdiChild> a = Open(agreeing, "A");
  QPointer<MdiChild> b = Open(refusing, "B");
  EXPECT_FALSE(client->CloseChildren());
  EXPECT_TRUE(a && b);
  refusing->agree = true;
  EXPECT_TRUE(client->CloseChildren());
  // Gone before the call returned, not later from the event loop.
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(b.isNull());
  EXPECT_TRUE(client->Children().empty());
}

TEST_F(Mdi, CloseBoxAsksTheFramedWindow) {
  auto* view = new View(false);
  QPointer<MdiChild> child = Open(view, "A");
  child->close();
  EXPECT_EQ(view->asked, 1);
  EXPECT_FALSE(child->IsClosing());
  view->agree = true;
  child->close();
  EXPECT_TRUE(child->IsClosing());
  EXPECT_TRUE(client->Children().empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(child.isNull());
}

TEST_F(Mdi, TileVerticalPutsTheChildrenSideBySide) {
  MdiChild* a = Open(new View, "A");
  MdiChild* b = Open(new View, "B");
  frame->ExecuteCommand(kCmTileChildren);
  const QRect area = client->viewport()->rect();
  EXPECT_EQ(a->geometry(), QRect(0, 0, area.width() / 2, area.height()));
  EXPECT_EQ(b->geometry().left(), area.width() / 2);
  EXPECT_EQ(b->geometry().height(), area.height());
}

TEST_F(Mdi, ExitClosesTheFrameOnlyWhenEveryChildAgrees) {
  auto* view = new View(false);
  Open(view, "A");
  frame->ExecuteCommand(kCmExit);
  EXPECT_TRUE(frame->isVisible());
  view->agree = true;
  frame->ExecuteCommand(kCmExit);
  EXPECT_FALSE(frame->isVisible());
}

// Children made maximised had no normal size: restored, cascaded or opened
// beside them they were 260 x 190 pixels, their title bars hidden under
// each other.
TEST_F(Mdi, RestoredAndCascadedChildrenAreOfUseAndShowEveryTitleBar) {
  std::vector<MdiChild*> children;
  for (const char* title : {"A", "B", "C"}) {
    auto* child = new MdiChild(*client, title, new View);
    child->SetMaximizedStyle(true);
    child->Create();
    children.push_back(child);
  }
  const QSize area = client->viewport()->size();
  const QSize normal(area.width() * 2 / 3, area.height() * 2 / 3);
  children.back()->showNormal();
  EXPECT_EQ(children.back()->size(), normal);

  frame->ExecuteCommand(kCmCascadeChildren);
  for (size_t k = 0; k < children.size(); ++k) {
    SCOPED_TRACE(k);
    MdiChild* child = children[k];
    EXPECT_FALSE(child->isMaximized());
    EXPECT_EQ(child->size(), normal);
    // A point of the title bar, beside its buttons, belongs to this window.
    const QPoint titleBar = child->geometry().topLeft() + QPoint(normal.width() / 3, 0) +
                            QPoint(0, child->widget()->geometry().top() / 2);
    QWidget* shown = client->viewport()->childAt(titleBar);
    while (shown && shown->parentWidget() != client->viewport()) shown = shown->parentWidget();
    EXPECT_EQ(shown, child);
    if (k > 0) {
      EXPECT_GT(child->y(), children[k - 1]->y());
    }
  }

  // A view opened while the others are restored opens at the normal size.
  MdiChild* later = Open(new View, "D");
  EXPECT_EQ(later->size(), normal);
}

}  // namespace
