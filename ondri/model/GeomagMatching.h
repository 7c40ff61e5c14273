#pragma once
// Matching of outside geomagnetic files to the ship-track data, without any
// window. Each function finds a value for every datum first and reports the
// first datum it cannot serve, so that the caller changes the data only when
// all of them can be served.
#include <cstdint>
#include <vector>

#include "containers/List.h"
#include "ondri/data/Records.h"

// Kp of every datum from the records of a Kp file, walked as a list in time
// order: the datum's slot hour is its hour less (hour mod 3); the walk skips
// the records earlier than (year, month, day, slot hour) and stops at the
// first that is not; the datum is matched when that record has exactly its
// date and slot hour. A file out of time order can therefore miss a record it
// holds. -1 and `kp` holding one value per datum when all were matched, else
// the index of the first datum without a match.
int32_t MatchKpIndices(const List<ShipTrackDatum>& data, const List<KpRecord>& records,
                       std::vector<int32_t>& kp);

enum class IgrfMatch {
  Matched,         // `anomalies` holds one value per datum
  ZeroTotalField,  // the datum at `failed` has a total field of exactly 0
  MissingDatum,    // no entry lies within 0.0001 degree of the datum at `failed`
};

// New anomalies from the total intensities F of a field calculator's output:
// the first entry (in file order) whose longitude and latitude each differ
// from the datum's by less than 0.0001 degree gives anomaly = total field - F;
// a total field of 999999 or more (missing) keeps the anomaly.
IgrfMatch MatchIgrfAnomalies(const List<ShipTrackDatum>& data, const List<IgrfFieldPoint>& field,
                             std::vector<double>& anomalies, int32_t& failed);
