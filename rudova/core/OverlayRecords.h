#pragma once
// The parameter records of overlays: map layers of the running program
// (georeferenced pictures, Euler-pole grids, velocity fields) that are never
// saved with a project. One OverlayData per overlay, owned by the overlay
// manager, in the order of its list lines; what an overlay draws lives in
// OverlayElements under the overlay's number.
//
// Angles in degrees (north, east positive), ages in Ma, colours 32-bit ARGB.
#include <cstdint>
#include <string>

enum OverlayKind : int32_t { kImageOverlay = 0, kEulerGridOverlay = 1, kVelocityFieldOverlay = 2 };

// The parameters of one Euler-pole grid: small circles about the pole (and,
// with `meridians`, the great circles through it) clipped to the region.
struct OvEulerGrid {
  double west = -180;
  double east = 180;
  double north = 90;
  double south = -90;
  double poleLat = 0;
  double poleLon = 0;
  uint8_t meridians = 0;     // 1: also the pole meridians
  int32_t spacingIndex = 0;  // index into the spacing list (EulerGrid.h)
  int32_t penWidth = 1;
  int32_t penType = 0;  // 0 solid, 1 dashed, 2 dotted, 3 dash-dot
  uint32_t penColor = 0xFF000000;
};

// The parameters of one velocity field: plate `plateId` relative to
// `refPlateId` (0: the rotation model's root) at `age`; every arrow of the
// field is drawn at `magnification` (1 to 2, a tenth a step, as the form's
// spin box offers it).
struct OvVelFld {
  double age = 0;
  int32_t plateId = 0;
  int32_t refPlateId = 0;
  double magnification = 1;
};

// One overlay's record. `data` points to the kind's parameters and is owned:
// an OvEulerGrid for kind 1, an OvVelFld for kind 2, null for an image.
struct OverlayData {
  int32_t kind = kImageOverlay;
  void* data = nullptr;

  OverlayData() = default;
  ~OverlayData();  // frees `data` by kind
  OverlayData(const OverlayData&) = delete;
  OverlayData& operator=(const OverlayData&) = delete;

  // The parameters when the record is of that kind, else null.
  OvEulerGrid* EulerGrid() const;
  OvVelFld* VelocityField() const;
};

// A new record of the kind holding a copy of the parameters; null when memory
// runs out (nothing is left behind).
OverlayData* NewEulerGridOverlay(const OvEulerGrid& grid);
OverlayData* NewVelocityFieldOverlay(const OvVelFld& field);
OverlayData* NewImageOverlay();

// The texts of the overlay manager's list lines (UTF-8, with the degree sign).
// North, west, south and east edge of the picture, then its path.
std::string ImageLineText(double north, double west, double south, double east, const std::string& path);
std::string EulerGridLineText(const OvEulerGrid& grid);
std::string VelocityFieldLineText(const OvVelFld& field);
