/*
 * Converts text between UTF-8 and Windows-1252 or UTF-16, and escapes text for messages. NextUtf8
 * takes code points out of UTF-8 and AppendUtf8 writes them as UTF-8; the other conversions are
 * built on these two. DecodeText chooses the encoding from a byte order mark or, without one, by
 * testing the bytes as UTF-8, and EncodeText goes the other way. Malformed sequences do not stop a
 * conversion.
 */
#include "platform/io/TextEncoding.h"

#include <cstdint>

namespace io {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals
// Latin-1. Undefined bytes keep their own number.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one to four bytes by the size of `cp`, e.g. U+20AC as E2 82 AC. It checks nothing:
// callers must pass no surrogate and nothing above U+10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Next code point of UTF-8 text at i (advanced past it); malformed sequences
// (overlong, surrogates, beyond U+10FFFF, truncated) give U+FFFD and advance
// by one byte.
char32_t NextUtf8(std::string_view s, size_t& i, bool* valid = nullptr) {
  // char may be signed, so bytes are compared as unsigned. The caller must ensure that i is inside
  // the text.
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // Stays 0 for a byte that can start no sequence, such as a stray continuation byte, and `ok` is
  // then false.
  size_t len = 0;
  char32_t cp = 0;
  // The smallest code point that needs this length. It exposes overlong forms: C0 80 decodes to 0,
  // below 0x80.
  char32_t min = 0;
  if ((c & 0xE0) == 0xC0) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, cp = c & 0x07, min = 0x10000;
  }
  // The length is tested before the loop, so a sequence cut off by the end of the text is never
  // read past it.
  bool ok = len > 0 && i + len <= s.size();
  for (size_t k = 1; ok && k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80)
      ok = false;
    else
      cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
  if (!ok) {
    // The flag is only cleared, never set, so a caller must start it at true.
    if (valid) *valid = false;
    // Going on by one byte keeps what follows a broken lead: E2 41 gives U+FFFD and then "A".
    ++i;
    return kReplacement;
  }
  i += len;
  return cp;
}

std::string DecodeUtf16Bytes(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto lo = static_cast<uint8_t>(bytes[bigEndian ? i + 1 : i]);
    auto hi = static_cast<uint8_t>(bytes[bigEndian ? i : i + 1]);
    units += static_cast<char16_t>(lo | (hi << 8));
  }
  std::string out = Utf8FromUtf16(units);
  // An odd last byte is half a unit; it shows as one U+FFFD instead of vanishing.
  if (bytes.size() % 2) AppendUtf8(out, kReplacement);
  return out;
}

}  // namespace

std::string Utf8FromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto c = static_cast<uint8_t>(ch);
    if (c >= 0x80 && c < 0xA0)
      AppendUtf8(out, kHigh1252[c - 0x80]);
    else
      AppendUtf8(out, c);
  }
  return out;
}

std::string Windows1252FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextUtf8(utf8, i);
    // U+0080 to U+009F go to the table instead: U+0081 finds its own byte there, but U+0080
    // becomes '?', since byte 0x80 is the euro sign.
    if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) {
      out += static_cast<char>(cp);
      continue;
    }
    char byte = '?';
    for (int k = 0; k < 32; ++k) {
      if (kHigh1252[k] == cp) {
        byte = static_cast<char>(0x80 + k);
        break;
      }
    }
    out += byte;
  }
  return out;
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextUtf8(utf8, i);
    if (cp >= 0x10000) {
      // The 20 bits left are split in two tens: U+1F600 leaves 0xF600 and gives D83D DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // The low half of a pair is skipped above, so a surrogate that gets here has no partner.
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  bool valid = true;
  for (size_t i = 0; i < bytes.size() && valid;) NextUtf8(bytes, i, &valid);
  return valid;
}

