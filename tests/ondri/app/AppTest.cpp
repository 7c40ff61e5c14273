/*
 * Checks what the application sets up at start: its palette, command catalogue, main window,
 * splash picture, About box, and page setup and exit commands. The palette, catalogue and start-up
 * tests need no main window from a fixture, while the others use the frame, application and
 * scripted dialogs that Shell provides. The catalogue test pins the command lists by their counts
 * and uniqueness, and the main frame test then compares the real control bar buttons with the same
 * lists. A wrong list therefore shows in the first and a wrongly built bar in the second.
 */
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <set>

#include "ondri/app/AboutDlg.h"
#include "ondri/app/CommandCatalogue.h"
#include "ondri/model/ui/ResourceIds.h"
#include "ondri/model/ui/Shell.h"
#include "platform/windows/Resources.h"
#include "tests/ondri/app/ShellFixture.h"

namespace {

// In the cube, red steps fastest, then green, then blue, each in six levels 51 apart, so index =
// red/51 + 6 x green/51 + 36 x blue/51. Index 7 is 1 + 6, giving (51, 51, 0), and 35 is 5 + 30,
// giving (255, 255, 0). The cube ends at 215, and the two greens follow it.
TEST(AppPalette, ColourCubeThenTheTwoGreens) {
  const auto palette = App::CreateAppPalette();
  struct Row {
    int index;
    int red, green, blue;
  } rows[] = {{0, 0, 0, 0},         {5, 255, 0, 0},     {35, 255, 255, 0}, {215, 255, 255, 255},
              {216, 0, 225, 0},     {217, 0, 225, 255}, {36, 0, 0, 51},    {7, 51, 51, 0}};
  for (const Row& r : rows) {
    const PaletteEntry& e = (*palette)[r.index];
    EXPECT_EQ(e.red, r.red) << r.index;
    EXPECT_EQ(e.green, r.green) << r.index;
    EXPECT_EQ(e.blue, r.blue) << r.index;
  }
  // The flag is checked on the whole palette, not just on the sampled rows.
  for (const PaletteEntry& e : *palette) EXPECT_EQ(e.flags, kPcNoCollapse);
}

TEST(CommandCatalogue, IdsAreUniqueEachHasAHintAndEveryButtonIsOnTheMenu) {
  const std::vector<int> ids = MenuCommandIds();
  // A set drops repeats, so its size falls below the vector's as soon as two menu items share an
  // id.
  const std::set<int> unique(ids.begin(), ids.end());
  EXPECT_EQ(unique.size(), ids.size());
  EXPECT_EQ(ids.size(), 82u);
  for (int id : ids) EXPECT_FALSE(CommandHint(id).empty()) << id;
  // The hint text arrives as UTF-8, degree sign included.
  EXPECT_EQ(CommandHint(kCmOblPlus10), "Increase obliquity by 10°");
  int buttons = 0;
  for (const std::vector<int>* bar : {&ControlBarButtons(), &ToolBarButtons()})
    for (int id : *bar)
      if (id != 0) {
        // Zero entries in the bar lists are not commands, so they are neither counted nor looked
        // up on the menu.
        ++buttons;
        EXPECT_TRUE(unique.count(id)) << id;
      }
  EXPECT_EQ(buttons, 12 + 18);
  const std::vector<MenuItem>& menu = Menu100();
  std::vector<std::string> popups;
  for (const MenuItem& m : menu) popups.push_back(m.label);
  EXPECT_EQ(popups, (std::vector<std::string>{"&File", "&Edit", "&Parameters", "&View", "&Tools", "&Window",
                                              "&Help"}));
}

TEST_F(Shell, MainFrameHasItsMenuBarsAndStatusFields) {
  EXPECT_EQ(frame->windowTitle(), "Ondri");
  EXPECT_FALSE(frame->windowIcon().isNull());
  // The available area leaves out space the desktop reserves, so the expected corner need not be
  // (0, 0).
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(frame->pos(), area.topLeft());
  EXPECT_EQ(frame->size(), QSize(app->MaxClientWidth, app->MaxClientHeight));

  QStringList titles;
  for (QAction* a : frame->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Parameters", "&View", "&Tools", "&Window", "&Help"}));
  EXPECT_EQ(frame->Action(kCmExit)->text(), "&Exit\tAlt+F4");
  EXPECT_EQ(frame->Action(kCmNewProject)->statusTip(), "Create a new project window");

  // Control bar: its buttons in order with their glyphs, then five text fields.
  std::vector<int> control;
  for (QToolButton* b : Buttons("control bar")) {
    control.push_back(b->defaultAction()->data().toInt());
    // value(0) gives an invalid size when an icon has no pictures, so a missing glyph fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(b->defaultAction()->icon().availableSizes().value(0), QSize(20, 20));
  }
  std::vector<int> expected;
  for (int id : ControlBarButtons())
    if (id) expected.push_back(id);
  EXPECT_EQ(control, expected);
  std::vector<int> steps;
  for (QToolButton* b : Buttons("tool bar")) steps.push_back(b->defaultAction()->data().toInt());
  // Vectors compare item by item, so a step button out of place fails as well as one that is
  // absent.
  EXPECT_EQ(steps, std::vector<int>(std::begin(kStepCommands), std::end(kStepCommands)));
  for (ControlBar* bar : frame->findChildren<ControlBar*>())
    EXPECT_EQ(frame->toolBarArea(bar), bar->windowTitle() == "tool bar" ? Qt::RightToolBarArea
                                                                          : Qt::TopToolBarArea);
  for (TextField* f : {ChronGadget, VelocityGadget, MagnetizationGadget, ObliquityGadget, AsymmetryGadget}) {
    // Stops the test on a null gadget before the lines below use the pointer.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Chars(), 5);
    EXPECT_TRUE(f->Text().empty());
  }
  // Four read-outs in the status bar, in the serif face of the read-outs.
  for (TextField* f : StatusGadgets) {
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->parentWidget(), frame->statusBar());
    EXPECT_EQ(f->font().pixelSize(), 16);
    EXPECT_TRUE(QFontInfo(f->font()).family().contains("Serif") ||
                QFontInfo(f->font()).family().contains("Times"));
  }
  // A read-out longer than the field's width is shown whole.
  StatusGadgets[2]->SetText("Lon = -123.4567");
  // The width is measured in the field's own font, so the check holds whichever serif face the
  // machine supplies.
  EXPECT_GE(StatusGadgets[2]->sizeHint().width(),
            QFontMetrics(StatusGadgets[2]->font()).horizontalAdvance("Lon = -123.4567"));
}

TEST_F(Shell, SplashIsCentredOnTheLargestClientArea) {
  QSplashScreen* splash = app->Splash();
  ASSERT_NE(splash, nullptr);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(splash->size(), QSize(360, 215));
  // Half of the space left over goes before the picture: a client area 1000 wide puts its left
  // edge (1000 - 360) / 2 = 320 from the area's left.
  EXPECT_EQ(splash->pos(), area.topLeft() + QPoint((app->MaxClientWidth - 360) / 2,
                                                   (app->MaxClientHeight - 215) / 2));
  // The pictures keep their depth: 8 bits a pixel with 18 colours.
  const QImage logo = LoadBitmapResource(kBitmapAboutLogo);
  EXPECT_EQ(logo.size(), QSize(647, 312));
  EXPECT_EQ(logo.format(), QImage::Format_Indexed8);
  EXPECT_EQ(logo.colorCount(), 18);
}

// Show values 0 and 7 are kept, while 1, 2 and 3 all come out as 1. Each row builds its own App,
// which is destroyed at the end of the pass, before the next one is made.
TEST(App, StartsFromTheCurrentFolderAndOpensNormalUnlessHiddenOrMinimised) {
  ui::ScopedScript seam;
  struct Row {
    int given, shown;
  } rows[] = {{1, 1}, {3, 1}, {2, 1}, {7, 7}, {0, 0}};
  for (const Row& r : rows) {
    App app("Ondri", r.given, 0);
    app.InitMainWindow();
    EXPECT_EQ(app.nCmdShow, r.shown) << r.given;
  }
  EXPECT_EQ(StartupFolder, std::filesystem::current_path().string() + "/");
}

TEST_F(Shell, AboutShowsTheLogoAtItsOwnSizeInTheTopLeftCorner) {
  // The expectations inside the handler count only if the dialog is really shown, so this flag
  // catches an About command that opens nothing.
  bool ran = false;
  seam.script.dialogs.push_back([&](ui::ModalDialog& d) {
    ran = true;
    auto& about = dynamic_cast<AboutDlg&>(d);
    EXPECT_EQ(about.windowTitle(), "Ondri: Marine Magnetic Anomalies Modelling Software");
    EXPECT_EQ(about.Logo->geometry(), QRect(0, 0, 647, 312));
    about.Logo->UpdateWindow();
    // The logo is stored with palette indices. Converting it gives opaque RGB pixels to compare
    // with the painted surface, at the first corner, inside, and at the last pixel (646, 311) of
    // 647 x 312.
    const QImage logo = LoadBitmapResource(kBitmapAboutLogo).convertToFormat(QImage::Format_RGB32);
    for (QPoint p : {QPoint(0, 0), QPoint(323, 200), QPoint(646, 311)})
      EXPECT_EQ(about.Logo->Surface().pixel(p), logo.pixel(p)) << p.x() << "," << p.y();
    QTest::mouseClick(about.OkButton, Qt::LeftButton);
    EXPECT_FALSE(about.IsOpen());
  });
  EXPECT_TRUE(Enabled(kCmHelpAbout));
  frame->Action(kCmHelpAbout)->trigger();
  EXPECT_TRUE(ran);
}

TEST_F(Shell, PageSetupRunsThePrintersDialogAndExitClosesTheFrame) {
  ASSERT_TRUE(Enabled(kCmPageSetup));
  frame->Action(kCmPageSetup)->trigger();
  // An assertion rather than an expectation, because the next line reads entry 0.
  ASSERT_EQ(seam.script.shown.size(), 1u);
  EXPECT_EQ(seam.script.shown[0].kind, "dialog");
  frame->Action(kCmExit)->trigger();
  EXPECT_FALSE(frame->isVisible());
}

}  // namespace
