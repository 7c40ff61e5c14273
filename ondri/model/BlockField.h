#pragma once
// The magnetic field of one magnetized block at a point of the profile: the
// block is an infinitely long two-dimensional polygon body of uniform
// remanence, summed edge by edge from angle and logarithm terms.
//
// Section frame at the sample x: a vertex (vx, vz) lies at the horizontal
// offset u = (vx - x) sin(obliquity) (distances along the profile shortened to
// distances across the isochrons) and the depth w = altitude - vz below the
// observation level (positive down). Fields in nT; kappa = 200 turns A/m into nT.
#include <cstddef>

#include "ondri/model/ModelRecords.h"

// Anomalous field components, nT: X north, Y east, Z down.
struct FieldSum {
  double X = 0;
  double Y = 0;
  double Z = 0;
};

// Adds the field of the block at profile coordinate x (km) to sum. altitude:
// observation level above sea level (km). A block whose inner top corner (its
// first vertex on the right side, its last on the left) lies farther than
// cutoff km from x adds nothing. Edges through the observation point and
// edges of no length are skipped. Not reentrant across threads (one scratch buffer per thread).
void AddBlockField(const Block& block, double x, double altitude, double cutoff, FieldSum& sum);

// The pieces of AddBlockField, for callers that evaluate many samples of
// blocks whose shape they know (the flat rectangles of the theoretical
// profile): the same arithmetic, so the same sums.

// The block's remanence and strike as the edge sums use them.
struct BlockMagnetization {
  double kM;     // kappa times the magnetization
  double sinI;   // of the inclination
  double mx;     // magnetization along the section's x axis: cos I sin(strike angle)
  double sinAz;  // of the strike azimuth, declination - strike angle + pi
  double cosAz;
  double s;      // sin(obliquity): profile km to section km
};
BlockMagnetization MagnetizationOf(const Block& block);

// A vertex in the section frame of one sample, with its angle atan2(w, u)
// and distance from the observation point.
struct SectionVertex {
  double u, w, th, r;
};
SectionVertex ToSection(double vx, double vz, double x, double altitude, double s);

// Adds the field of the closed polygon of `count` section vertices (the last
// joins the first) magnetized as `m`.
void AddPolygonField(const SectionVertex* verts, size_t count, const BlockMagnetization& m, FieldSum& sum);

// atan2(w, u) for w > 0 (a vertex below the observation level), in (0, pi),
// within 2.5e-16 of it relative: the rational approximation of atan on
// [0, 0.66] after range reduction (Moshier's Cephes library), about twice
// as fast as the C library's atan2, which is most of the anomaly's cost.
double AngleBelow(double w, double u);
