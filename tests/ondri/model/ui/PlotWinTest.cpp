// What every plot window shares: Save As to an image or the window's table
// by the chosen filter entry, the question before a file is replaced, the
// image of the client area from the drawing's origin, the one-page printout
// with the printing flag, the blank read-outs on losing the focus; and for
// the scrolled modelling plots the scroll range, the scrolling keys, the
// pointer read-outs and the axes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QImage>
#include <QTest>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ondri/data/BitmapData.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/SectionPlot.h"
#include "ondri/model/ui/PlotWin.h"
#include "ondri/model/ui/SectionPlotWin.h"
#include "ondri/model/ui/Shell.h"
#include "platform/io/File.h"
#include "platform/ui/Interaction.h"
#include "tests/ondri/model/ui/PlotWinTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

using namespace plottest;

namespace {

constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

// A plot fitted to its window: a red box at (10, 10)-(30, 20).
struct FittedPlot : PlotWin {
  void Paint(DrawContext& dc, bool, const DrawRect& rect) override {
    ++paints;
    printingSeen = printingSeen || PrintingFlag;
    lastRect = rect;
    dc.SelectBrush(DrawBrush::Solid(RgbColor(255, 0, 0)));
    dc.Rectangle(10, 10, 30, 20);
  }
  int SaveFilterId() const override { return filter; }
  bool PlotGuard() const override { return guard; }
  bool WriteTable(const std::string& path, std::string* reason) override {
    tables.push_back(path);
    if (tableOk) std::ofstream(path) << "table";
    if (!tableOk) *reason = "t.txt: Read-only file system";
    return tableOk;
  }
  void EvMouseMove(uint32_t, const DrawPoint& point) override {
    ReadOutFitted(point, 10, 110, -50, 50, fromZero, "%6.0f Km", "dT = %5.1f nT");
  }
  bool fromZero = false;
  int filter = kIdsImageFilter;
  bool guard = false;
  bool tableOk = true;
  int paints = 0;
  bool printingSeen = false;
  DrawRect lastRect;
  std::vector<std::string> tables;
};

// A modelling plot of -200..300 km and -235..412 nT with a normal block at
// 0..50 km and a reversed one at 50..100 km, from 2 to 3 km below sea level.
struct ScrolledPlot : SectionPlotWin {
  ScrolledPlot() {
    layout = LayOutSectionPlot(-235, 412, -200, 300, 1, 0, -6, 0.5);
    AddBlock(0, 50, 0);
    AddBlock(50, 100, 1);
    UpdateScroller();
  }
  ~ScrolledPlot() override { blocks.Clear(); }
  void AddBlock(double x0, double x1, uint8_t polarity) {
    auto* b = new Block;
    b->polarity = polarity;
    for (auto [x, z] : {std::pair{x0, -2.0}, {x1, -2.0}, {x1, -3.0}, {x0, -3.0}})
      b->vertices.Append(new BlockVertex{x, z});
    b->screenPoints = new ScreenPoint[4]();
    blocks.Append(b);
  }
  const SectionPlotLayout* Layout() const override { return valid ? &layout : nullptr; }
  double ReadOutAge(double x) override { return x / 10; }
  void Paint(DrawContext& dc, bool, const DrawRect&) override {
    printingSeen = printingSeen || PrintingFlag;
    dc.SelectFont(PlotFont());
    PaintAxes(dc);
    PaintBlocks(dc, blocks, false);
    if (PrintingFlag) PaintPrintedLabels(dc);
  }
  SectionPlotLayout layout;
  List<Block> blocks;
  bool valid = true;
  bool printingSeen = false;
};

class PlotWindows : public ::testing::Test {
 protected:
  void SetUp() override { dir = TestTempDir("plotwin"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  template <class W>
  void Show(W& w, int width, int height) {
    w.resize(width, height);
    w.Create();
    QCoreApplication::processEvents();
  }
  void ChooseFile(const std::string& name, int index) {
    seam.script.files.push_back({true, (dir / name).string(), index});
  }
  ui::ScopedScript seam;
  std::filesystem::path dir;
};

TEST_F(PlotWindows, SaveAsWritesWhatTheChosenFilterEntryNames) {
  struct Case {
    int filter;
    int index;
    const char* name;  // the extension typed does not decide
    const char* kind;  // "png", "bmp" or "table"
  };
  const Case cases[] = {
      {kIdsImageFilter, 1, "a.bmp", "png"},         {kIdsImageFilter, 2, "b.png", "bmp"},
      {kIdsAnomalyTableFilter, 1, "c.png", "table"}, {kIdsAnomalyTableFilter, 2, "d.bmp", "png"},
      {kIdsAnomalyTableFilter, 3, "e.png", "bmp"},   {kIdsImageOrTableFilter, 2, "f", "bmp"},
      {kIdsImageOrTableFilter, 3, "g.png", "table"},
  };
  FittedPlot w;
  Show(w, 120, 80);
  for (const Case& c : cases) {
    w.filter = c.filter;
    w.tables.clear();
    ChooseFile(c.name, c.index);
    w.RunCommand(24334);
    const std::string bytes = ReadBytes(dir / c.name);
    const std::string kind = c.kind;
    EXPECT_EQ(w.tables.size(), kind == "table" ? 1u : 0u) << c.name;
    EXPECT_EQ(IsPng(bytes), kind == "png") << c.name;
    EXPECT_EQ(IsBmp(bytes), kind == "bmp") << c.name;
    if (kind == "table") continue;
    // The client area's size: the frame, the white area and the plot.
    const QImage image((dir / c.name).c_str(), kind == "png" ? "PNG" : "BMP");
    ASSERT_EQ(image.size(), QSize(120, 80)) << c.name;
    EXPECT_EQ(image.pixel(0, 0), kBlack) << c.name;
    EXPECT_EQ(image.pixel(119, 79), kBlack) << c.name;
    EXPECT_EQ(image.pixel(5, 5), kWhite) << c.name;
    EXPECT_EQ(image.pixel(20, 15), kRed) << c.name;
  }
  // The dialog offered the window's filter with the first entry chosen.
  EXPECT_EQ(seam.script.shown.back().filter,
            "PNG Image (*.png)|*.png|BMP Image (*.bmp)|*.bmp|Ascii Table (*.txt)|*.txt|");
  EXPECT_TRUE(seam.script.Messages().empty());
}

TEST_F(PlotWindows, AFileIsReplacedOnlyWhenTheUserAgrees) {
  FittedPlot w;
  w.filter = kIdsAnomalyTableFilter;  // the table's default extension "txt" is the project file's
  Show(w, 60, 40);
  const auto project = dir / "cruise.txt";
  std::ofstream(project) << "project";

  for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
    ChooseFile("cruise.txt", 2);
    seam.script.answers.push_back(answer);
    w.RunCommand(24334);
    ASSERT_EQ(seam.script.shown.back().kind, "yesno");
    EXPECT_EQ(seam.script.shown.back().text, "File already exists. Save Anyway?\n" + project.string());
    EXPECT_EQ(seam.script.shown.back().caption, "Ondri");
    EXPECT_EQ(seam.script.shown.back().icon, ui::Icon::Question);
  }
  EXPECT_TRUE(IsPng(ReadBytes(project)));  // replaced after the Yes only
  seam.script.Reset();
  ChooseFile("cruise.txt", 1);
  seam.script.answers.push_back(ui::Answer::No);
  w.RunCommand(24334);
  EXPECT_TRUE(w.tables.empty());
  EXPECT_TRUE(IsPng(ReadBytes(project)));

  // A new file asks nothing; a cancelled dialog writes nothing.
  seam.script.Reset();
  ChooseFile("new.png", 1);
  w.RunCommand(24334);
  w.RunCommand(24334);
  EXPECT_EQ(seam.script.shown.size(), 2u);  // the two save dialogs
  EXPECT_TRUE(std::filesystem::exists(dir / "new.png"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
}

TEST_F(PlotWindows, FailedSavesAreReportedAndGuardedWindowsDoNothing) {
  FittedPlot w;
  w.filter = kIdsAnomalyTableFilter;
  Show(w, 60, 40);
  // An image that cannot be written: a beep and kIdsCannotSaveFile without an
  // icon, the system's reason below it.
  const std::string missing = (dir / "missing" / "plot.png").string();
  seam.script.files.push_back({true, missing, 2});
  w.RunCommand(24334);
  EXPECT_EQ(seam.script.beeps, 1);
  ASSERT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: Unable to save file " + missing + "\nplot.png: " + io::SystemReason(ENOENT)});
  EXPECT_EQ(seam.script.shown.back().caption, "Ondri");
  EXPECT_EQ(seam.script.shown.back().icon, ui::Icon::None);
  // A table that cannot be written: the same message with the writer's
  // reason, no beep.
  w.tableOk = false;
  seam.script.Reset();
  seam.script.files.push_back({true, (dir / "t.txt").string(), 1});
  w.RunCommand(24334);
  EXPECT_EQ(seam.script.beeps, 0);
  EXPECT_EQ(seam.script.Messages(),
            std::vector<std::string>{"Error: Unable to save file " + (dir / "t.txt").string() +
                                     "\nt.txt: Read-only file system"});

  // A plot that failed to build: no dialog at all.
  w.guard = true;
  seam.script.Reset();
  const std::string pdf = (dir / "page.pdf").string();
  PdfApp app(pdf);
  w.RunCommand(24334);
  w.RunCommand(24337);
  EXPECT_TRUE(seam.script.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A disk that fills while the image is written: the message, and the image
// saved before under that name stays as it was.
TEST_F(PlotWindows, AnImageCutShortLeavesTheEarlierFileWhole) {
  FittedPlot w;
  Show(w, 120, 80);
  for (int index : {1, 2}) {  // PNG, BMP
    const std::string name = index == 1 ? "plot.png" : "plot.bmp";
    seam.script.Reset();
    ChooseFile(name, index);
    w.RunCommand(24334);
    const std::string before = ReadBytes(dir / name);
    ASSERT_FALSE(before.empty()) << name;
    w.resize(200, 150);
    ChooseFile(name, index);
    seam.script.answers.push_back(ui::Answer::Yes);  // replacing is asked first
    {
      const FileSizeLimit limit(100);
      w.RunCommand(24334);
    }
    EXPECT_EQ(seam.script.beeps, 1) << name;
    EXPECT_EQ(seam.script.Messages(), std::vector<std::string>{"Error: Unable to save file " + (dir / name).string() +
                                                               "\n" + name + ": " + io::SystemReason(EFBIG)});
    EXPECT_EQ(ReadBytes(dir / name), before) << name;
    w.resize(120, 80);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
}

TEST_F(PlotWindows, PrintsOnePageWithThePrintingFlagSetOnlyWhileItPaints) {
  const std::string pdf = (dir / "page.pdf").string();
  FittedPlot w;
  Show(w, 150, 100);
  // Without a printer nothing happens.
  w.RunCommand(24337);
  EXPECT_TRUE(seam.script.shown.empty());

  PdfApp app(pdf);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdOk); });
  const int screenPaints = w.paints;
  w.RunCommand(24337);
  ASSERT_EQ(seam.script.shown.size(), 1u);
  EXPECT_EQ(seam.script.shown[0].kind, "dialog");
  EXPECT_EQ(w.paints, screenPaints + 1);
  EXPECT_TRUE(w.printingSeen);
  EXPECT_FALSE(PrintingFlag);
  // A fitted plot prints its client area, right + 1 by bottom + 1.
  EXPECT_EQ(w.lastRect.right, 151);
  EXPECT_EQ(w.lastRect.bottom, 101);
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);

  // A scrolled plot prints the whole drawing, also what is out of view.
  std::filesystem::remove(pdf);
  ScrolledPlot s;
  Show(s, 200, 150);
  EXPECT_EQ(s.PrintExtent().width, 501);
  EXPECT_EQ(s.PrintExtent().height, 538);
  seam.script.dialogs.push_back([](ui::ModalDialog& d) { d.Press(ui::kIdOk); });
  s.RunCommand(24337);
  EXPECT_TRUE(s.printingSeen);
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  // Cancelled at the print dialog: nothing printed.
  std::filesystem::remove(pdf);
  s.RunCommand(24337);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PlotWindows, LosingTheFocusBlanksTheStatusBar) {
  ReadOutFields fields;
  FittedPlot w;
  Show(w, 60, 40);
  fields.SetAll("x");
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(&w, &out);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(fields.Status(k), "") << k;
  EXPECT_EQ(ChronGadget->Text(), "x");  // not the plot's to blank
}

TEST_F(PlotWindows, FittedPlotReadsOutThePointerInItsDataUnits) {
  ReadOutFields fields;
  FittedPlot w;  // 10..110 km across 200 pixels, -50..50 nT over 100
  Show(w, 200, 100);
  struct Move {
    int x, y;
    bool fromZero;
    const char* abscissa;
    const char* ordinate;
  };
  const Move moves[] = {
      {50, 20, false, "    35 Km", "dT =  30.0 nT"},
      {52, 20, true, "    26 Km", "dT =  30.0 nT"},  // a plot drawn from zero
      {199, 99, false, "   110 Km", "dT = -49.0 nT"},
  };
  for (const Move& m : moves) {
    w.fromZero = m.fromZero;
    QTest::mouseMove(w.viewport(), QPoint(m.x, m.y));
    EXPECT_EQ(fields.Status(2), m.abscissa) << m.x;
    EXPECT_EQ(fields.Status(3), m.ordinate) << m.x;
  }
  EXPECT_EQ(fields.Status(0), "");  // the fitted plots leave the age and distance fields
}

TEST_F(PlotWindows, ScrolledPlotRangeKeysAndImageFromTheDrawingOrigin) {
  ScrolledPlot s;
  Show(s, 300, 200);
  Scroller* scroller = s.GetScroller();
  ASSERT_NE(scroller, nullptr);
  const DrawRect client = s.ClientRect();  // less the scroll bars
  const int xr = 501 - client.right;
  EXPECT_EQ(scroller->XRange(), xr);
  EXPECT_EQ(scroller->YRange(), 538 - client.bottom);
  struct Key {
    Qt::Key key;
    int x, y;  // where the scroller is after it
  };
  const Key keys[] = {{Qt::Key_PageDown, 0, 40}, {Qt::Key_Down, 0, 60},   {Qt::Key_Right, 20, 60},
                      {Qt::Key_End, xr, 60},     {Qt::Key_Right, xr, 60}, {Qt::Key_PageUp, xr, 20},
                      {Qt::Key_Up, xr, 0},       {Qt::Key_Up, xr, 0},     {Qt::Key_Left, xr - 20, 0},
                      {Qt::Key_Home, 0, 0},      {Qt::Key_Left, 0, 0}};
  for (const Key& k : keys) {
    QTest::keyClick(&s, k.key);
    EXPECT_EQ(scroller->XPos(), k.x) << k.key;
    EXPECT_EQ(scroller->YPos(), k.y) << k.key;
  }

  // Saved while scrolled: the drawing's top-left part, as large as the client.
  scroller->ScrollTo(150, 100);
  s.UpdateWindow();
  const QImage screen = s.Surface().copy();
  const std::unique_ptr<BitmapData> scrolled = s.RenderToBitmap(s.ClientRect());
  scroller->ScrollTo(0, 0);
  s.UpdateWindow();
  const QImage top = s.Surface().copy();
  const std::unique_ptr<BitmapData> unscrolled = s.RenderToBitmap(s.ClientRect());
  ASSERT_TRUE(scrolled && unscrolled);
  EXPECT_NE(screen, top);
  const size_t bytes = static_cast<size_t>(scrolled->stride) * static_cast<size_t>(client.bottom);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(scrolled->bits), bytes),
            std::string(reinterpret_cast<char*>(unscrolled->bits), bytes));

