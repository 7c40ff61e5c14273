#pragma once
// Geometry between the straightened model profile and the globe: the point of
// a flow-line half at a distance, great-circle distances, rotation about a
// pole, a half-turn test for longitudes and the planar point-in-polygon test
// of the block section. Points are (longitude, latitude) in degrees;
// distances km on the sphere of radius 6371.204 km.
#include "containers/List.h"
#include "ondri/data/Records.h"
#include "ondri/model/ModelRecords.h"

// Great-circle distance of two points in km; 0 for equal points, pi R for antipodes.
double GreatCircleDistance(const LonLatPoint& a, const LonLatPoint& b);

// Distance (km) of the point along the half from its origin, negated when
// `negate`: the segment next to the node nearest the point (the first on
// ties), which must hold the point within its length. False when the point
// lies beyond the half's ends or off that segment.
bool DistanceAlongFlowLine(List<FlowLineHalfNode>* half, const LonLatPoint& p, double* distance, bool negate);
// The signed profile coordinate of a datum: along the left half (negative)
// when it lies on it, else along the right half; false on neither. A null
// half holds no point. Every window that places data on the flow line uses
// this one rule.
bool PlaceOnFlowLine(List<FlowLineHalfNode>* leftHalf, List<FlowLineHalfNode>* rightHalf, const LonLatPoint& p,
                     double* x);

// The point at distance d (km) along a half. Walks the half from its origin;
// beyond its last node the point continues on the great circle of the last
// segment, and a negative d lies before the origin on the first segment's
// circle. A half of one node gives that node; an empty half leaves out as it is.
void PointAtDistance(double d, List<FlowLineHalfNode>* half, LonLatPoint* out);

// Rotates p in place about the pole by angle degrees (right-hand rule: a
// positive angle turns counterclockwise seen from above the pole). An angle of
// exactly 0 leaves p untouched; the result's longitude is in (-180, 180].
void RotateAboutPole(LonLatPoint* p, double poleLat, double poleLon, double angle);

// Angles in radians in [0, 2 pi): true when a lies in the half turn just below
// ref. For longitudes: the first point lies west of the second within half a turn.
bool AngleInHalfTurn(double a, double ref);

// Whether the section point p (x, z) lies inside the closed polygon; fewer
// than 3 vertices are never hit. Crossings are counted on the ray toward +x.
bool PlanarPointInPolygon(const BlockVertex& p, List<BlockVertex>* polygon);
