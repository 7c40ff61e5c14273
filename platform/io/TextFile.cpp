/*
 * Loads a whole file into memory and passes it through decoding, trimming of trailing NULs,
 * splitting and a NUL check; the caller's vector is replaced last, so an early return cannot leave
 * it half filled.
 */
#include "platform/io/TextFile.h"

#include <utility>

#include "platform/io/File.h"

namespace io {

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text, start, i - start);
      // For "a\r\nb" i jumps from 1 to 3, so the pair ends one line.
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text, start, text.size() - start);
  return lines;
}

bool LoadTextLines(const std::string& path, std::vector<std::string>& lines, TextEncoding* found, int64_t* nulLine) {
  if (nulLine) *nulLine = 0;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  std::string text = DecodeText(bytes, found);
  const size_t textEnd = text.find_last_not_of('\0') + 1;  // 0 for NULs alone
  if (textEnd > 0 && (text[textEnd - 1] == '\r' || text[textEnd - 1] == '\n')) text.resize(textEnd);
  std::vector<std::string> read = SplitTextLines(text);
  for (size_t n = 0; n < read.size(); ++n) {
    if (read[n].find('\0') == std::string::npos) continue;
    if (nulLine) *nulLine = static_cast<int64_t>(n) + 1;
    return false;
  }
  lines = std::move(read);
  return true;
}

}  // namespace io
