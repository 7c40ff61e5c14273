#include "rudova/core/SeamSplit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "kinematics/GreatCircle.h"

namespace {

// The edges are taken short of the poles: every meridian meets at a pole, so
// an arc through it would "cross" both edges at once.
constexpr double kEdgeArcLat = 89.9999;

// How far from an edge's meridian a point still lies on the cut: the other
// edge is kEastEdgeOffset away, and a turned point meant to lie on the
// meridian 180 comes out a few 1e-14 degrees off it (179.99999999999997).
constexpr double kOnEdge = kEastEdgeOffset + 1e-9;

// Whether p lies on the meridian edgeLon (within the edge arc), where a
// segment starting or ending there meets the edge.
bool OnEdge(const GeoPoint& p, double edgeLon) {
  const double apart = std::remainder(p.lon - edgeLon, 360.0);  // now -180 <= apart <= 180
  return std::fabs(apart) <= kOnEdge && std::fabs(p.lat) <= kEdgeArcLat;
}

// Walks the ring once: onPoint(p) for every point to be copied into the
// current piece (the first point first), onCrossing(direction, east, west) for
// every segment that passes over the cut, the closing segment included. The
// crossing's two points are handed over to onCrossing. Stops with false at
// the first failure.
template <class OnPoint, class OnCrossing>
bool WalkRing(const XList<GeoPoint>& ring, double originLon, OnPoint onPoint, OnCrossing onCrossing) {
  const Node<GeoPoint>* first = ring.head;
  if (!first) return true;
  if (!onPoint(*first->data)) return false;
  const GeoPoint* prev = first->data;
  for (const Node<GeoPoint>* n = first->next;; n = n->next) {
    const GeoPoint& visited = n ? *n->data : *first->data;
    const SeamCrossing direction = CrossingAtSeam(originLon, *prev, visited);
    if (direction != SeamCrossing::None) {
      GeoPoint* east = EdgeCrossing(*prev, visited, EastEdgeLon(originLon));
      GeoPoint* west = east ? EdgeCrossing(*prev, visited, originLon) : nullptr;
      if (!west) {
        delete east;
        return false;
      }
      if (!onCrossing(direction, east, west)) return false;
    }
    if (!n) return true;  // back at the first point: the ring is closed
    if (!onPoint(visited)) return false;
    prev = &visited;
  }
}

}  // namespace

SeamCrossing CrossingAtSeam(double originLon, const GeoPoint& a, const GeoPoint& b) {
  if (InWestQuadrant(originLon, a.lon) && InEastQuadrant(originLon, b.lon)) return SeamCrossing::Eastward;
  if (InEastQuadrant(originLon, a.lon) && InWestQuadrant(originLon, b.lon)) return SeamCrossing::Westward;
  return SeamCrossing::None;
}

GeoPoint* EdgeCrossing(const GeoPoint& a, const GeoPoint& b, double edgeLon) {
  GeoPoint* crossing = new (std::nothrow) GeoPoint;
  if (!crossing) return nullptr;
  // A segment that starts or ends on the edge meets it there; the arcs'
  // intersection, one of them ending on the other, may be missed by a
  // rounding either way.
  if (OnEdge(a, edgeLon) || OnEdge(b, edgeLon)) {
    crossing->lat = OnEdge(a, edgeLon) ? a.lat : b.lat;
    crossing->lon = edgeLon;
    return crossing;
  }
  const GeoPoint south(-kEdgeArcLat, edgeLon), north(kEdgeArcLat, edgeLon);
  if (!ArcIntersection(a, b, south, north, crossing)) {
    delete crossing;
    return nullptr;
  }
  crossing->lon = edgeLon;  // the intersection comes back in [-180, 180)
  return crossing;
}

// ---- RingPieces -----------------------------------------------------------------

XList<GeoPoint>* RingPieces::Add() {
  auto* piece = new (std::nothrow) XList<GeoPoint>;
  if (!piece) return nullptr;
  return Adopt(piece) ? piece : nullptr;
}

bool RingPieces::Adopt(XList<GeoPoint>* piece) {
  try {
    pieces_.push_back(piece);
  } catch (const std::bad_alloc&) {
    piece->Clear();
    delete piece;
    return false;
  }
  return true;
}

XList<GeoPoint>* RingPieces::Release(int32_t i) {
  XList<GeoPoint>* piece = pieces_[i];
  pieces_[i] = nullptr;
  return piece;
}

