#pragma once
// Rudova's project files, beside one another in the project folder and named
// after the key file that the user picks:
//
// - the key file ("Atlas.txt"): UTF-8 without byte-order mark, CR LF line
//   ends, eight lines "Key = value" (Version, Time_Step, AutoFill, Max_Gap,
//   Width, Height, Color_Table, Folder), read back as any Rudova key file;
// - the element archive ("Atlas.rdvbin"): little-endian, no padding, every
//   count an i32, every text an i32 count of UTF-16 code units and the units;
//   "RUDOVA", N, then N element records of the present-day elements:
//     i32 kind, symbolSize, penWidth, symbolShape, plateId, secondaryPlateId,
//     penType; f32 width, height; f64 anchorLat, anchorLon, appearanceTime,
//     disappearanceTime; text name; text reference; u32 penColor, fillColor;
//     for lineaments and blocks only: i32 M and M points (f64 lat, f64 lon).
//   A record is 84 bytes plus its texts, and 4 + 16 M more with points;
// - one PNG picture per element that carries a picture of its own (an icon
//   spot, a scalar field), numbered in archive order from 0: Img0000.png,
//   Img0001.png, ... Img9999.png, Img10000.png.
//
// Whatever the writer or the reader does, the numbering of the pictures
// follows HasOwnPicture on both sides, so the n-th picture element always
// owns picture n - 1.
#include <cstdint>
#include <string>
#include <string_view>

#include "containers/List.h"
#include "rudova/Element.h"

namespace io {
class BinaryReader;
class BinaryWriter;
class File;
}  // namespace io

// The settings that the key file carries.
struct ProjectKeys {
  int32_t version = 1;
  double timeStep = 1.0;
  uint8_t autoFill = 1;
  double maxGap = 1.0;  // degrees; 0 when automatic arcs are off
  int32_t width = 0;    // of the main window when saved; never read back
  int32_t height = 0;
  std::string colorTable;
  std::string folder;  // of the key file, without a closing separator
};

// The key file's eight lines, CR LF after each, numbers in the general format.
std::string FormatProjectKeys(const ProjectKeys& keys);

// The archive beside a key file: its extension replaced by ".rdvbin"
// ("maps.v2/Atlas.old" -> "maps.v2/Atlas.rdvbin").
std::string ProjectArchivePath(std::string_view keyFilePath);

// "Img%4d.png" with the blanks of the number written as zeros.
std::string ProjectImageName(int32_t number);

// True for the elements whose picture is stored as a file: scalar fields,
// and spots whose shape is none of the four built-in symbols (the icon).
bool HasOwnPicture(const Element& element);

// Writes one element record; false when a write failed.
bool WriteElementRecord(io::BinaryWriter& out, const Element& element);

// Reads one element record into `element` (texts, colours, points appended).
// Every count is checked against what is left of `file` before anything is
// allocated for it; false on a short, damaged or unknown-kind record, and
// when memory runs out (the points read so far stay with the element).
bool ReadElementRecord(io::BinaryReader& in, io::File& file, Element& element);

// Writes the archive: signature, count and one record per element, in list
// order. The file is written under a temporary name and renamed into place,
// so a failed write leaves any earlier archive whole. False on any failure.
bool WriteElementArchive(const std::string& path, const XList<Element>& elements);

// Reads a whole archive into new elements appended to `out` (without
// pictures). False when the file is missing, has another signature, is
// truncated or damaged, or memory runs out; `out` then holds none of the
// archive's elements.
bool ReadElementArchive(const std::string& path, XList<Element>* out);
