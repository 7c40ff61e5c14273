#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <string>

#include "ondri/app/Child.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/model/ui/Shell.h"
#include "platform/ui/qt/QtInteraction.h"
#include "platform/windows/Resources.h"
#include "tests/ondri/app/ShellFixture.h"
#include "tests/support/BoxText.h"

namespace {

std::vector<QString> Titles(Client* client) {
  std::vector<QString> out;
  for (MdiChild* c : client->Children()) out.push_back(c->windowTitle());
  return out;
}

TEST_F(Shell, NewProjectTwiceGivesProjectOneBothTimesInOneFrame) {
  // By the control bar's first button, as the user would.
  QToolButton* newButton = Buttons("control bar").front();
  frame->UpdateCommands();
  ASSERT_TRUE(newButton->isEnabled());
  QTest::mouseClick(newButton, Qt::LeftButton);
  QPointer<LayerWin> first = client->ProjectWindow();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->ProjectPath, "Ondri Project #1");
  EXPECT_TRUE(first->IsNew);
  EXPECT_TRUE(first->Frame()->isMaximized());
  EXPECT_EQ(Titles(client), std::vector<QString>{"Ondri Project #1"});

  QTest::mouseClick(newButton, Qt::LeftButton);
  EXPECT_TRUE(first.isNull());  // closed before the second one was made
  ASSERT_NE(client->ProjectWindow(), nullptr);
  EXPECT_EQ(Titles(client), std::vector<QString>{"Ondri Project #1"});
  EXPECT_EQ(client->NewTitle, "Ondri Project #1");
  EXPECT_EQ(ChildWindowList.Count(), 0);  // project frames are never listed
}

TEST_F(Shell, NewAndOpenStopWhenAWindowRefusesToClose) {
  frame->ExecuteCommand(kCmNewProject);
  LayerWin* project = client->ProjectWindow();
  auto* stubborn = new ViewStub(false);
  client->PostView(kWmOpenMagProfile, stubborn);
  Pump();
  ASSERT_EQ(client->Children().size(), 2u);
  seam.script.files.push_back({true, "/data/cruise/other.txt", 1});

  frame->ExecuteCommand(kCmNewProject);
  frame->ExecuteCommand(kCmOpenProject);
  // The open project and its view stay; no second project beside them.
  EXPECT_EQ(client->ProjectWindow(), project);
  EXPECT_EQ(client->Children().size(), 2u);
  EXPECT_EQ(client->ProjectCounter, 1);
  EXPECT_EQ(client->NewTitle, "Ondri Project #1");
}

TEST_F(Shell, OpenProjectKeepsAPathOfAnyLengthAndCancelChangesNothing) {
  frame->ExecuteCommand(kCmNewProject);
  LayerWin* project = client->ProjectWindow();
  frame->ExecuteCommand(kCmOpenProject);  // no file chosen: cancelled
  EXPECT_EQ(client->ProjectWindow(), project);
  ASSERT_EQ(seam.script.shown.size(), 1u);
  EXPECT_EQ(seam.script.shown[0].kind, "open");
  EXPECT_EQ(seam.script.shown[0].filter, "Text File (*.txt)|*.txt|");

  // Longer than any fixed path buffer: kept whole as the path and the title.
  std::string path = "/data";
  while (path.size() < 450) path += "/deep folder of cruises";
  path += "/project.txt";
  seam.script.files.push_back({true, path, 1});
  frame->ExecuteCommand(kCmOpenProject);
  ASSERT_NE(client->ProjectWindow(), nullptr);
  EXPECT_EQ(client->ProjectWindow()->ProjectPath, path);
  EXPECT_FALSE(client->ProjectWindow()->IsNew);
  EXPECT_EQ(Titles(client), std::vector<QString>{QString::fromStdString(path)});
}

// A name of no file was taken: the open project was closed first, then
// "Error: Unable to read file" and no project was left. At the real dialog:
// the name typed and Enter, the dialog's own box answered, then Cancel.
TEST_F(Shell, OpenProjectTakesOnlyAFileThatExists) {
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  frame->ExecuteCommand(kCmNewProject);
  LayerWin* project = client->ProjectWindow();
  ui::QtInteraction qt;
  ui::SetUi(&qt);
  std::vector<std::string> boxes;
  bool typed = false, busy = false;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (busy) return;
    QWidget* top = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(top)) {
      boxes.push_back(BoxText(box));
      QMetaObject::invokeMethod(box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
    } else if (auto* dialog = qobject_cast<QFileDialog*>(top)) {
      if (typed) {
        dialog->reject();
        return;
      }
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      edit->setText("/no/such/folder/cruise.txt");
      typed = true;
      QApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
    } else {
      return;
    }
    busy = true;
    QMetaObject::invokeMethod(&user, [&busy] { busy = false; }, Qt::QueuedConnection);
  });
  user.start(10);
  RunInEventLoop([this] { frame->ExecuteCommand(kCmOpenProject); });
  user.stop();
  ui::SetUi(nullptr);
  EXPECT_TRUE(typed);
  ASSERT_EQ(boxes.size(), 1u);  // the dialog's own "not found", no message of Ondri's
  EXPECT_NE(boxes[0].find("cruise.txt"), std::string::npos);
  EXPECT_EQ(client->ProjectWindow(), project);
  EXPECT_EQ(client->Children().size(), 1u);
}

