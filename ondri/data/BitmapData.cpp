/*
 * Holds a 24-bit picture in memory and writes it out as BMP or PNG. The constructor allocates
 * pixels and header together or leaves both pointers null, and Save tests those pointers before
 * choosing a writer. Both writers go through a pending file that is committed with the result of
 * the writing, and the PNG path hands libpng pointers to the stored rows in reverse order instead
 * of copying pixels.
 */
#include "ondri/data/BitmapData.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/io/File.h"

BitmapData::BitmapData(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int64_t width = int64_t(right) - left;
  const int64_t height = int64_t(bottom) - top;
  // The width limit keeps the bits of a row, and so the stride, within 32 bits. Leaving here keeps
  // info and bits null and status at kFailed.
  if (width < 0 || height < 0 || width > INT32_MAX / 24) return;
  // Rounds a row up to whole 4-byte units: 5 pixels are 120 bits, (120 + 31) / 32 gives 4 units,
  // so 16 bytes, of which the last is padding.
  stride = static_cast<int32_t>((width * 24 + 31) / 32 * 4);
  bitsBlock.reset(new (std::nothrow) uint8_t[static_cast<size_t>(stride * height)]());
  if (!bitsBlock) return;
  headerBlock.reset(new (std::nothrow) uint8_t[sizeof(DibHeader)]());
  if (!headerBlock) {
    // The pixels are given up too, so a picture never has one block without the other.
    bitsBlock.reset();
    return;
  }
  bits = bitsBlock.get();
  info = reinterpret_cast<DibHeader*>(headerBlock.get());
  info->size = sizeof(DibHeader);
  info->width = static_cast<int32_t>(width);
  info->height = static_cast<int32_t>(height);
  info->planes = 1;
  info->bitCount = 24;
  status = kUsable;
}

BitmapData::~BitmapData() = default;

// Both writers read info without testing it, so a direct call of WritePng needs a picture whose
// status is kUsable.
bool BitmapData::Save(const std::string& fileName, int32_t type, std::string* error) {
  if (!info || !bits) {
    if (error) *error = io::WriteFaultText(fileName, ENOMEM);
    return false;
  }
  return type == 2 ? WritePng(fileName, error) : WriteBmp(fileName, error);
}

// Stores the low byte first whatever the machine's own byte order: 54 becomes 54, 0, 0, 0.
static void PutU32(uint8_t* p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}

bool BitmapData::WriteBmp(const std::string& fileName, std::string* error) {
  // Every row is written whatever the header's image-size field says: that
  // field is 0 until the painting copied into the picture sets it.
  const int64_t pixelBytes = int64_t(stride) * info->height;
  uint8_t fileHeader[14] = {'B', 'M'};
  PutU32(fileHeader + 2, static_cast<uint32_t>(pixelBytes + 54));
  // Offset of the pixels from the start of the file: 14 bytes of file header and 40 of info
  // header, with no palette between.
  PutU32(fileHeader + 10, 54);
  DibHeader header = *info;  // packed: copied, written as its 40 bytes
  io::PendingFile pending(fileName);
  io::File& file = pending.File();
  if (pending.Create() &&
      pending.Commit(file.Write(fileHeader, sizeof fileHeader) && file.Write(&header, sizeof header) &&
                     file.Write(bits, static_cast<size_t>(pixelBytes))))
    return true;
  if (error) *error = pending.Error();
  return false;
}

namespace {

// libpng writes through our file object; a failed write is a libpng error,
// which ends the image by its long jump.
void WritePngBytes(png_structp png, png_bytep data, png_size_t length) {
  if (!static_cast<io::File*>(png_get_io_ptr(png))->Write(data, length)) png_error(png, "write failed");
}
// Must exist although it does nothing: given a null flush function, libpng falls back on its own,
// which expects a C FILE.
void FlushPngBytes(png_structp) {}
// The failure is the caller's to report: libpng is not to print it.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump; everything this function owns across
// the jump is plain data released in one place.
bool WritePngRows(io::File& file, const DibHeader& header, uint8_t* bits, int32_t stride,
                  std::time_t created, png_text* texts, int textCount) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return false;
  png_infop pngInfo = png_create_info_struct(png);
  if (!pngInfo) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Changed after setjmp, so it has to be volatile; otherwise its value would be indeterminate
  // after the jump and the cleanup could free a wrong pointer.
  png_bytepp volatile rows = nullptr;
  // An error in any libpng call below comes back here with a nonzero value. The rows are freed
  // first because png_free still needs png.
  if (setjmp(png_jmpbuf(png))) {
    if (rows) png_free(png, rows);
    png_destroy_write_struct(&png, &pngInfo);
    return false;
  }
  png_set_write_fn(png, &file, WritePngBytes, FlushPngBytes);
  png_set_compression_mem_level(png, 9);
  const png_uint_32 width = static_cast<png_uint_32>(header.width);
  const png_uint_32 height = static_cast<png_uint_32>(header.height);
  png_set_IHDR(png, pngInfo, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_time modTime;
  png_convert_from_time_t(&modTime, created);
  png_set_tIME(png, pngInfo, &modTime);
  png_set_text(png, pngInfo, texts, textCount);
  png_write_info(png, pngInfo);
  // Pixels are stored blue first while PNG wants red first; libpng swaps them as it writes.
  // Transformations like this belong after png_write_info and before the first row.
  png_set_bgr(png);
  rows = static_cast<png_bytepp>(png_malloc(png, sizeof(png_bytep) * (height ? height : 1)));
  // With height 3, rows[0] points at memory row 2 and rows[2] at memory row 0.
  for (png_uint_32 i = 0; i < height; ++i)  // the bottom-up picture becomes a top-down PNG
    rows[i] = bits + int64_t(height - 1 - i) * stride;
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_free(png, rows);
  rows = nullptr;
  png_destroy_write_struct(&png, &pngInfo);
  return true;
}

// strncpy writes no terminator when the text fills the field, so the last byte is set separately;
// longer text is cut to width - 1 characters.
void CopyText(char* field, size_t width, const char* text) {
  std::strncpy(field, text, width - 1);
  field[width - 1] = 0;
}

}  // namespace

bool BitmapData::WritePng(const std::string& fileName, std::string* error) {
  io::PendingFile pending(fileName);
  if (!pending.Create()) {
    if (error) *error = pending.Error();
    return false;
  }
  created = std::time(nullptr);
  CopyText(title, sizeof title, kPngTitle);
  CopyText(author, sizeof author, kPngAuthor);
  CopyText(copyright, sizeof copyright, kPngCopyright);
  CopyText(email, sizeof email, kPngEmail);
  CopyText(url, sizeof url, kPngUrl);
  png_text texts[5] = {};
  const char* keys[5] = {"Title", "Author", "Copyright", "E-mail", "URL"};
  // png_text takes writable strings, so it gets the member arrays, filled just above, and not the
  // constants.
  char* values[5] = {title, author, copyright, email, url};
  for (int k = 0; k < 5; ++k) {
    texts[k].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[k].key = const_cast<char*>(keys[k]);
    texts[k].text = values[k];
  }
  DibHeader header = *info;
  if (pending.Commit(WritePngRows(pending.File(), header, bits, stride, created, texts, 5))) return true;
  if (error) *error = pending.Error();
  return false;
}
