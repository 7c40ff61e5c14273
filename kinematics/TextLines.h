#pragma once
// The one reader of text lines for every text file that either program reads
// line by line (point lists, key and header files, colour tables, time
// scales, ship tracks, geomagnetic files, the project's companions). Text is
// 8-bit and taken from the file's read-ahead (io::File buffers, so this costs
// no system call per byte).
//
// - A line ends at CR LF, at a lone CR and at a lone LF: after a CR the next
//   byte is taken only when it is an LF, so the lines of a file with CR alone
//   keep their first characters.
// - A UTF-8 byte order mark at the start of the file is skipped: an editor
//   that writes one leaves the first line's first field as it was typed.
// - The end of the file reads as an empty line, which readers take as the end
//   of their data; a last line without a line end is read whole.
// - A NUL byte is no character of any of the formats (and the readers parse
//   lines as C strings): a line holding one refuses the file, but for NUL
//   bytes alone after the last line end, which pad the file and end it.
// - A line is read whole, however long, up to kLongestTextLine bytes; a longer
//   one is refused with its line number, never split into lines of its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace io {
class File;
}

// The longest line a reader takes, in bytes (its line end not counted). Far
// beyond any line of the formats read here; what is longer is no text (a
// binary file without line ends, say) and is not held in memory whole.
inline constexpr size_t kLongestTextLine = size_t{1} << 20;

// Lines of text that followed the empty line at which a file's data ended,
// and that were therefore not read.
struct UnreadLines {
  int64_t emptyLine = 0;  // the empty line that ended the data
  int64_t count = 0;      // lines after it holding more than blanks and TABs; 0: none
};

class TextLineReader {
 public:
  // Reads `file` from where it stands; `linesBefore` lines of it were read
  // before (they count in the line numbers, and NUL bytes alone after them
  // are padding). A byte order mark is looked for only at the start of the
  // file.
  explicit TextLineReader(io::File& file, int64_t linesBefore = 0);
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  // The next line into Line() and Text(): true, with an empty line at an
  // empty line and at the end of the file. False when a read fails, and when
  // the line is longer than kLongestTextLine or holds a NUL byte: then *fault
  // (when given) names it, "line 7 is longer than 1048576 characters", "line
  // 1 holds a NUL byte: the file is not text" (the line is passed over).
  bool Next(std::string* fault = nullptr);

  // The next line as Next would give it, where it lies in the file's
  // read-ahead instead of being copied: true, with the line and its end taken,
  // when the whole line and its end are already read ahead (after a CR, the
  // byte that tells whether an LF follows too) and it holds no NUL. False,
  // with nothing taken, otherwise: the caller then reads the line with Next. `line` stays valid until the next read from the file.
  bool TakeInPlace(std::string_view& line);

  // The line read last by Next (not by TakeInPlace), without its line end.
  std::string_view Line() const { return line_; }
  const char* Text() const { return line_.c_str(); }
  // The 1-based number in the file of the line read last; `linesBefore` before the first.
  int64_t Number() const { return number_; }

  // Once the data have ended at the line read last, an empty line: reads the
  // rest of the file and fills `unread` with that line and the lines of text
  // after it. False when a read fails.
  bool CountUnread(UnreadLines& unread);
  // The same into *unread, for a reader whose caller may not ask: with a
  // null `unread` nothing more is read, and the answer is true.
  bool CountUnread(UnreadLines* unread) { return !unread || CountUnread(*unread); }

 private:
  // The byte order mark, before the first line.
  void Begin();
  // Reads a line, keeping up to kLongestTextLine bytes of it in line_;
  // `whole`: it was kept whole; `atEnd`: the file ended before any byte of it.
  bool ReadLine(bool& whole, bool& atEnd);

  io::File& file_;
  std::string line_;
  int64_t number_;
  bool begun_ = false;
  bool endedByFile_ = false;   // the line read last ended at the end of the file
  bool afterLineEnd_ = false;  // a line read by Next ended at a line end
};

// The text that tells that line `line` holds a NUL byte.
std::string NulByteText(int64_t line);

// The text that tells that line `line` is longer than kLongestTextLine.
std::string LineTooLongText(int64_t line);

// Reads lines from where `lines` stands up to the end of the data, the first
// empty line or the end of the file, handing each to take(text, number): its
// NUL-terminated text and its line number. True at the end of the data; false
// when a read fails, a line is too long (*fault, when given, then names it)
// or `take` answers false.
template <class Take>
bool ReadDataLines(TextLineReader& lines, std::string* fault, Take take) {
  for (;;) {
    if (!lines.Next(fault)) return false;
    if (lines.Line().empty()) return true;
    if (!take(lines.Text(), lines.Number())) return false;
  }
}