  // A client larger than the drawing scrolls nowhere: the range stays at 0.
  s.resize(800, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(scroller->XRange(), 0);
  EXPECT_EQ(scroller->YRange(), 0);
  QTest::keyClick(&s, Qt::Key_End);
  EXPECT_EQ(scroller->XPos(), 0);
}

TEST_F(PlotWindows, ScrolledPlotDrawsAxesAndBlocks) {
  ScrolledPlot s;
  Show(s, 520, 560);
  s.UpdateWindow();
  const QImage& img = s.Surface();
  // Zero line at y 210 and the axis at x 0; the separator's frame at 335..338.
  EXPECT_EQ(img.pixel(300, 210), kBlack);
  EXPECT_EQ(img.pixel(0, 100), kBlack);
  EXPECT_EQ(img.pixel(300, 335), kBlack);
  EXPECT_EQ(img.pixel(300, 337), kBlack);
  EXPECT_EQ(img.pixel(300, 100), kWhite);
  // Distance ticks: 50 km (x 249) crosses the zero line, 25 km does not.
  EXPECT_EQ(img.pixel(249, 208), kBlack);
  EXPECT_EQ(img.pixel(224, 208), kWhite);
  // The normal block filled black, the reversed one white inside its outline,
  // both between 2 and 3 km (y 400 to 431).
  EXPECT_EQ(img.pixel(224, 415), kBlack);
  EXPECT_EQ(img.pixel(274, 415), kWhite);
  EXPECT_EQ(img.pixel(274, s.layout.SectionY(-2)), kBlack);
  EXPECT_EQ(img.pixel(224, 380), kWhite);
  // Each block's screen points were filled by the paint.
  EXPECT_EQ(s.blocks.head->data->screenPoints[1].x, 249);
  EXPECT_EQ(s.blocks.head->data->screenPoints[2].y, s.layout.SectionY(-3));
}

TEST_F(PlotWindows, ScrolledPlotReadsOutThePointer) {
  ReadOutFields fields;
  ScrolledPlot s;
  Show(s, 600, 300);  // the whole width in view: only the height scrolls
  struct Move {
    int x, y;        // client pixels
    int sy;          // scroll position
    const char* t;   // status fields 0, 1 and 2 after the move
    const char* x1;
    const char* v;
  };
  const Move moves[] = {
      {249, 10, 0, "T =   5.00 Ma", "x =   50.0 Km", "dT = 400.0 nT"},
      {199, 210, 0, "T =   0.00 Ma", "x =    0.0 Km", "dT =   0.0 nT"},
      // Below the anomaly panel: the depth in the section (drawing y 400).
      {99, 162, 238, "T = -10.00 Ma", "x = -100.0 Km", "Depth =     2.0 km"},
      // Right of the profile's end: the age stays, the others go.
      {550, 10, 0, "T = -10.00 Ma", "", ""},
  };
  ASSERT_EQ(s.GetScroller()->YRange(), 238);
  for (const Move& m : moves) {
    s.GetScroller()->ScrollTo(0, m.sy);
    QTest::mouseMove(s.viewport(), QPoint(m.x, m.y));
    EXPECT_EQ(fields.Status(0), m.t) << m.x;
    EXPECT_EQ(fields.Status(1), m.x1) << m.x;
    EXPECT_EQ(fields.Status(2), m.v) << m.x;
  }
  // No valid model: the read-outs stay as they are.
  s.valid = false;
  QTest::mouseMove(s.viewport(), QPoint(10, 10));
  EXPECT_EQ(fields.Status(0), "T = -10.00 Ma");
}

}  // namespace
