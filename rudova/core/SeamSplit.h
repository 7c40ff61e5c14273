#pragma once
// Cutting lines and rings where they pass over the editor map's cut.
//
// The map is a cylinder cut open along the meridian originLon: its west edge is
// that meridian (canvas x 0) and its east edge the meridian originLon - 1e-6
// degrees, which lands just inside the right-hand end of the canvas. A segment
// a -> b passes over the cut eastwards when a lies in the 90 degrees just west
// of the cut (shown at the map's right-hand end) and b in the 90 degrees just
// east of it (shown at the left-hand end); westwards the other way round. No
// other segment counts as crossing, whatever its great circle does.
//
// A ring crossing the cut an even number of times falls into two pieces, one at
// each end of the map. A ring that encloses a pole crosses it an odd number of
// times and is closed along the map's top edge (north cap) or bottom edge (south
// cap) through two pole points, (+-90, east edge) and (+-90, west edge).
//
// Pieces are owning point lists made here; every failure (a crossing that
// cannot be found, memory) leaves no piece at all, and the shape is then not
// drawn.
#include <cstdint>
#include <vector>

#include "containers/List.h"
#include "kinematics/GeoPoint.h"

enum class SeamCrossing { None, Eastward, Westward };

// Degrees between the west edge and the east edge.
constexpr double kEastEdgeOffset = 1e-6;
inline double EastEdgeLon(double originLon) { return originLon - kEastEdgeOffset; }

SeamCrossing CrossingAtSeam(double originLon, const GeoPoint& a, const GeoPoint& b);

// Where the segment a -> b meets the meridian edgeLon, taken as the arc from
// latitude -89.9999 to 89.9999. The crossing's longitude is exactly edgeLon. A
// segment that starts or ends on the cut (within 1e-6 degrees and a rounding
// of the meridian, on the arc) meets it at that end, whichever edge is asked
// for. A new point, or null when they do not meet (or memory runs out).
GeoPoint* EdgeCrossing(const GeoPoint& a, const GeoPoint& b, double edgeLon);

// Closed polygons in drawing order. Owns the lists and their points.
class RingPieces {
 public:
  RingPieces() = default;
  RingPieces(const RingPieces&) = delete;
  RingPieces& operator=(const RingPieces&) = delete;
  ~RingPieces() { Clear(); }

  int32_t Count() const { return static_cast<int32_t>(pieces_.size()); }
  XList<GeoPoint>& operator[](int32_t i) { return *pieces_[i]; }
  // A new empty piece at the end; null when memory runs out.
  XList<GeoPoint>* Add();
  // Appends a piece made elsewhere (taking it over); false, with the piece
  // freed, when memory runs out.
  bool Adopt(XList<GeoPoint>* piece);
  // Hands piece i over to the caller; its slot stays empty.
  XList<GeoPoint>* Release(int32_t i);
  void Clear();

 private:
  std::vector<XList<GeoPoint>*> pieces_;
};

// Bookkeeping of one piece of a ring with three or more crossings: the last
// east-edge and west-edge crossing points in the piece and their indices, and
// how many east-edge points it holds (0, 1 or 2).
struct PieceRecord {
  int32_t eastIndex = 0;
  int32_t westIndex = 0;
  int32_t eastCount = 0;
  uint8_t pending = 1;  // still to be drawn on its own
  GeoPoint* eastPoint = nullptr;
  GeoPoint* westPoint = nullptr;
};

// Crossings of every segment of the ring (the closing one included) and the
// latitude range of its points.
struct RingSurvey {
  int32_t crossings = 0;
  double minLat = 0;
  double maxLat = 0;
};
RingSurvey SurveyRing(const XList<GeoPoint>& ring, double originLon);

// The cap lies at the south pole when the ring lies wholly south of the
// equator or reaches below -60 degrees; otherwise at the north pole.
bool SouthCap(double minLat, double maxLat);

// The treatments. Each leaves `out` empty and answers false on a failure.
// An even number of crossings: two pieces, the first holding the ring's start.
bool SplitRingEven(const XList<GeoPoint>& ring, double originLon, RingPieces* out);
// One crossing: one piece, closed over the cap.
bool CloseRingOverPole(const XList<GeoPoint>& ring, double originLon, bool southCap, RingPieces* out);
// An odd number of three or more: the piece running from edge to edge, closed
// over the cap with the pieces it encloses, then every other piece on its own.
// A ring without such a piece gives nothing (false).
bool SplitRingOdd(const XList<GeoPoint>& ring, double originLon, int32_t crossings, bool southCap,
                  RingPieces* out);
