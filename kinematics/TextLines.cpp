#include "kinematics/TextLines.h"

#include "platform/io/File.h"

namespace {
constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;

// After a CR: consume the byte that follows it, whatever it is.
bool SkipAfterCR(io::File& file) {
  uint8_t after;
  return file.ReadByte(after) || !file.Failed();
}
}  // namespace

bool ReadTextLine(io::File& file, char* buf, uint32_t limit) {
  const uint32_t room = limit > 0 ? limit - 1 : 0;
  uint32_t i = 0;
  uint8_t b;
  while (i < room) {
    // The plain bytes of the line in one piece, as far as they are read ahead.
    i += static_cast<uint32_t>(file.TakeBufferedUntil(buf + i, room - i, kCR, kLF));
    if (i == room) break;
    if (!file.ReadByte(b)) {
      if (file.Failed()) return false;
      break;  // end of file
    }
    if (b == kCR) {
      buf[i] = 0;
      return SkipAfterCR(file);
    }
    if (b == kLF) break;
    buf[i++] = static_cast<char>(b);
  }
  if (limit > 0) buf[i] = 0;
  if (i < room || room == 0) return true;

  // The piece is full: when the line ends right here, take its end along.
  if (!file.PeekByte(b)) return !file.Failed();
  if (b == kCR || b == kLF) {
    file.ReadByte(b);
    if (b == kCR) return SkipAfterCR(file);
  }
  return true;
}
