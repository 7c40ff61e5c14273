/*
 * Reads small generated BMP files and checks which are accepted, what pixels they give and which
 * draw calls follow. A recording DrawContext takes the place of a real surface and keeps each
 * stretch with the mode in force at that moment. Later tests load a picture as a layer's
 * background, where a header file beside it supplies the frame that turns degrees into map units,
 * and read the messages from the scripted user interface. The last one does the same with the
 * picture in the suite's data folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ondri/data/BitmapFile.h"
#include "ondri/data/LayerData.h"
#include "platform/ui/Interaction.h"
#include "tests/ondri/BmpFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class BitmapFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestTempDir("ondri_bmp");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is handed on.
    std::ofstream((dir_ / name).string(), std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

// Records what was drawn, in order.
class RecordingContext : public DrawContext {
 public:
  // The mode is stored with each call because it is set back afterwards; looking at the context
  // later would not show what the drawing used.
  struct Call {
    PixelImage image;
    int32_t dst[4], src[4];
    StretchMode mode;
  };
  // Returns the mode it replaces, as the drawing code needs that value to set it back.
  StretchMode SetStretchMode(StretchMode m) override {
    StretchMode old = mode;
    mode = m;
    modes.push_back(m);
    return old;
  }
  void StretchImage(const PixelImage& image, int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t sx,
                    int32_t sy, int32_t sw, int32_t sh) override {
    calls.push_back({image, {dx, dy, dw, dh}, {sx, sy, sw, sh}, mode});
  }
  // The picture calls are all a bitmap makes.
  DrawPen SelectPen(const DrawPen& p) override { return p; }
  DrawBrush SelectBrush(const DrawBrush& b) override { return b; }
  DrawFont SelectFont(const DrawFont& f) override { return f; }
  int32_t SetTextColor(int32_t c) override { return c; }
  RasterOp SetRasterOp(RasterOp op) override { return op; }
  MapMode SetMapMode(const MapMode& m) override { return m; }
  void MoveTo(int32_t, int32_t) override {}
  void LineTo(int32_t, int32_t) override {}
  void Polyline(const DrawPoint*, int32_t) override {}
  void Polygon(const DrawPoint*, int32_t) override {}
  void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
  void Ellipse(int32_t, int32_t, int32_t, int32_t) override {}
  void TextOut(int32_t, int32_t, std::string_view) override {}
  DrawSize TextExtent(std::string_view) override { return {}; }
  StretchMode mode = StretchMode::BlackOnWhite;
  std::vector<StretchMode> modes;
  std::vector<Call> calls;
};

// The colour expected for palette entry k, opaque, as alpha, red, green, blue: k = 1 gives 20, 40,
// 60, or 0xFF14283C. It must agree with the palette that MakeBmp writes. Above k = 7 the blue part
// exceeds 255 and spills into green.
uint32_t PaletteColour(int k) {
  return 0xFF000000u | uint32_t(10 * k + 10) << 16 | uint32_t(20 * k + 20) << 8 | uint32_t(30 * k + 30);
}

TEST_F(BitmapFiles, GoodPictureIsReadAndDrawnStretched) {
  for (int32_t height : {2, -2}) {  // bottom-up and top-down files give the same picture
    BmpSpec spec;
    spec.height = height;
    BitmapFile bmp(Write("good.bmp", MakeBmp(spec)));
    ASSERT_EQ(bmp.status, 0) << height;
    EXPECT_EQ(bmp.Width(), 4);
    // Height keeps the sign of the file, -2 for a top-down one, while the pixels are held top row
    // first in both cases.
    EXPECT_EQ(bmp.Height(), height);
    ASSERT_EQ(bmp.bitmap.size(), 8u);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(bmp.bitmap[y * 4 + x], PaletteColour((x + 2 * y) % 4)) << x << y;

    RecordingContext dc;
    // Rectangles are given as edges and reach the context as sizes: 18 - 10 = 8 by 24 - 20 = 4,
    // taken from 3 - 1 = 2 by 2 - 0 = 2 pixels.
    bmp.StretchDraw(dc, DrawRect{10, 20, 18, 24}, DrawRect{1, 0, 3, 2});
    ASSERT_EQ(dc.calls.size(), 1u);
    const RecordingContext::Call& c = dc.calls[0];
    EXPECT_EQ(c.mode, StretchMode::ColorOnColor);
    EXPECT_EQ(std::vector<int32_t>(c.dst, c.dst + 4), (std::vector<int32_t>{10, 20, 8, 4}));
    EXPECT_EQ(std::vector<int32_t>(c.src, c.src + 4), (std::vector<int32_t>{1, 0, 2, 2}));
    EXPECT_EQ(c.image.width, 4);
    // The context gets the row count without its sign, also for the file of height -2.
    EXPECT_EQ(c.image.height, 2);
    EXPECT_EQ(dc.mode, StretchMode::BlackOnWhite);  // set back afterwards

    bmp.StretchDibits(dc, 5, 9, 12, 2);  // corners inclusive, |bottom - top|
    // Width is 12 - 5 + 1 = 8 and height |2 - 9| + 1 = 8. Only the size comes from the corners:
    // the picture is drawn from 0, 0 and in full.
    ASSERT_EQ(dc.calls.size(), 2u);
    EXPECT_EQ(std::vector<int32_t>(dc.calls[1].dst, dc.calls[1].dst + 4), (std::vector<int32_t>{0, 0, 8, 8}));
    EXPECT_EQ(std::vector<int32_t>(dc.calls[1].src, dc.calls[1].src + 4), (std::vector<int32_t>{0, 0, 4, 2}));
  }
}

TEST_F(BitmapFiles, PaletteSizeFollowsColoursUsed) {
  BmpSpec full;  // colours-used 0: 256 entries, 1024 bytes, then the pixels
  full.coloursUsed = 0;
  full.paletteEntries = 256;
  BitmapFile a(Write("full.bmp", MakeBmp(full)));
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.info.size(), 40u + 1024u);
  BmpSpec sixteen;
  sixteen.coloursUsed = 16;
  sixteen.paletteEntries = 16;
  BitmapFile b(Write("sixteen.bmp", MakeBmp(sixteen)));
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(b.info.size(), 40u + 64u);
  // The second pixel has index 1. A palette length taken wrongly would move the start of the
  // pixels and show here.
  EXPECT_EQ(b.bitmap[1], PaletteColour(1));
}

TEST_F(BitmapFiles, RefusesWhatItCannotDrawSafely) {
  struct Case {
    const char* what;
    BmpSpec spec;
  };
  std::vector<Case> cases;
  // Each case starts from a fresh good picture and changes only what its name says, so a refusal
  // can be put down to that change.
  auto add = [&](const char* what, auto change) {
    BmpSpec s;
    change(s);
    cases.push_back({what, s});
  };
  add("24 bits a pixel", [](BmpSpec& s) { s.bitCount = 24; s.coloursUsed = 0; s.paletteEntries = 0; });
  add("RLE compression", [](BmpSpec& s) { s.compression = 1; });
  add("108-byte info header", [](BmpSpec& s) { s.infoSize = 108; });
  add("file-size field 0", [](BmpSpec& s) { s.fileSizeField = 0; });
  // The file-size field promised the rows but fewer pixel bytes came: drawing
  // would read past the block.
  add("pixel bytes short of stride x height",
      [](BmpSpec& s) { s.pixelBytes = 5; s.fileSizeField = 14 + 40 + 16 + 8; });
  // A picture of 4 by 2 at one byte a pixel needs 8 pixel bytes, and only 4 are there.
  add("size field consistent but too small for the rows",
      [](BmpSpec& s) { s.pixelBytes = 4; });
  // Headers, palette and pixels come to 14 + 40 + 16 + 8 = 78 bytes, but the field claims 178.
  add("file shorter than its size field", [](BmpSpec& s) { s.fileSizeField = 14 + 40 + 16 + 8 + 100; });
  // One bit a pixel can tell only 2 colours apart, and 4 are declared.
  add("palette larger than the bit count allows", [](BmpSpec& s) { s.bitCount = 1; s.coloursUsed = 4; });
  add("bit count 0", [](BmpSpec& s) { s.bitCount = 0; });
  add("width 0", [](BmpSpec& s) { s.width = 0; s.pixelBytes = 0; });
  // A negative height means rows stored top-down, but a negative width has no such meaning.
  add("negative width", [](BmpSpec& s) { s.width = -4; s.pixelBytes = 8; });
  add("height 0", [](BmpSpec& s) { s.height = 0; });
  for (const Case& c : cases) {
    BitmapFile bmp(Write("bad.bmp", MakeBmp(c.spec)));
    EXPECT_EQ(bmp.status, 1) << c.what;
    EXPECT_EQ(bmp.Width(), 0) << c.what;
    EXPECT_EQ(bmp.Height(), 0) << c.what;
    RecordingContext dc;
    // Drawing a refused picture is allowed and does nothing, so a caller that does not look at the
    // status still gets no stretch call.
    bmp.StretchDraw(dc, DrawRect{0, 0, 4, 2}, DrawRect{0, 0, 4, 2});
    EXPECT_TRUE(dc.calls.empty()) << c.what;
  }
  BitmapFile missing((dir_ / "none.bmp").string());
  EXPECT_EQ(missing.status, 1);
}

TEST_F(BitmapFiles, BackgroundIsGeoreferencedFromItsHeader) {
  ui::ScopedScript ui;
  Write("map.bmp", MakeBmp(BmpSpec{}));
  LayerData layer("", true);
  layer.BackgroundImagePath = (dir_ / "map.bmp").string();

  Write("map.hdr", "ncols 3600\r\nnrows 1800\r\nxllcorner -180\r\nyllcorner -90\r\ncellsize 0.1\r\n");
  // The result is true on failure, so false here means that both the header and the picture were
  // loaded.
  ASSERT_FALSE(layer.LoadBackgroundImage());
  // The scale is the number of pixels to a degree, 1 / 0.1 = 10, and the offset is the southern
  // edge in those units, -90 * 10 = -900.
  EXPECT_NEAR(layer.XScale, 10, 1e-9);
  EXPECT_NEAR(layer.YScale, 10, 1e-9);
  EXPECT_NEAR(layer.YOffset, -900, 1e-9);
  EXPECT_EQ(layer.XllCorner, -180);
  EXPECT_EQ(layer.CellSize, 0.1);
  ASSERT_NE(layer.Background, nullptr);
  EXPECT_EQ(layer.Background->Width(), 4);  // the header's ncols is not compared
  EXPECT_TRUE(ui.script.shown.empty());

  // Missing cellsize: refused without a message; a frame without extent
  // (it was refused without a word too) names the key; the frame is kept.
  const struct {
    const char* header;
    const char* message;  // null: none
  } refused[] = {
      {"ncols 10\r\nnrows 5\r\nxllcorner 0\r\nyllcorner 0\r\n", nullptr},
      {"ncols 10\r\nnrows 5\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 0\r\n",
       "Error: Bad header file\nline 5, cellsize: '0' is not greater than 0"},
      {"ncols 0\r\nnrows 5\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 1\r\n",
       "Error: Bad header file\nline 1, ncols: '0' is not greater than 0"},
      {"ncols 10\r\nnrows -5\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 1\r\n",
       "Error: Bad header file\nline 2, nrows: '-5' is not greater than 0"},
  };
  for (const auto& r : refused) {
    Write("map.hdr", r.header);
    // Clears the messages of the case before, so that a silent refusal can be told from one with a
    // message.
    ui.script.Reset();
    EXPECT_TRUE(layer.LoadBackgroundImage()) << r.header;
    EXPECT_EQ(ui.script.Messages(), r.message ? std::vector<std::string>{r.message} : std::vector<std::string>{})
        << r.header;
    // The frame of the first load still stands: a cell size of 1 would have given a scale of 1,
    // and these headers would have moved the corner to 0.
    EXPECT_NEAR(layer.XScale, 10, 1e-9);
    EXPECT_EQ(layer.XllCorner, -180);
  }
  ui.script.Reset();

  // A picture that cannot be read: "Insufficient Memory", no picture, background hidden.
  Write("map.hdr", "ncols 4\r\nnrows 2\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 1\r\n");
  BmpSpec rle;
  rle.compression = 1;
  Write("map.bmp", MakeBmp(rle));
  // Switched on first, so that the check below shows the failed load switching it off. The header
  // is good this time, which leaves the picture as the only cause.
  layer.ShowBackground = 1;
  EXPECT_TRUE(layer.LoadBackgroundImage());
  // The picture loaded earlier is gone as well; a failed read does not fall back on it.
  EXPECT_EQ(layer.Background, nullptr);
  EXPECT_EQ(layer.ShowBackground, 0);
  ASSERT_EQ(ui.script.shown.size(), 1u);
  EXPECT_EQ(ui.script.shown[0].text, "Insufficient Memory");
  EXPECT_EQ(ui.script.shown[0].caption, "Ondri");
  EXPECT_EQ(ui.script.shown[0].icon, ui::Icon::None);

  // No header at all: the header reader's message.
  layer.BackgroundImagePath = (dir_ / "other.bmp").string();
  // Neither other.bmp nor other.hdr exists. The message names the header, whose path is that of
  // the picture with the extension replaced.
  EXPECT_TRUE(layer.LoadBackgroundImage());
  EXPECT_EQ(ui.script.LastText(), "Error: Header file " + (dir_ / "other.hdr").string() + " cannot be found");
}

TEST(DefaultBackground, TerrainbaseLoadsWithItsHeader) {
  ui::ScopedScript ui;
  LayerData layer("", true);
  layer.BackgroundImagePath = std::string(SUITE_DATA) + "/Terrainbase.bmp";
  ASSERT_FALSE(layer.LoadBackgroundImage());
  ASSERT_NE(layer.Background, nullptr);
  EXPECT_EQ(layer.Background->Width(), 1440);
  EXPECT_EQ(layer.Background->Height(), 720);
  EXPECT_EQ(layer.XllCorner, -180);
  // 1440 pixels across 360 degrees make 4 to a degree, and the southern edge lies at -90 * 4 =
  // -360.
  EXPECT_NEAR(layer.XScale, 4, 1e-12);
  EXPECT_NEAR(layer.YOffset, -360, 1e-9);
  // Land and sea: the middle of the Pacific and the middle of Africa differ.
  LonLatPoint pacific{-150, 0}, africa{20, 5};
  // Converts the point in place, from degrees to map units: -150, 0 becomes x = 30 * 4 = 120 and y
  // = 90 * 4 = 360.
  layer.GeoToScreen(&pacific);
  layer.GeoToScreen(&africa);
  const BitmapFile& b = *layer.Background;
  auto at = [&](const LonLatPoint& p) {  // map units run north, picture rows south
    // Map y 360 is row 720 - 1 - 360 = 359, counted from the top. The height must be positive for
    // this, as it is here.
    int x = static_cast<int>(p.x), y = b.Height() - 1 - static_cast<int>(p.y);
    return b.bitmap[static_cast<size_t>(y) * 1440 + x];
  };
  // Only a difference is required, so the test does not depend on the colours the picture uses.
  EXPECT_NE(at(pacific), at(africa));
  EXPECT_TRUE(ui.script.shown.empty());
}

}  // namespace
