// ModelEngine: rotation trees of the chrons, and the remanence and strike of a block.
//
// Notation: colatitudes th (theta) and longitudes L in radians; ths the site
// colatitude (of the site's antipode in latitude for a reversed block), thp
// that of the site rotated back to the chron's age, thq that of the rotated
// north pole. Declinations and strike azimuths clockwise from north.
#include <cmath>
#include <cstring>
#include <new>

#include "kinematics/Constants.h"
#include "kinematics/GeoPoint.h"
#include "kinematics/RotationTree.h"
#include "ondri/data/ProcessData.h"
#include "ondri/data/RotationFile.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ProfileGeometry.h"
#include "ondri/model/Progress.h"

namespace {
using geo::kDegree;
using geo::kEarthRadiusKm;
using geo::kHalfPi;
using geo::kPi;
using geo::kTwoPi;
// A colatitude (radians) closer than this to 0 or pi is a pole: no direction
// is defined there, and sin of it divides below.
constexpr double kPoleColatitude = 1e-10;
// Points closer than this (radians of arc) are one point: no direction from
// one to the other.
constexpr double kSamePoint = 1e-10;

double PositiveLongitude(double degrees) {
  const double l = degrees * kDegree;
  return l < 0 ? l + kTwoPi : l;
}

}  // namespace

bool ModelEngine::BuildRotationTrees(io::File& file) {
  rotationError.clear();
  RotationFileModel model;  // read once, sampled at every chron
  if (!model.Read(file, &rotationError)) return false;
  ProgressScope progress(CreateProgress(false, "Building Rotation Trees"));
  const std::string& last = GlobalParameters.Last_Chron;
  const int32_t chrons = TimeScaleList.Count();
  int32_t index = 0;
  const Node<TimeScaleChron>* n = TimeScaleList.head;
  while (n && !(last.size() < 12 && std::strncmp(n->data->name, last.c_str(), 12) == 0)) {
    n = n->next;
    ++index;
  }
  for (; n; n = n->next, ++index) {
    RotTree* tree = new (std::nothrow) RotTree;
    if (!tree) return false;
    CopyChronName(tree->chronName, n->data->name);
    if (!LoadRotationsAt(model, (n->data->youngAge + n->data->oldAge) * 0.5, &tree->rotations)) {
      delete tree;
      // Rotations after the line that ended the file's data were not read.
      rotationError = model.UnreadText();
      return false;
    }
    progress.Step(index, chrons);
    if (!AppendOwned(rotTrees, tree)) return false;
  }
  return true;
}

bool ModelEngine::ComputeBlockMagnetization(Block* block) {
  double sum = 0;
  for (const Node<BlockVertex>* v = block->vertices.head; v; v = v->next) sum += v->data->x;
  block->centerX = sum / block->vertices.Count();

  LonLatPoint P{0, 0};
  if (block->side == 1)
    PointAtDistance(block->centerX, rightHalf, &P);
  else
    PointAtDistance(-block->centerX, leftHalf, &P);
  block->longitude = P.x;
  block->latitude = P.y;
  const double lat = P.y * kDegree;
  const bool reversed = block->polarity != 0;
  const double ths = reversed ? kHalfPi + lat : kHalfPi - lat;

  if (GlobalParameters.RotModel.empty()) {
    // Geocentric axial dipole at the present site.
    if (ths < kPoleColatitude)
      block->inclination = kHalfPi;
    else if (ths > kPi - kPoleColatitude)
      block->inclination = -kHalfPi;
    else
      block->inclination = std::atan(2 / std::tan(ths));
    block->declination = reversed ? kPi : 0;
    return true;
  }

  RotTree* tree = nullptr;
  for (Node<RotTree>* t = rotTrees.head; t; t = t->next)
    if (std::strncmp(t->data->chronName, block->chronName, 12) == 0) {
      tree = t->data;
      break;
    }
  if (!tree) return false;
  FiniteRotation R;
  const int32_t plate = block->side == 1 ? GlobalParameters.PosOffsetPlateId : GlobalParameters.NegOffsetPlateId;
  if (!PlateRotation(&tree->rotations, plate, &R)) return false;

  LonLatPoint site = P;
  RotateAboutPole(&site, R.poleLat, R.poleLon, R.angle);
  const double Ls = PositiveLongitude(site.x);
  const double thp = kHalfPi - site.y * kDegree;
  LonLatPoint Q{0, 90};
  RotateAboutPole(&Q, R.poleLat, R.poleLon, R.angle);
  if (reversed) {
    Q.y = -Q.y;
    Q.x += 180;
    if (Q.x >= 360) Q.x -= 360;
  }
  const double Lq = PositiveLongitude(Q.x);
  const double thq = kHalfPi - Q.y * kDegree;

  if (ths < kPoleColatitude || thp < kPoleColatitude) {
    block->inclination = reversed ? -kHalfPi : kHalfPi;
    block->declination = 0;
    return true;
  }
  // The mirror case at the other pole, where sin th is 0 in the denominator below.
  if (ths > kPi - kPoleColatitude || thp > kPi - kPoleColatitude) {
    block->inclination = reversed ? kHalfPi : -kHalfPi;
    block->declination = 0;
    return true;
  }
  const bool west = AngleInHalfTurn(Lq, Ls);
  const double c = (std::cos(thq) - std::cos(ths) * std::cos(thp)) / (std::sin(ths) * std::sin(thp));
  const double D = ClampedAcos(c);
  double declination = west ? D : -D;
  if (declination > kTwoPi) declination -= kTwoPi;
  block->inclination = reversed ? std::atan(2 / std::tan(kPi - thp)) : std::atan(2 / std::tan(thp));
  if (declination < 0) declination += kTwoPi;
  block->declination = declination;
  return true;
}

bool ModelEngine::ComputeBlockStrike(Block* block) {
  // Q2 lies half a model step from the block's centre in the direction of
  // growing profile x: outward on the right half, toward the axis on the left
  // half (-centerX is the centre's distance along that half). The anomaly
  // takes the section's x axis along growing profile x, so on a straight flow
  // line both sides share one strike and a block's anomaly is the same on
  // either side of the axis; an outward direction on the left would mirror
  // the skewness of every left-side anomaly.
  const double halfStep = 0.5 * GlobalParameters.Mod_Res;
  LonLatPoint Q2{0, 0};
  if (block->side == 1)
    PointAtDistance(block->centerX + halfStep, rightHalf, &Q2);
  else
    PointAtDistance(-block->centerX - halfStep, leftHalf, &Q2);
  const double L2 = PositiveLongitude(Q2.x), th2 = kHalfPi - Q2.y * kDegree;
  const double L1 = PositiveLongitude(block->longitude), th1 = kHalfPi - block->latitude * kDegree;
  const double d = GreatCircleDistance(Q2, LonLatPoint{block->longitude, block->latitude}) / kEarthRadiusKm;
  // No direction from a point to itself or from a pole.
  if (d < kSamePoint || th1 < kPoleColatitude || th1 > kPi - kPoleColatitude) return false;
  const bool west = AngleInHalfTurn(L2, L1);
  const double c = (std::cos(th2) - std::cos(d) * std::cos(th1)) / (std::sin(d) * std::sin(th1));
  const double A = ClampedAcos(c);
  const double azimuth = west ? kTwoPi - A : A;  // of the flow line, toward growing profile x
  const double strike = std::fmod(block->obliquity * kDegree + azimuth, kTwoPi);
  double angle = block->declination - strike + kPi;
  if (angle >= kTwoPi) angle -= kTwoPi;
  block->strikeAngle = angle;
  return true;
}
