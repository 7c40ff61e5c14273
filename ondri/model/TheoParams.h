#pragma once
// TheoParams: the parameters of a theoretical magnetic profile as the user
// types them, in the units of the dialog's labels (depth m, thickness,
// altitude and resolution km, angles degrees, rate mm/yr). The defaults are
// those the dialog opens with.
#include <cstdint>
#include <string>

#include "containers/List.h"
#include "ondri/data/Records.h"

struct TheoParams {
  char oldestChron[12] = "C1n";  // the oldest chron of the model
  char lastChron[12] = "C1n";    // the youngest chron, at the axis
  double rate = 20;              // full spreading rate, mm/yr (= km/Myr)
  double depth = 4000;           // m to the top of the layer, positive down
  double magnetization = 5;      // A/m
  double presentStrike = 0;      // degrees
  double paleoStrike = 0;        // degrees, of the normal-polarity blocks
  double thickness = 0.5;        // km
  double obliquity = 90;         // degrees between profile and isochrons
  double resolution = 1;         // km
  double altitude = 0;           // km above sea level
  double paleoLatitude = 90;     // degrees
  double fieldInclination = 90;  // degrees, of the regional field
  double fieldDeclination = 0;   // degrees
};

// The texts of the dialog's fourteen fields.
struct TheoParamTexts {
  std::string depth, rate, magnetization, thickness, altitude, paleoStrike, paleoLatitude, presentStrike,
      fieldDeclination, fieldInclination, lastChron, oldestChron, resolution, obliquity;
};

// Length (km) of the profile from the axis to the old edge of the oldest
// chron, along the isochrons' normal: rate x its old age / 2.
double TheoProfileLength(double rate, const TimeScaleChron& oldest);

// Reads the texts into `out` in the dialog's order (depth, rate,
// magnetization, thickness, altitude, paleostrike, paleolatitude, present
// strike, declination, inclination, the chrons, resolution, obliquity) and
// stops at the first that fails; each value is stored before it is tested.
// Numbers are read as the C library does (the first 31 characters, the
// longest valid prefix, 0 when none); chron names are cut to the 11
// characters a name can hold. The last chron must be a name of the time scale
// (the first match counts), the oldest chron a name at or after it. The
// resolution must be positive, sample the profile (TheoProfileLength) in at
// most ModelEngine::kMaxSamples steps and be no longer than the profile.
// Returns 0 when every field passes, else the string id of the message of the
// first failure (kIdsBadDepth, kIdsBadRate, kIdsBadMagnetization,
// kIdsBadThickness, kIdsBadStrike, kIdsBadLatitude, kIdsBadFieldDeclination,
// kIdsBadFieldInclination, kIdsBadChronName, kIdsBadResolution,
// kIdsResolutionTooFine, kIdsResolutionTooCoarse, kIdsBadObliquity).
// `message`, when given, receives the text to show: the id's text, with the
// finest or coarsest resolution the profile allows, or below it the chron
// field refused and what the time scale holds around the name typed.
int32_t ReadTheoParams(const TheoParamTexts& texts, const List<TimeScaleChron>& timeScale, TheoParams* out,
                       std::string* message = nullptr);
