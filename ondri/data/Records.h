#pragma once
// Ondri's data records, byte-packed as they are laid out in memory and in the
// lists (no alignment gaps). Positions in degrees, longitude first, except
// the LonLatPoints in map units named below. Distances in km, depths in m
// (positive down), fields in nT.
#include <cstddef>
#include <cstdint>

#include "containers/List.h"

#pragma pack(push, 1)

// A position: longitude and latitude in degrees, or x and y in map units (the
// project window's map frame, LayerData). Map units are held by the point
// lists FlowLineList, TrackPointList and ProjPointList while a project window
// is open (degrees in files and while an import reads), and by the window's
// Spr1, Spr2, MeasureStart and MeasureEnd; a function that takes or gives
// map units says so, and any other LonLatPoint is in degrees.
// LayerData::GeoToScreen and ScreenToGeo convert in place.
//
// The ship-track and projected data and their points come by the million from
// imports: single records and their list nodes are drawn from ChunkPool.
struct LonLatPoint {
  double x;  // longitude, degrees east; or map units east
  double y;  // latitude, degrees north; or map units north

  CHUNK_POOLED(LonLatPoint)
};

// Depth and total field use this value for "missing".
constexpr double kMissingValue = 999999.0;

struct ShipTrackDatum {
  double distance;    // km, cumulative along the track or the profile
  double longitude;   // degrees
  double latitude;    // degrees
  double depth;       // m, positive down; kMissingValue = missing
  double totalField;  // nT; missing as kMissingValue (MGD77) or 0 (XYZ files)
  double anomaly;     // nT
  int32_t kp;         // Kp index in tenths (0..90); 90 until a Kp file was imported
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t hour;
  uint8_t gap;  // 1 = a data gap follows this datum

  CHUNK_POOLED(ShipTrackDatum)
};

// The most characters (bytes) of a chron name, in the time scale, the
// spreading model, the project file and every field that names a chron: the
// names fit the records' char[12] with their terminator.
inline constexpr size_t kChronNameMax = 11;

struct TimeScaleChron {
  char name[12];  // NUL-terminated, at most kChronNameMax characters; last letter n/N normal, r/R reversed
  double youngAge;  // Ma
  double oldAge;    // Ma
  uint8_t polarity;  // 0 normal, 1 reversed
};

struct ChronParams {
  char name[12];
  double velocity;       // full spreading rate, mm/yr (= km/Myr)
  double asymmetry;      // %
  double magnetization;  // A/m
  double obliquity;      // degrees
  uint8_t followsDefaults;  // 1 = takes the global defaults, 0 = edited
  int32_t ridgeJump;        // signed block count; 0 = none
};

struct ReferenceFieldPoint {
  double longitude;
  double latitude;
  double declination;  // D, degrees
  double inclination;  // I, degrees
};

struct KpRecord {
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t hour;
  int32_t kp;
};

struct IgrfFieldPoint {
  double longitude;
  double latitude;
  double totalField;  // F, nT
};

struct DistanceAnomalyPair {
  double distance;  // km
  double anomaly;   // nT
};

// One value of the magnetic profile's spike filter, for the projected datum
// at the same position.
struct FilteredValue {
  int32_t index;  // sample index
  double value;   // filtered anomaly, nT
};

#pragma pack(pop)

template <>
struct PooledNodes<LonLatPoint> {
  static constexpr bool value = true;
};
template <>
struct PooledNodes<ShipTrackDatum> {
  static constexpr bool value = true;
};

static_assert(sizeof(LonLatPoint) == 16);
static_assert(sizeof(ShipTrackDatum) == 69);
static_assert(sizeof(TimeScaleChron) == 29);
static_assert(sizeof(ChronParams) == 49);
static_assert(sizeof(TimeScaleChron::name) == kChronNameMax + 1 && sizeof(ChronParams::name) == kChronNameMax + 1);
static_assert(sizeof(ReferenceFieldPoint) == 32);
static_assert(sizeof(KpRecord) == 20);
static_assert(sizeof(IgrfFieldPoint) == 24);
static_assert(sizeof(DistanceAnomalyPair) == 16);
static_assert(sizeof(FilteredValue) == 12);