std::string ShownText(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  size_t width = 0;  // characters shown so far
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    bool valid = true;
    const char32_t cp = NextUtf8(text, i, &valid);
    // `valid` tells a real U+FFFD in the text, which is shown, from a malformed byte, which is
    // escaped.
    const bool printable = valid && cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0);
    std::string piece;
    size_t pieceWidth = 1;
    if (printable) {
      piece = text.substr(start, i - start);
    } else if (cp == '\t' || cp == '\r' || cp == '\n') {
      piece = cp == '\t' ? "\\t" : cp == '\r' ? "\\r" : "\\n";
      pieceWidth = 2;
    } else {
      // Each byte of the sequence is escaped: U+0085 shows as \xC2\x85, eight characters wide.
      for (size_t k = start; k < i; ++k) {
        const auto byte = static_cast<uint8_t>(text[k]);
        piece += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
      }
      pieceWidth = piece.size();
    }
    // Tested before the piece is added, so an escape is never cut in half. The width counts code
    // points, not bytes, and the dots come on top of the limit.
    if (width + pieceWidth > kShownTextLength) return shown + "...";
    shown += piece;
    width += pieceWidth;
  }
  return shown;
}

std::string DecodeText(std::string_view bytes, TextEncoding* found) {
  // Text shorter than the mark gives a shorter substring, which simply compares unequal.
  auto starts = [&](std::string_view bom) { return bytes.substr(0, bom.size()) == bom; };
  TextEncoding enc;
  std::string out;
  // The marks must be tried before the plain UTF-8 test: this one is valid UTF-8 itself and would
  // otherwise stay in the text.
  if (starts("\xEF\xBB\xBF")) {
    enc = TextEncoding::Utf8;
    std::string_view rest = bytes.substr(3);
    // Repair rather than pass on malformed bytes: the rest of the program
    // relies on valid UTF-8.
    if (IsValidUtf8(rest)) {
      out = std::string(rest);
    } else {
      for (size_t i = 0; i < rest.size();) AppendUtf8(out, NextUtf8(rest, i));
    }
  } else if (starts("\xFF\xFE")) {
    enc = TextEncoding::Utf16LE;
    out = DecodeUtf16Bytes(bytes.substr(2), false);
  } else if (starts("\xFE\xFF")) {
    enc = TextEncoding::Utf16BE;
    out = DecodeUtf16Bytes(bytes.substr(2), true);
  } else if (IsValidUtf8(bytes)) {
    // Pure ASCII and empty input end here too. Windows-1252 is left for bytes that fail the test,
    // such as a lone E9 at the end of a word.
    enc = TextEncoding::Utf8;
    out = std::string(bytes);
  } else {
    enc = TextEncoding::Windows1252;
    out = Utf8FromWindows1252(bytes);
  }
  if (found) *found = enc;
  return out;
}

std::string EncodeText(std::string_view utf8, TextEncoding encoding, bool withBom) {
  std::string out;
  switch (encoding) {
    case TextEncoding::Windows1252:
      // `withBom` has no effect here, and characters outside the code page become '?'.
      return Windows1252FromUtf8(utf8);
    case TextEncoding::Utf8:
      if (withBom) out.append("\xEF\xBB\xBF", 3);
      if (IsValidUtf8(utf8)) {
        out += utf8;
      } else {
        // Malformed input is repaired with U+FFFD, so the bytes written are valid UTF-8 either
        // way.
        for (size_t i = 0; i < utf8.size();) AppendUtf8(out, NextUtf8(utf8, i));
      }
      return out;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
      bool be = encoding == TextEncoding::Utf16BE;
      if (withBom) out.append(be ? "\xFE\xFF" : "\xFF\xFE", 2);
      for (char16_t u : Utf16FromUtf8(utf8)) {
        char lo = static_cast<char>(u & 0xFF);
        char hi = static_cast<char>(u >> 8);
        out += be ? hi : lo;
        out += be ? lo : hi;
      }
      return out;
    }
  }
  return out;
}

}  // namespace io
