#pragma once
// The rules of the numeric global model parameters, shared by the Global
// parameters dialog (which tests each field as it reads it) and by Forward
// Modelling (which tests what a project file brought before it builds a
// model). Each field first meets its own rule (a positive rate, a dip in
// (0, 90], ...), then a bound that keeps the model within what the
// computation and the modelling window can carry:
//   Velocity      <= 1000 mm/yr: the longest chron of a time scale (C34n,
//                    about 38 Myr) then spans 19,000 km, half the Earth's
//                    circumference, the most a flow-line half can hold.
//   Magnetization, Axial_Magnetization <= 1000 A/m: the anomaly grows with
//                    it at some hundreds of nT per A/m; the window draws
//                    0.5 px per nT, and 1000 A/m keeps the drawing within a
//                    few million pixels, where its pixel arithmetic and the
//                    painter stay exact.
//   Thickness     <= 100 km: below any magnetized crust; the section panel
//                    gives 200 px to the basement relief and the layer.
//   Altitude      within +-1000 km: above any survey (satellites fly at 400
//                    km), and far from the squares of distances that overflow.
//   Cutoff        <= 40000 km: the Earth's circumference; a larger cutoff is
//                    no cutoff at all.
#include <cstdint>

#include "ondri/data/ProcessData.h"

// The bounds above, which a chron's own rate and magnetization keep too when
// the modelling window steps them.
constexpr double kMaxSpreadingRate = 1000;  // mm/yr
constexpr double kMaxMagnetization = 1000;  // A/m

// 0 when `value` is acceptable for the numeric field `field` of
// GlobalParams, else the string id of the message that refuses it.
int32_t GlobalParamRefusal(double GlobalParams::*field, double value);

// The message id of the first numeric field of `p` that is refused, in the
// dialog's order (Velocity, Asymmetry, Magnetization, Axial_Magnetization,
// Thickness, Dip, Altitude, Cutoff, D, I, Mod_Res, Obliquity), or 0.
int32_t GlobalParamsRefusal(const GlobalParams& p);
