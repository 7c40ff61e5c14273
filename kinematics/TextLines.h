#pragma once
// The line reader that both programs' text readers share. Text is 8-bit and
// taken byte by byte from the file (io::File buffers, so this costs no system
// call per byte).
#include <cstdint>

namespace io {
class File;
}

// Reads one line into `buf` (`limit` bytes, at least 2) and NUL-terminates it.
//
// - A line ends at CR, and the single byte after the CR is consumed whatever
//   it is (the LF of CR LF); it also ends at a lone LF.
// - The end of the file reads as an empty line, which callers take as the end
//   of their data; a last line without a line end is returned whole.
// - A line longer than limit - 1 bytes comes back in pieces of limit - 1
//   bytes, the rest continuing as the next read, so no byte is lost and
//   buf[limit - 1] always holds the terminator. A line end that directly
//   follows a full piece is consumed with it (no extra empty line).
//
// False only when a read fails.
bool ReadTextLine(io::File& file, char* buf, uint32_t limit);

// The next line as ReadTextLine(file, buf, limit) would give it, read where
// it lies in the file's read-ahead buffer instead of being copied: true, with
// `line` pointing at its `length` bytes (no terminator) and the line and its
// end taken, when the whole line, its end (and the byte after a CR) are
// already read ahead, it is shorter than limit - 1 bytes and holds no NUL.
// False, with nothing taken, otherwise: the caller then reads the line with
// ReadTextLine. `line` stays valid until the next read from the file.
bool TakeTextLineInPlace(io::File& file, const char*& line, uint32_t& length, uint32_t limit);
