#pragma once
// Whole-file text loading, for files read as a list of lines rather than byte
// by byte (the rotation model).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/TextEncoding.h"

namespace io {

// Reads the file, decodes it to UTF-8 as DecodeText does (byte-order mark,
// else UTF-8 when valid, else Windows-1252) and splits it into lines ending
// at CR LF, CR or LF. A final line end adds no empty line: "a\r\nb\r\n" and
// "a\r\nb" both give two lines, an empty file none; empty lines inside are
// kept. A NUL character is no text: NULs alone after the last line end pad
// the file and are dropped, and one anywhere else refuses the file, with
// *nulLine (when given) the number of its line, counted from 1. False when
// the file cannot be read (*nulLine 0) or holds a NUL; `lines` is then
// unchanged.
bool LoadTextLines(const std::string& path, std::vector<std::string>& lines,
                   TextEncoding* found = nullptr, int64_t* nulLine = nullptr);

// The splitting alone, on decoded text.
std::vector<std::string> SplitTextLines(const std::string& text);

}  // namespace io
