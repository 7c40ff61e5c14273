#pragma once
// BitmapData: a 24-bit picture in memory that a plot window paints into and
// saves as BMP or PNG. Rows are stored bottom-up as in a Windows DIB: the
// first row in memory is the picture's bottom row, three bytes a pixel (blue,
// green, red), each row padded with zeros to `stride` bytes.
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#pragma pack(push, 1)
// The 40-byte device-independent bitmap info header, little-endian on disk.
struct DibHeader {
  uint32_t size;
  int32_t width;
  int32_t height;  // positive: rows bottom-up
  uint16_t planes;
  uint16_t bitCount;
  uint32_t compression;  // 0 = uncompressed RGB
  uint32_t sizeImage;    // may be 0 for uncompressed pictures
  int32_t xPelsPerMeter;
  int32_t yPelsPerMeter;
  uint32_t clrUsed;
  uint32_t clrImportant;
};
#pragma pack(pop)
static_assert(sizeof(DibHeader) == 40);

// Texts of the PNG text chunks other than the title: settings of this
// build, each within the width of its field (terminator included).
inline constexpr char kPngTitle[] = "NOLT Generic Map";
inline constexpr char kPngAuthor[] = "Ondri";
inline constexpr char kPngCopyright[] = "Copyright the Ondri authors";
inline constexpr char kPngEmail[] = "ondri@example.org";
inline constexpr char kPngUrl[] = "https://example.org";

class BitmapData {
 public:
  // A picture of width right - left and height bottom - top pixels, all
  // black. Status 1 when a block cannot be allocated (or the size is negative).
  BitmapData(int32_t left, int32_t top, int32_t right, int32_t bottom);
  virtual ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  DibHeader* Header() { return info; }
  uint8_t* Bits() { return bits; }

  // Type 2 writes a PNG, any other type a BMP; an existing file is replaced
  // only once the new one is complete. False when the picture has no blocks
  // or the file cannot be written, with why in *error (io::WriteFaultText;
  // a picture without blocks ran out of memory); an existing file then
  // stays as it was.
  bool Save(const std::string& fileName, int32_t type, std::string* error = nullptr);
  // 8-bit RGB PNG, top row first, with a time chunk (the time of saving) and
  // the uncompressed text chunks Title, Author, Copyright, E-mail and URL
  // before the image data.
  bool WritePng(const std::string& fileName, std::string* error = nullptr);

  std::unique_ptr<uint8_t[]> headerBlock;
  std::unique_ptr<uint8_t[]> bitsBlock;
  DibHeader* info = nullptr;
  uint8_t* bits = nullptr;
  std::time_t created = 0;  // time of the last PNG save
  char title[20] = {};
  char author[16] = {};
  char copyright[56] = {};
  char email[32] = {};
  char url[24] = {};
  int32_t stride = 0;  // ((width * 24 + 31) / 32) * 4
  int32_t status = kFailed;  // kUsable, or kFailed when an allocation failed
  static constexpr int32_t kUsable = 0;
  static constexpr int32_t kFailed = 1;

 private:
  bool WriteBmp(const std::string& fileName, std::string* error);
};

static_assert(sizeof(kPngTitle) <= sizeof(BitmapData::title));
static_assert(sizeof(kPngAuthor) <= sizeof(BitmapData::author));
static_assert(sizeof(kPngCopyright) <= sizeof(BitmapData::copyright));
static_assert(sizeof(kPngEmail) <= sizeof(BitmapData::email));
static_assert(sizeof(kPngUrl) <= sizeof(BitmapData::url));
