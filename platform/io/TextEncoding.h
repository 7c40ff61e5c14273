#pragma once
// Text encodings at the edge of the programs. Inside, text is UTF-8
// (std::string); files hold UTF-8, UTF-16 (little- or big-endian, usually
// with a byte-order mark) or 8-bit Windows-1252 text.
//
// Malformed input never fails: an invalid UTF-8 byte or an unpaired UTF-16
// surrogate decodes as U+FFFD, and a character that Windows-1252 cannot hold
// encodes as '?'.
#include <string>
#include <string_view>

namespace io {

enum class TextEncoding { Windows1252, Utf8, Utf16LE, Utf16BE };

// Windows-1252 <-> UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// number, so every byte survives a round trip.
std::string Utf8FromWindows1252(std::string_view bytes);
std::string Windows1252FromUtf8(std::string_view utf8);

// UTF-16 code units <-> UTF-8.
std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view units);

bool IsValidUtf8(std::string_view bytes);

// A text as a message shows it when it comes from a user's file or was typed
// (a field that is no number, a grid cell): its printable characters as they
// are; TAB, CR and LF as \t, \r and \n; every byte of anything else (a
// control character, a byte that is no UTF-8) as \xNN. Cut once
// kShownTextLength characters are shown, "..." marking the cut, so that the
// bytes of a binary file or a number of 300 digits leave the message
// readable. Every message that quotes such a text shows it through this.
inline constexpr size_t kShownTextLength = 40;
std::string ShownText(std::string_view text);

// Decodes a whole text file to UTF-8. A byte-order mark selects UTF-8
// (EF BB BF), UTF-16 LE (FF FE) or UTF-16 BE (FE FF) and is dropped. Without
// one, text that is valid UTF-8 is taken as UTF-8 (ASCII included), anything
// else as Windows-1252. An odd trailing byte of UTF-16 text decodes as U+FFFD.
// `found` (optional) receives the encoding that was used.
std::string DecodeText(std::string_view bytes, TextEncoding* found = nullptr);

// Encodes UTF-8 text as file bytes, with the encoding's byte-order mark in
// front when `withBom` is set (Windows-1252 has none).
std::string EncodeText(std::string_view utf8, TextEncoding encoding, bool withBom);

}  // namespace io
