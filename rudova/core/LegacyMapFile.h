#pragma once
// The map files of the earlier NOLT program: a map file (".mpf") of point
// lists and its optional attribute file (".rvx") beside it. Both are
// little-endian, begin with the six characters "NOLT30" and hold a signed
// 32-bit count:
//
//   map file:       "NOLT30", i32 N, then N records of
//                   i32 n, n x (f64 latitude, f64 longitude), degrees
//   attribute file: "NOLT30", i32 N (the map file's N), then N records of
//                   104 bytes: i32 plate id, i32 secondary plate id,
//                   f64 disappearance age, f64 appearance age (Ma),
//                   char[40] name, char[40] reference (Windows-1252, up to
//                   the first NUL or all 40 characters)
//
// A value cut off by the end of the file counts as not read.
#include <cstdint>
#include <string>
#include <vector>

#include "kinematics/GeoPoint.h"

// The point lists of a map file, in order, each point wrapped and accepted
// as AcceptImportedPoint has it. All or nothing: false, and `elements`
// empty, when the file cannot be opened, has another signature, is cut short
// anywhere, holds a record without points or a point out of range; *error
// (optional) then says why: the path and the system's reason when it cannot
// be opened (OpenFault, FileFaults.h), else the file's name with the record
// and point at fault ("pacific.mpf, record 2, point 1, latitude: 90 is out
// of range ..."). A count N of 0 or less is a map without elements: true.
bool ReadLegacyMap(const std::string& path, std::vector<std::vector<GeoPoint>>& elements,
                   std::string* error = nullptr);

struct LegacyAttributes {
  int32_t plateId = 0;
  int32_t secondaryPlateId = 0;
  double disappearanceTime = 0;  // Ma
  double appearanceTime = 0;     // Ma
  std::string name;              // UTF-8
  std::string reference;         // UTF-8
};

// The attribute file of a map file: its path with the file name's extension
// replaced by ".rvx" ("pacific.mpf" -> "pacific.rvx").
std::string LegacyAttributePath(const std::string& mapPath);

// The records of the map file's attribute file, in order, into `records`.
// None when the file is missing or unreadable, has another signature or a
// count other than `elementCount`: the import then goes on without
// attributes. A file cut short gives the whole records before the cut. False,
// with `records` empty and *error (optional) naming the record and the
// field, when an age is no finite number: the file is damaged, and the import
// is refused rather than made with ages no element can have.
bool ReadLegacyAttributes(const std::string& mapPath, int32_t elementCount, std::vector<LegacyAttributes>& records,
                          std::string* error = nullptr);
