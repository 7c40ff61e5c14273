/*
 * Checks how a 24-bit picture is laid out in memory and what Save writes from it. The tests put
 * bytes straight into Bits(), save them, and read the file back as raw bytes or through libpng, so
 * the result is judged independently of the class. Memory rows run bottom-up in blue, green, red
 * order, which the BMP keeps and the PNG turns round. Each test works in an emptied folder of its
 * own, which lets one of them count the files left there.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ondri/data/BitmapData.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Reads a little-endian number from the highest byte down, so D6 00 00 00 gives 214. The cast
// matters where char is signed: a byte above 127 would otherwise set the upper bits too. Four
// bytes must exist from `at` on.
uint32_t LE32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<uint8_t>(s[at + k]);
  return v;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class ImageExport : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestTempDir("ondri_export");
    // Leftovers of an interrupted run would upset the tests for files that must not exist and the
    // count of files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ImageExport, StrideAndHeader) {
  BitmapData ten(0, 0, 10, 5);
  ASSERT_EQ(ten.status, 0);
  // Rows are padded to a multiple of 4 bytes: 10 pixels * 3 = 30, rounded up to 32.
  EXPECT_EQ(ten.stride, 32);
  // The arguments are edges, not sizes: 4 - 3 = 1 pixel, so 3 bytes padded to 4.
  EXPECT_EQ(BitmapData(3, 7, 4, 8).stride, 4);
  const DibHeader h = *ten.Header();
  EXPECT_EQ(h.size, 40u);
  EXPECT_EQ(h.width, 10);
  EXPECT_EQ(h.height, 5);
  EXPECT_EQ(h.planes, 1);
  EXPECT_EQ(h.bitCount, 24);
  EXPECT_EQ(h.compression, 0u);
  EXPECT_EQ(h.sizeImage, 0u);
}

TEST_F(ImageExport, BmpHoldsEveryRow) {
  BitmapData bmp(0, 0, 10, 5);
  for (int k = 0; k < 32 * 5; ++k) bmp.Bits()[k] = static_cast<uint8_t>(k);
  // Types other than 2 all write a BMP; the image-size field is still 0 here,
  // yet all 5 rows of 32 bytes are written.
  for (int type : {1, 0, 3}) {
    fs::path p = dir_ / ("pic" + std::to_string(type) + ".bmp");
    ASSERT_TRUE(bmp.Save(p.string(), type)) << type;
    std::string f = ReadAll(p);
    // 14 bytes of file header, 40 of info header and 5 * 32 = 160 of pixels.
    ASSERT_EQ(f.size(), 214u) << type;
    EXPECT_EQ(f.substr(0, 2), "BM");
    EXPECT_EQ(LE32(f, 2), 214u);
    EXPECT_EQ(LE32(f, 10), 54u);
    EXPECT_EQ(LE32(f, 14), 40u);
    // Pixel byte k was set to k, so finding 100 here shows that the rows follow the 54 header
    // bytes without a shift.
    EXPECT_EQ(static_cast<uint8_t>(f[54 + 100]), 100);
  }
  // An existing file is replaced.
  BitmapData small(0, 0, 1, 1);
  ASSERT_TRUE(small.Save((dir_ / "pic1.bmp").string(), 1));
  // One pixel takes 3 bytes padded to 4, so 54 + 4 = 58; no tail of the earlier 214 bytes remains.
  EXPECT_EQ(ReadAll(dir_ / "pic1.bmp").size(), 58u);
  EXPECT_FALSE(bmp.Save((dir_ / "no-such-folder" / "x.bmp").string(), 1));
}

TEST_F(ImageExport, FailedAllocationSavesNothing) {
  // The width of -3 makes the allocation fail. The object still exists, with status 1 and no
  // header, and Save must refuse it before it creates a file.
  BitmapData bad(0, 0, -3, 2);
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.Header(), nullptr);
  EXPECT_FALSE(bad.Save((dir_ / "x.png").string(), 2));
  EXPECT_FALSE(bad.Save((dir_ / "x.bmp").string(), 1));
  EXPECT_FALSE(fs::exists(dir_ / "x.png"));
  EXPECT_FALSE(fs::exists(dir_ / "x.bmp"));
}

TEST_F(ImageExport, AFailedWriteLeavesTheEarlierFileWhole) {
  // Bytes that do not compress, so that the PNG is as large as the BMP.
  BitmapData big(0, 0, 200, 100);
  // The constant seed gives the same bytes in every run. The unsigned product wraps by definition,
  // and bits 16 to 23 are taken because the low bits of such a generator repeat after a short
  // period.
  uint32_t noise = 12345;
  for (int k = 0; k < big.stride * 100; ++k) {
    noise = noise * 1103515245 + 12345;
    big.Bits()[k] = static_cast<uint8_t>(noise >> 16);
  }
  BitmapData small(0, 0, 4, 3);
  for (int type : {2, 1}) {
    const fs::path p = dir_ / (type == 2 ? "pic.png" : "pic.bmp");
    ASSERT_TRUE(small.Save(p.string(), type)) << type;
    const std::string before = ReadAll(p);
    {
      // The limit lasts to the end of this block, so it covers only the large save: 200 * 3 * 100
      // = 60000 pixel bytes against 4096. The small picture is written before it applies.
      const FileSizeLimit limit(4096);
      EXPECT_FALSE(big.Save(p.string(), type)) << type;
    }
    EXPECT_EQ(ReadAll(p), before) << type;
    // Nothing is left beside it either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1) << type;
    // Removed so that the next type starts from an empty folder and its count of 1 holds.
    fs::remove(p);
  }
}

// Chunk types of a PNG file in order.
std::vector<std::string> ChunkTypes(const std::string& f) {
  std::vector<std::string> types;
  // The first chunk comes after the 8-byte PNG signature.
  size_t at = 8;
  while (at + 8 <= f.size()) {
    // PNG lengths are big-endian, unlike the BMP fields read by LE32.
    uint32_t len = static_cast<uint8_t>(f[at]) << 24 | static_cast<uint8_t>(f[at + 1]) << 16 |
                   static_cast<uint8_t>(f[at + 2]) << 8 | static_cast<uint8_t>(f[at + 3]);
    types.push_back(f.substr(at + 4, 4));
    // The length counts the data alone; length, type and checksum add 12 bytes. IHDR at 8 holds 13
    // bytes, so the next chunk starts at 8 + 12 + 13 = 33.
    at += 12 + len;
  }
  return types;
}

TEST_F(ImageExport, PngIsTopDownRgbWithTimeAndTexts) {
  BitmapData bmp(0, 0, 3, 2);
  // Bottom row (first in memory): blue, green, red bytes 1,2,3; top row 4,5,6.
  for (int x = 0; x < 3; ++x) {
    uint8_t* bottom = bmp.Bits() + 3 * x;
    uint8_t* top = bmp.Bits() + bmp.stride + 3 * x;
    bottom[0] = 1, bottom[1] = 2, bottom[2] = 3;
    top[0] = 4, top[1] = 5, top[2] = 6;
  }
  fs::path p = dir_ / "pic.png";
  // Taken before Save, which sets `created`, so the stamp cannot be earlier.
  std::time_t before = std::time(nullptr);
  ASSERT_TRUE(bmp.Save(p.string(), 2));
  EXPECT_GE(bmp.created, before);

  std::vector<std::string> types = ChunkTypes(ReadAll(p));
  std::vector<std::string> expected = {"IHDR", "tIME", "tEXt", "tEXt", "tEXt", "tEXt", "tEXt", "IDAT"};
  // Must hold before the first eight types are copied out. Further IDAT chunks may follow the
  // eighth, so after it only the closing IEND is checked.
  ASSERT_GE(types.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(types.begin(), types.begin() + 8), expected);
  EXPECT_EQ(types.back(), "IEND");

  std::FILE* fp = std::fopen(p.string().c_str(), "rb");
  ASSERT_NE(fp, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, fp);
  // The identity transform leaves the samples as stored, so the channel order checked below is
  // that of the file.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  EXPECT_EQ(png_get_image_width(png, info), 3u);
  EXPECT_EQ(png_get_image_height(png, info), 2u);
  EXPECT_EQ(png_get_bit_depth(png, info), 8);
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
  png_bytepp rows = png_get_rows(png, info);
  // The PNG's first row is the last row in memory, in red, green, blue order.
  EXPECT_EQ(rows[0][0], 6);
  EXPECT_EQ(rows[0][1], 5);
  EXPECT_EQ(rows[0][2], 4);
  // Bytes 6 to 8 are the third pixel of the row: red 3 and blue 1 show that the swap reaches the
  // last pixel.
  EXPECT_EQ(rows[1][6], 3);
  EXPECT_EQ(rows[1][8], 1);

  png_textp texts = nullptr;
  int count = png_get_text(png, info, &texts, nullptr);
  ASSERT_EQ(count, 5);
  const char* keys[5] = {"Title", "Author", "Copyright", "E-mail", "URL"};
  const char* values[5] = {"NOLT Generic Map", kPngAuthor, kPngCopyright, kPngEmail, kPngUrl};
  for (int k = 0; k < 5; ++k) {
    EXPECT_STREQ(texts[k].key, keys[k]);
    EXPECT_STREQ(texts[k].text, values[k]);
    EXPECT_EQ(texts[k].compression, PNG_TEXT_COMPRESSION_NONE);
  }
  png_timep when = nullptr;
  ASSERT_TRUE(png_get_tIME(png, info, &when));
  png_time expectedTime;
  // libpng converts to UTC, so the comparison does not depend on the local time zone.
  png_convert_from_time_t(&expectedTime, bmp.created);
  EXPECT_EQ(when->year, expectedTime.year);
  EXPECT_EQ(when->second, expectedTime.second);
  // The rows, texts and time belong to these structures, so they are released only after the last
  // check has used them.
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(fp);
}

}  // namespace
