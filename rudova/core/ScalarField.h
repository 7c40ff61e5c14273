#pragma once
// Scalar-field grids: a raw ".flt" file of little-endian f32 cells, nrows rows
// of ncols cells from north to south, each row west to east, with an
// ESRI-style ".hdr" header beside it. The grid's north-west corner is at
// latitude yllcorner + nrows * cellsize, longitude xllcorner (degrees); it
// spans ncols * cellsize degrees of longitude and nrows * cellsize of latitude.
#include <cstdint>
#include <string>
#include <vector>

#include "rudova/core/ColorTable.h"

namespace io {
class File;
}

struct GridHeader {
  double xllcorner = 0;  // longitude of the west edge, degrees
  double yllcorner = 0;  // latitude of the south edge, degrees
  int32_t ncols = 0;
  int32_t nrows = 0;
  double cellsize = 0;  // degrees, both directions
  double nodata = 0;    // NODATA_value
};

// Reads the header beside the data file `dataPath` (its name with the
// extension ".hdr") and takes its keys, each of which must be present, in
// this order: xllcorner (a longitude, -360 to 360), yllcorner (a latitude, -90
// to 90), ncols, nrows (integers), cellsize and, when `withNoData`,
// NODATA_value; each value one finite decimal number
// (kinematics/NumberFields.h). False when the header cannot be read, a key is
// missing or a value is no such number; *error (optional) then says which
// ("g.hdr is missing", "g.hdr has no cellsize key"), for a value with the
// line and the key ("g.hdr, line 3, ncols: 'abc' is not a valid integer
// value"). The grid reader and the image overlays share it.
bool ReadHeaderKeys(const std::string& dataPath, bool withNoData, GridHeader* header, std::string* error = nullptr);

// Reads the header of the grid file `gridPath` as ReadHeaderKeys does, with
// NODATA_value. False as there, and when ncols, nrows or cellsize is not
// positive, the grid would need more than 2^31 - 1 bytes, or it spans more
// than the globe (kWidestField by kHighestField degrees, *error saying so).
bool ReadGridHeader(const std::string& gridPath, GridHeader* header, std::string* error = nullptr);

// Reads the ncols x nrows cells from the start of the open grid file in one
// read and colours them into `pixels`: ncols x nrows 32-bit ARGB values, row
// by row from the top, each row west to east. A cell equal to NODATA
// (compared as f64) and a cell no entry colours stay transparent (0). False
// when the file is short (checked before anything is allocated) or memory
// runs out; `pixels` is then untouched.
bool RenderGridArgb(io::File& grid, const GridHeader& header, const ColorTable& table,
                    std::vector<uint32_t>* pixels);