TEST_F(Shell, ClosingTheProjectClearsTheLinkSoViewsCannotReachIt) {
  frame->ExecuteCommand(kCmNewProject);
  LayerWin* project = client->ProjectWindow();
  project->OnMessage(kWmUpdateVelocityModel, [](uintptr_t, intptr_t) { return intptr_t(1); });
  intptr_t result = 0;
  EXPECT_TRUE(SendToProjectWindow(kWmUpdateVelocityModel, 0, 0, &result));
  EXPECT_EQ(result, 1);
  FlowLineList.Append(new LonLatPoint{1, 2});

  ASSERT_TRUE(Enabled(kCmClose));
  frame->ExecuteCommand(kCmClose);
  Pump();
  EXPECT_EQ(client->ProjectWindow(), nullptr);
  EXPECT_EQ(ProjectWindowLink(), nullptr);
  EXPECT_FALSE(SendToProjectWindow(kWmUpdateVelocityModel, 0, 0));
  EXPECT_EQ(FlowLineList.Count(), 0);  // the project's data went with it
  EXPECT_FALSE(Enabled(kCmClose));
}

TEST_F(Shell, PostedViewsAreFramedWithTheirTitleAndIconAndListed) {
  frame->ExecuteCommand(kCmNewProject);
  struct Row {
    uint32_t message;
    const char* title;
    int icon;
  } rows[] = {{kWmOpenMagProfile, "Magnetic Profile", 1012},
              {kWmOpenTrackMagProfile, "Magnetic Profile:2", 1012},
              {kWmOpenBathyProfile, "Bathymetric Profile", 1013},
              {kWmOpenKpProfile, "Kp Index Profile", 1014},
              {kWmOpenVelocityModel, "Velocity Model", 1015},
              {kWmOpenTimeDistance, "Time-Distance Model", 1016},
              {kWmOpenMagnetizationModel, "Magnetization Model", 1017}};
  for (const Row& r : rows) {
    auto* view = new ViewStub;
    client->PostView(r.message, view);
    EXPECT_EQ(view->Frame(), nullptr);  // framed only once the message is handled
    Pump();
    MdiChild* frameOfView = view->Frame();
    ASSERT_NE(frameOfView, nullptr) << r.title;
    EXPECT_EQ(frameOfView->windowTitle(), r.title);
    EXPECT_EQ(frameOfView->windowIcon().pixmap(32).toImage(),
              LoadIconResource(r.icon).pixmap(32).toImage())
        << r.title;
    EXPECT_TRUE(frameOfView->isMaximized()) << r.title;  // like the maximised project window
  }
  EXPECT_EQ(ChildWindowList.Count(), 7);
}

TEST_F(Shell, ClosingTheProjectClosesEveryListedViewButNotTheTheoreticalProfile) {
  frame->ExecuteCommand(kCmNewProject);
  for (uint32_t m : {kWmOpenMagProfile, kWmOpenBathyProfile, kWmOpenKpProfile, kWmOpenVelocityModel,
                     kWmOpenTimeDistance, kWmOpenMagnetizationModel, kWmOpenTrackMagProfile})
    client->PostView(m, new ViewStub);
  Pump();
  ASSERT_EQ(ChildWindowList.Count(), 7);
  // Beside the forward model's window of the same title, numbered.
  QPointer<Child> theo = client->FrameTheoreticalProfile(new TheoProfStub);
  EXPECT_EQ(theo->windowTitle(), "Magnetization Model:2");
  EXPECT_EQ(ChildWindowList.Count(), 7);

  // A view that sends the message itself stays open (the sender is skipped);
  // the walk still reaches every other frame although each one that closes
  // leaves the list.
  Child* sender = ChildWindowList.GetAt(2);
  client->PostMessage(kWmCloseViews, 0, reinterpret_cast<intptr_t>(sender));
  Pump();
  EXPECT_EQ(ChildWindowList.Count(), 1);
  EXPECT_EQ(ChildWindowList.GetAt(0), sender);
  EXPECT_TRUE(theo);

  // Closing the project window closes the rest.
  client->setActiveSubWindow(client->ProjectWindow()->Frame());
  frame->ExecuteCommand(kCmClose);
  Pump();
  EXPECT_EQ(ChildWindowList.Count(), 0);
  EXPECT_EQ(client->ProjectWindow(), nullptr);
  ASSERT_TRUE(theo);
  EXPECT_EQ(Titles(client), std::vector<QString>{"Magnetization Model:2"});
}

TEST_F(Shell, SuccessfulCloseChildrenResetsTheCounterAndTheModelReadOuts) {
  frame->ExecuteCommand(kCmNewProject);
  for (TextField* f : {ChronGadget, VelocityGadget, MagnetizationGadget, ObliquityGadget, StatusGadgets[0],
                       StatusGadgets[1], StatusGadgets[2]})
    f->SetText("x");
  frame->ExecuteCommand(kCmCloseChildren);  // Window > Close all
  EXPECT_TRUE(client->Children().empty());
  EXPECT_EQ(client->ProjectCounter, 0);
  for (TextField* f : {ChronGadget, VelocityGadget, MagnetizationGadget, StatusGadgets[0], StatusGadgets[1]})
    EXPECT_TRUE(f->Text().empty());
  // Fields that the client does not own keep their text.
  EXPECT_EQ(ObliquityGadget->Text(), "x");
  EXPECT_EQ(StatusGadgets[2]->Text(), "x");
}

}  // namespace
