#pragma once
// The magnetic field of one magnetized block at a point of the profile: the
// block is an infinitely long two-dimensional polygon body of uniform
// remanence, summed edge by edge from angle and logarithm terms.
//
// Section frame at the sample x: a vertex (vx, vz) lies at the horizontal
// offset u = (vx - x) sin(obliquity) (distances along the profile shortened to
// distances across the isochrons) and the depth w = altitude - vz below the
// observation level (positive down). Fields in nT; kappa = 200 turns A/m into nT.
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
