#include "ondri/model/BlockField.h"

#include <cmath>
#include <vector>

#include "kinematics/Constants.h"

// Notation: (u, w) a vertex in the section frame (km, w positive down);
// th = atan2(w, u); rr = u^2 + w^2 held as r = sqrt(rr). For an edge from
// vertex 1 to vertex 2: dx, dz its components, ss its squared length,
// g = ln(r2 / r1), dth = th2 - th1, q = u1 w2 - u2 w1 (twice the signed area
// of the triangle with the observation point). A, B, C, E are the shape
// factors of the edge for the horizontal and vertical field.
//
// Each vertex's angle and radius are computed once and shared by its two
// edges; per edge the terms are then exactly those of the plain edge-by-edge
// evaluation, so the sums are the same to the last bit.
namespace {
using geo::kPi;
using geo::kTwoPi;
constexpr double kKappa = 200;  // A/m to nT
}  // namespace

BlockMagnetization MagnetizationOf(const Block& block) {
  BlockMagnetization m;
  m.s = std::sin(block.obliquity * geo::kDegree);
  m.sinI = std::sin(block.inclination);
  const double cosI = std::cos(block.inclination);
  const double sinSigma = std::sin(block.strikeAngle);
  const double azimuth = block.declination - block.strikeAngle + kPi;  // strike azimuth
  m.sinAz = std::sin(azimuth);
  m.cosAz = std::cos(azimuth);
  m.kM = kKappa * block.magnetization;
  m.mx = cosI * sinSigma;
  return m;
}

SectionVertex ToSection(double vx, double vz, double x, double altitude, double s) {
  SectionVertex v;
  v.u = (vx - x) * s;
  v.w = altitude - vz;
  v.th = std::atan2(v.w, v.u);
  v.r = std::sqrt(v.u * v.u + v.w * v.w);
  return v;
}

void AddBlockField(const Block& block, double x, double altitude, double cutoff, FieldSum& sum) {
  const Node<BlockVertex>* inner = block.side == 1 ? block.vertices.head : block.vertices.tail;
  if (!inner) return;
  if (std::fabs(inner->data->x - x) > cutoff) return;

  const BlockMagnetization m = MagnetizationOf(block);
  thread_local std::vector<SectionVertex> verts;
  verts.clear();
  for (const Node<BlockVertex>* n = block.vertices.head; n; n = n->next)
    verts.push_back(ToSection(n->data->x, n->data->z, x, altitude, m.s));
  AddPolygonField(verts.data(), verts.size(), m, sum);
}

void AddPolygonField(const SectionVertex* verts, size_t count, const BlockMagnetization& m, FieldSum& sum) {
  for (size_t i = 0; i < count; ++i) {
    const SectionVertex& a = verts[i];
    const SectionVertex& b = verts[i + 1 < count ? i + 1 : 0];
    const double x1 = a.u, z1 = a.w, x2 = b.u, z2 = b.w;
    if ((x1 == 0 && z1 == 0) || (x2 == 0 && z2 == 0)) continue;
    double th1 = a.th, th2 = b.th;
    if ((z1 < 0 && z2 > 0) || (z1 > 0 && z2 < 0)) {
      // The edge crosses the observation level: keep the angle continuous
      // along it, on the side where the edge passes the observation point.
      const double q = x1 * z2 - x2 * z1;
      if (q > 0 && z1 > 0)
        th2 += kTwoPi;
      else if (q < 0 && z2 > 0)
        th1 += kTwoPi;
      else if (q == 0)
        continue;
    }
    const double dx = x2 - x1, dz = z2 - z1;
    const double ss = dx * dx + dz * dz;
    // A repeated vertex (every bottom vertex of a layer of Thickness 0) is an
    // edge of no length: it adds nothing, and its terms would be 0 / 0.
    if (ss == 0) continue;
    const double r1 = a.r, r2 = b.r;
    const double g = std::log(r2 / r1);
    const double dth = th2 - th1;
    const double q = x1 * z2 - x2 * z1;
    const double rr1 = r1 * r1, rr2 = r2 * r2;
    const double P = -(q / ss) * ((dx * x1 - dz * z1) / rr1 - (dx * x2 - dz * z2) / rr2);
    const double Q = -(q / ss) * ((dz * x1 + dx * z1) / rr1 - (dz * x2 + dx * z2) / rr2);
    double A, B, C, E;
    if (x1 == x2) {
      A = -dz * dz * dth / ss + P;
      B = Q;
      C = -dz * dz * g / ss + Q;
      E = -P;
    } else {
      const double k = dz * dth / dx + g;
      const double m = dz * g / dx - dth;
      A = -k * dx * dz / ss + P;
      B = k * dx * dx / ss + Q;
      C = -m * dx * dz / ss + Q;
      E = m * dx * dx / ss - P;
    }
    const double h = m.kM * (m.sinI * B + m.mx * A);
    const double v = m.kM * (m.sinI * E + m.mx * C);
    sum.X += m.sinAz * h;
    sum.Y -= m.cosAz * h;
    sum.Z += v;
  }
}

namespace {
// atan(x) for x >= 0: reduced to |x| <= 0.66 by atan(x) = pi/2 - atan(1/x)
// above tan(3 pi / 8) and pi/4 + atan((x - 1) / (x + 1)) above 0.66, then
// x + x^3 P(x^2) / Q(x^2). kMoreBits carries the bits of pi/2 beyond a double.
double AtanNonNegative(double x) {
  constexpr double P0 = -8.750608600031904122785E-1, P1 = -1.615753718733365076637E1,
                   P2 = -7.500855792314704667340E1, P3 = -1.228866684490136173410E2,
                   P4 = -6.485021904942025371773E1;
  constexpr double Q0 = 2.485846490142306297962E1, Q1 = 1.650270098316988542046E2,
                   Q2 = 4.328810604912902668951E2, Q3 = 4.853903996359136964868E2,
                   Q4 = 1.945506571482613964425E2;
  constexpr double kMoreBits = 6.123233995736765886130E-17;
  constexpr double kTan3PiOver8 = 2.41421356237309504880;
  double y = 0, extra = 0;
  if (x > kTan3PiOver8) {
    y = geo::kHalfPi;
    extra = kMoreBits;
    x = -1 / x;
  } else if (x > 0.66) {
    y = geo::kHalfPi / 2;
    extra = 0.5 * kMoreBits;
    x = (x - 1) / (x + 1);
  }
  const double z = x * x;
  const double p = (((P0 * z + P1) * z + P2) * z + P3) * z + P4;
  const double q = ((((z + Q0) * z + Q1) * z + Q2) * z + Q3) * z + Q4;
  return y + (x * z * p / q + x + extra);
}
}  // namespace

double AngleBelow(double w, double u) {
  // Octants of the upper half plane: the ratio taken is at most 1.
  if (u >= 0) return u <= w ? geo::kHalfPi - AtanNonNegative(u / w) : AtanNonNegative(w / u);
  return -u <= w ? geo::kHalfPi + AtanNonNegative(-u / w) : kPi - AtanNonNegative(w / -u);
}