void RingPieces::Clear() {
  for (XList<GeoPoint>* piece : pieces_) {
    if (!piece) continue;
    piece->Clear();
    delete piece;
  }
  pieces_.clear();
}

// ---- survey ----------------------------------------------------------------------

RingSurvey SurveyRing(const XList<GeoPoint>& ring, double originLon) {
  RingSurvey survey;
  const Node<GeoPoint>* first = ring.head;
  if (!first) return survey;
  survey.minLat = survey.maxLat = first->data->lat;
  for (const Node<GeoPoint>* n = first; n; n = n->next) {
    const GeoPoint& a = *n->data;
    const GeoPoint& b = n->next ? *n->next->data : *first->data;
    survey.minLat = std::min(survey.minLat, a.lat);
    survey.maxLat = std::max(survey.maxLat, a.lat);
    if (CrossingAtSeam(originLon, a, b) != SeamCrossing::None) ++survey.crossings;
  }
  return survey;
}

bool SouthCap(double minLat, double maxLat) { return maxLat < 0 || minLat < -60; }

// ---- the treatments ----------------------------------------------------------------

bool SplitRingEven(const XList<GeoPoint>& ring, double originLon, RingPieces* out) {
  out->Clear();
  XList<GeoPoint>* current = out->Add();
  XList<GeoPoint>* other = out->Add();
  if (!current || !other) {
    out->Clear();
    return false;
  }
  const bool ok = WalkRing(
      ring, originLon, [&](const GeoPoint& p) { return AppendCopy(*current, p); },
      [&](SeamCrossing direction, GeoPoint* east, GeoPoint* west) {
        // The side the ring leaves gets the first crossing point, the side it
        // enters the second; the walk goes on on the far side.
        GeoPoint* mine = direction == SeamCrossing::Eastward ? east : west;
        GeoPoint* theirs = direction == SeamCrossing::Eastward ? west : east;
        if (!AppendOwned(*current, mine)) {
          delete theirs;
          return false;
        }
        if (!AppendOwned(*other, theirs)) return false;
        std::swap(current, other);
        return true;
      });
  if (!ok) out->Clear();
  return ok;
}

bool CloseRingOverPole(const XList<GeoPoint>& ring, double originLon, bool southCap, RingPieces* out) {
  out->Clear();
  XList<GeoPoint>* piece = out->Add();
  if (!piece) return false;
  int32_t secondIndex = -1;  // index of the crossing's second point
  SeamCrossing crossing = SeamCrossing::None;
  bool ok = WalkRing(
      ring, originLon, [&](const GeoPoint& p) { return AppendCopy(*piece, p); },
      [&](SeamCrossing direction, GeoPoint* east, GeoPoint* west) {
        GeoPoint* firstPoint = direction == SeamCrossing::Eastward ? east : west;
        GeoPoint* secondPoint = direction == SeamCrossing::Eastward ? west : east;
        if (!AppendOwned(*piece, firstPoint)) {
          delete secondPoint;
          return false;
        }
        if (!AppendOwned(*piece, secondPoint)) return false;
        secondIndex = piece->Count() - 1;
        crossing = direction;
        return true;
      });
  if (ok && secondIndex >= 0) {
    // From the crossing up (or down) its edge, along the map's top (or bottom)
    // to the other edge, and down (or up) to the other crossing point.
    const double poleLat = southCap ? -90.0 : 90.0;
    const GeoPoint eastPole(poleLat, EastEdgeLon(originLon)), westPole(poleLat, originLon);
    const bool eastward = crossing == SeamCrossing::Eastward;
    ok = InsertCopy(*piece, secondIndex, eastward ? westPole : eastPole) &&
         InsertCopy(*piece, secondIndex, eastward ? eastPole : westPole);
  }
  if (!ok) out->Clear();
  return ok;
}

