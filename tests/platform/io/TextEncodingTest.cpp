#include "platform/io/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using io::TextEncoding;

TEST(TextEncoding, Windows1252BothWays) {
  // "°", "é", the euro sign and the curly quotes of the 0x80-0x9F block.
  std::string bytes = "\xB0\xE9\x80\x93\x94";
  std::string utf8 = "\xC2\xB0\xC3\xA9\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D";
  EXPECT_EQ(io::Utf8FromWindows1252(bytes), utf8);
  EXPECT_EQ(io::Windows1252FromUtf8(utf8), bytes);
  // A character the code page cannot hold becomes '?'.
  EXPECT_EQ(io::Windows1252FromUtf8("a\xE4\xB8\xADz"), "a?z");
  // Every byte survives a round trip, the undefined ones included.
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(io::Windows1252FromUtf8(io::Utf8FromWindows1252(all)), all);
}

TEST(TextEncoding, Utf16SurrogatesAndBadInput) {
  std::string utf8 = "A\xC3\xA9\xF0\x9F\x8C\x8D";  // A, é, U+1F30D
  std::u16string units = io::Utf16FromUtf8(utf8);
  EXPECT_EQ(units, (std::u16string{u'A', 0x00E9, 0xD83C, 0xDF0D}));
  EXPECT_EQ(io::Utf8FromUtf16(units), utf8);
  EXPECT_EQ(io::Utf8FromUtf16(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
  EXPECT_EQ(io::Utf16FromUtf8("\xFFx"), (std::u16string{0xFFFD, u'x'}));
  EXPECT_FALSE(io::IsValidUtf8("\xC0\x80"));  // overlong NUL
  EXPECT_TRUE(io::IsValidUtf8("plain"));
}

TEST(TextEncoding, DecodeBySignature) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
    std::string text;
  } cases[] = {
      {"\xEF\xBB\xBFgr\xC3\xA9", TextEncoding::Utf8, "gr\xC3\xA9"},
      {std::string("\xFF\xFEh\0\xE9\0", 6), TextEncoding::Utf16LE, "h\xC3\xA9"},
      {std::string("\xFE\xFF\0h\0\xE9", 6), TextEncoding::Utf16BE, "h\xC3\xA9"},
      {"gr\xC3\xA9", TextEncoding::Utf8, "gr\xC3\xA9"},         // UTF-8 without a mark
      {"gr\xE9 30\xB0", TextEncoding::Windows1252, "gr\xC3\xA9 30\xC2\xB0"},  // 8-bit text
      {std::string("\xFF\xFEh\0x", 5), TextEncoding::Utf16LE, "h\xEF\xBF\xBD"},  // odd last byte
      {"", TextEncoding::Utf8, ""},
  };
  for (const Case& c : cases) {
    TextEncoding found = TextEncoding::Windows1252;
    EXPECT_EQ(io::DecodeText(c.bytes, &found), c.text) << c.text;
    EXPECT_EQ(found, c.encoding) << c.text;
  }
}

TEST(TextEncoding, EncodeWithByteOrderMark) {
  EXPECT_EQ(io::EncodeText("0101 !\r\n", TextEncoding::Utf16LE, true),
            std::string("\xFF\xFE" "0\0" "1\0" "0\0" "1\0" " \0" "!\0" "\r\0" "\n\0", 18));
  EXPECT_EQ(io::EncodeText("\xC3\xA9", TextEncoding::Utf16BE, true), std::string("\xFE\xFF\0\xE9", 4));
  EXPECT_EQ(io::EncodeText("a", TextEncoding::Utf8, false), "a");
  EXPECT_EQ(io::EncodeText("a", TextEncoding::Utf8, true), "\xEF\xBB\xBF" "a");
  EXPECT_EQ(io::EncodeText("\xC2\xB0", TextEncoding::Windows1252, true), "\xB0");
}

}  // namespace

namespace {

// A user's text as a message shows it: the bytes of a binary file used to
// reach the message box raw, and a number typed as 1e300 as 300 digits.
TEST(ShownText, EscapesWhatDoesNotPrintAndCutsWhatIsLong) {
  const std::string forty(io::kShownTextLength, '7');
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"nan", "nan"},
      {"", ""},
      {"12\xC2\xB0" "5", "12\xC2\xB0" "5"},          // UTF-8 stays as it is
      {"12\xB0" "5", "12\\xB05"},                     // a byte that is no UTF-8
      {"a\tb\r\n", "a\\tb\\r\\n"},
      {std::string("\x01\x7F\0z", 4), "\\x01\\x7F\\x00z"},
      {"\xC2\x85", "\\xC2\\x85"},                     // a control character of UTF-8
      {forty, forty},                                   // the longest shown whole
      {forty + "1", forty + "..."},
      {std::string(300, '9'), std::string(io::kShownTextLength, '9') + "..."},
      // An escape is not split at the cut.
      {std::string(38, 'a') + "\x01", std::string(38, 'a') + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(io::ShownText(c.text), c.shown) << c.text;
}

}  // namespace
