#pragma once
// ColorTable: the colour scale of scalar-field pictures. Entry i colours every
// value v >= values[i] that no earlier entry took, with the opaque colour
// (red[i], green[i], blue[i]); so thresholds listed from the highest to the
// lowest give each value the colour of the highest threshold not above it.
//
// A plain record: the holder owns the four arrays and frees them together with
// FreeColorTable, which leaves the empty state (count 0, four null pointers).
// Tables are copied deeply, never sharing arrays.
//
// Colour file ("*.col"), 8-bit text, one entry a line up to the first empty
// line or the end of the file: red, green and blue (decimal integers from 0
// to 255) and a threshold, separated by runs of blanks and TABs; fields after
// the threshold are ignored. A line of fewer than four fields, or one whose
// field is not one finite decimal number (kinematics/NumberFields.h: text, a
// letter in a number, "nan", "inf") or a component outside 0 to 255, makes
// the whole file corrupt.
#include <cstdint>
#include <string>

struct UnreadLines;

struct ColorTable {
  int32_t count = 0;
  float* values = nullptr;
  uint8_t* red = nullptr;
  uint8_t* green = nullptr;
  uint8_t* blue = nullptr;
};

enum class ColorFileResult { Ok, CannotOpen, NoMemory, Corrupt };

// Reads a colour file into `table`, replacing what it held once the file has
// opened. On any failure after that the table is left empty; a file that
// cannot be opened leaves it alone. An empty file, or one whose first line is
// empty, is a table of 0 entries. A corrupt line is named in *error
// (optional): "line 2, threshold: no number". The lines of text after the
// empty line that ended the entries go into *unread (optional), for the
// caller to tell.
ColorFileResult LoadColorFile(const std::string& path, ColorTable* table, std::string* error = nullptr,
                              UnreadLines* unread = nullptr);

void FreeColorTable(ColorTable* table);

// Replaces *to (freed first) by a deep copy of `from`; false when memory ran
// out, leaving *to empty.
bool CopyColorTable(const ColorTable& from, ColorTable* to);

// ARGB of a cell value: the first entry whose threshold is not above it, as an
// opaque colour; 0 (transparent) below every threshold and for NaN.
uint32_t LookupColor(const ColorTable& table, float value);