bool SplitRingOdd(const XList<GeoPoint>& ring, double originLon, int32_t crossings, bool southCap,
                  RingPieces* out) {
  out->Clear();
  if (crossings < 1) return false;
  RingPieces pieces;
  for (int32_t k = 0; k < crossings; ++k)
    if (!pieces.Add()) return false;
  std::unique_ptr<PieceRecord[]> records(new (std::nothrow) PieceRecord[crossings]);
  if (!records) return false;

  // Step 1: every crossing closes the current piece with its first point and
  // opens the next one (after the last, piece 0 again) with its second.
  int32_t current = 0;
  auto note = [&](int32_t k, GeoPoint* p, bool onEastEdge) {
    const int32_t index = pieces[k].Count() - 1;
    if (onEastEdge) {
      ++records[k].eastCount;
      records[k].eastPoint = p;
      records[k].eastIndex = index;
    } else {
      records[k].westPoint = p;
      records[k].westIndex = index;
    }
  };
  const bool walked = WalkRing(
      ring, originLon, [&](const GeoPoint& p) { return AppendCopy(pieces[current], p); },
      [&](SeamCrossing direction, GeoPoint* east, GeoPoint* west) {
        const bool eastFirst = direction == SeamCrossing::Eastward;
        GeoPoint* firstPoint = eastFirst ? east : west;
        GeoPoint* secondPoint = eastFirst ? west : east;
        if (!AppendOwned(pieces[current], firstPoint)) {
          delete secondPoint;
          return false;
        }
        note(current, firstPoint, eastFirst);
        current = (current + 1) % crossings;
        if (!AppendOwned(pieces[current], secondPoint)) return false;
        note(current, secondPoint, !eastFirst);
        return true;
      });
  if (!walked) return false;

  // Step 2: the main piece runs from one edge of the map to the other.
  int32_t main = -1;
  for (int32_t k = 0; k < crossings && main < 0; ++k)
    if (records[k].eastCount == 1 && records[k].westPoint) main = k;
  if (main < 0) return false;
  const PieceRecord& m = records[main];

  // Step 3: the cap goes after the crossing point that the piece does not
  // begin with (after the earlier one when it begins with neither).
  XList<GeoPoint>* polygon = out->Add();
  if (!polygon) return false;
  for (const Node<GeoPoint>* n = pieces[main].head; n; n = n->next)
    if (!AppendCopy(*polygon, *n->data)) {
      out->Clear();
      return false;
    }
  bool capEast;
  if (m.westIndex == 0)
    capEast = true;
  else if (m.eastIndex == 0)
    capEast = false;
  else
    capEast = m.eastIndex < m.westIndex;
  int32_t at = (capEast ? m.eastIndex : m.westIndex) + 1;
  const double mainLat = capEast ? m.eastPoint->lat : m.westPoint->lat;

  auto insertPiece = [&](int32_t k) {
    records[k].pending = 0;
    for (const Node<GeoPoint>* n = pieces[k].head; n; n = n->next)
      if (!InsertCopy(*polygon, at++, *n->data)) return false;
    return true;
  };

  // Step 4: pieces touching the cap edge beyond the main piece's crossing
  // (nearer the cap) lie inside the cap's outline.
  bool merged = false;
  for (int32_t k = 0; k < crossings; ++k) {
    if (k == main) continue;
    const PieceRecord& r = records[k];
    const GeoPoint* edgePoint = capEast ? (r.eastCount != 0 ? r.eastPoint : nullptr)
                                        : (r.eastCount != 2 ? r.westPoint : nullptr);
    if (!edgePoint) continue;
    const bool beyond = southCap ? edgePoint->lat <= mainLat : edgePoint->lat >= mainLat;
    if (!beyond) continue;
    if (!insertPiece(k)) {
      out->Clear();
      return false;
    }
    merged = true;
  }

  // Step 5: along the top or bottom of the map to the other edge.
  const double poleLat = southCap ? -90.0 : 90.0;
  const GeoPoint eastPole(poleLat, EastEdgeLon(originLon)), westPole(poleLat, originLon);
  if (!InsertCopy(*polygon, at++, capEast ? eastPole : westPole) ||
      !InsertCopy(*polygon, at++, capEast ? westPole : eastPole)) {
    out->Clear();
    return false;
  }

  // Step 6: otherwise the pieces on the opposite edge join the outline there.
  if (!merged) {
    for (int32_t k = 0; k < crossings; ++k) {
      if (k == main) continue;
      const bool onOpposite = capEast ? records[k].eastCount != 2 : records[k].eastCount != 0;
      if (onOpposite && !insertPiece(k)) {
        out->Clear();
        return false;
      }
    }
  }

  // Step 7: the rest on their own, in order.
  for (int32_t k = 0; k < crossings; ++k) {
    if (k == main || !records[k].pending) continue;
    if (!out->Adopt(pieces.Release(k))) {
      out->Clear();
      return false;
    }
  }
  return true;
}
