// SPDX-License-Identifier: MIT
#pragma once

// The equilibrium ROH + OH- <===> RO- with ROH limiting:
// K = Ka * 1E14 = [RO-] / (([ROH]stoi - [RO-]) * ([OH-]stoi - [RO-])).
namespace titralon::equilibrium {

// The four quantities of one pass, as typed (0 stands for the one to find).
struct StrongBaseValues {
  float ka;         // acid constant of ROH
  float acid;       // [ROH]stoi
  float hydroxide;  // [OH-]stoi
  float anion;      // [RO-] at equilibrium
};

enum class StrongBaseUnknown { Ka, Acid, Hydroxide, Anion };

// The first quantity that is exactly 0, in the order Ka, [ROH], [OH-], [RO-];
// Ka when none is.
StrongBaseUnknown strongBaseUnknown(const StrongBaseValues& v);

// ROH is limiting only when [ROH]stoi < [OH-]stoi (equal is not).
bool acidIsLimiting(const StrongBaseValues& v);

// Ka = [RO-] / (([OH-] - [RO-]) * ([ROH] - [RO-]) * 1E14).
float strongBaseKa(const StrongBaseValues& v);
// [ROH] = [RO-] + [RO-] / (([OH-] - [RO-]) * 1E14 * Ka).
float strongBaseAcid(const StrongBaseValues& v);
// [OH-] = [RO-] + [RO-] / (([ROH] - [RO-]) * 1E14 * Ka).
float strongBaseHydroxide(const StrongBaseValues& v);

// The quadratic a*x^2 + b*x + c = 0 in x = [RO-], each coefficient in single
// precision: a = K, b = -K*[ROH] - K*[OH-] - 1, c = K*[ROH]*[OH-].
struct QuadraticCoefficients {
  float a;
  float b;
  float c;
};
QuadraticCoefficients strongBaseQuadratic(const StrongBaseValues& v);

// [RO-]/[ROH] for a root x: x / ([ROH]stoi - x).
float anionToAcidRatio(float anion, float acid);

// In single precision the textbook roots and the ratio x / ([ROH]stoi - x)
// subtract nearly equal numbers whenever the reaction goes far (K of about
// 1E+08 and more): acetic acid with NaOH gives a negative ratio. So each value
// is also computed without cancellation, in double from K as stored (the
// quadratic's a), and the textbook value is printed only where it is within
// 1 % of that accurate value.

// K^2 ([ROH] - [OH-])^2 + 2K ([ROH] + [OH-]) + 1, the discriminant of the
// [RO-] quadratic in a form that does not cancel (at least 1 for positive
// entries), in double.
double strongBaseDiscriminant(const StrongBaseValues& v);

// True only when that discriminant is negative, which takes negative entries.
// The textbook discriminant in single precision can fall below 0 for positive
// ones (.1, .1, .10000001 gives -1.3107175E+16 for 4.0055513E+12).
bool anionRootsAreImaginary(const StrongBaseValues& v);

// One root of the [RO-] quadratic: the value printed (the textbook root where
// it is within 1 % of the accurate one) and the accurate value in double.
struct AnionRoot {
  float printed;
  double accurate;
};
AnionRoot anionRootPlus(const StrongBaseValues& v);
AnionRoot anionRootMinus(const StrongBaseValues& v);

// [RO-]/[ROH] printed for a root: anionToAcidRatio of the printed root where it
// is within 1 % of the accurate ratio, which comes from whichever of
// x / ([ROH] - x) and K ([OH-] - x) (equal by the equilibrium relation) has the
// larger difference. For 1.8E-05, .05, .1 the root below [ROH] gives 9.0E+07,
// where x / ([ROH] - x) in single precision gives -3355444.
float anionRatio(const StrongBaseValues& v, const AnionRoot& root);

}  // namespace titralon::equilibrium
