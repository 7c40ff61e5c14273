/*
 * Builds and frees overlay records and words their list lines. The kind tells the type behind the
 * untyped `data` pointer, so NewOverlay sets both together, and the accessors and the destructor
 * rely on that pairing.
 */
#include "rudova/core/OverlayRecords.h"

#include <new>

#include "platform/io/Numbers.h"

OverlayData::~OverlayData() {
  // Deleting needs the real type, which the accessors supply. Each gives null for a record of
  // another kind, and deleting null does nothing, so at most one of the two frees anything.
  delete EulerGrid();
  delete VelocityField();
}

OvEulerGrid* OverlayData::EulerGrid() const {
  return kind == kEulerGridOverlay ? static_cast<OvEulerGrid*>(data) : nullptr;
}

OvVelFld* OverlayData::VelocityField() const {
  return kind == kVelocityFieldOverlay ? static_cast<OvVelFld*>(data) : nullptr;
}

namespace {

template <class Params>
OverlayData* NewOverlay(int32_t kind, const Params& params) {
  auto* record = new (std::nothrow) OverlayData;
  if (!record) return nullptr;
  auto* copy = new (std::nothrow) Params(params);
  if (!copy) {
    // The record still has its default kind and null data, so its destructor frees nothing more.
    delete record;
    return nullptr;
  }
  record->kind = kind;
  record->data = copy;
  return record;
}

}  // namespace

OverlayData* NewEulerGridOverlay(const OvEulerGrid& grid) { return NewOverlay(kEulerGridOverlay, grid); }

OverlayData* NewVelocityFieldOverlay(const OvVelFld& field) { return NewOverlay(kVelocityFieldOverlay, field); }

OverlayData* NewImageOverlay() { return new (std::nothrow) OverlayData; }

std::string ImageLineText(double north, double west, double south, double east, const std::string& path) {
  return io::Format("Image for region %.1f\u00B0N,%.1f\u00B0E,%.1f\u00B0N,%.1f\u00B0E - ", north, west, south, east) +
         path;
}

std::string EulerGridLineText(const OvEulerGrid& g) {
  return io::Format(
      "Euler pole grid for region %.1f\u00B0N,%.1f\u00B0E,%.1f\u00B0N,%.1f\u00B0E - Pole at %.1f\u00B0N,%.1f\u00B0E",
      g.north, g.west, g.south, g.east, g.poleLat, g.poleLon);
}

std::string VelocityFieldLineText(const OvVelFld& f) {
  return io::Format("Velocity field for plate %d relative to plate %d - Age = %.1f", f.plateId, f.refPlateId, f.age);
}
