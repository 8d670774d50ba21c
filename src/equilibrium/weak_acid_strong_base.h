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

}  // namespace titralon::equilibrium
