// SPDX-License-Identifier: MIT
#pragma once

#include "equilibrium/weak_acid_strong_base.h"

// The proton transfer ROH + B <===> RO- + BH+ with ROH limiting:
// K = Ka * Kb * 1E14 = [RO-]^2 / (([ROH]stoi - [RO-]) * ([B]stoi - [RO-])).
namespace titralon::equilibrium {

// The five quantities of one pass, as typed (0 stands for the one to find).
struct WeakBaseValues {
  float ka;     // acid constant of ROH
  float kb;     // base constant of B
  float acid;   // [ROH]stoi
  float base;   // [B]stoi
  float anion;  // [RO-] (= [BH+]) at equilibrium
};

enum class WeakBaseUnknown { Ka, Kb, Acid, Base, Anion };

// The first quantity that is exactly 0, in the order Ka, Kb, [ROH], [B],
// [RO-]; Ka when none is.
WeakBaseUnknown weakBaseUnknown(const WeakBaseValues& v);

// Ka = x^2 / (([B] - x) * ([ROH] - x) * 1E14 * Kb), x = [RO-].
float weakBaseKa(const WeakBaseValues& v);
// Kb = x^2 / (([B] - x) * ([ROH] - x) * 1E14 * Ka).
float weakBaseKb(const WeakBaseValues& v);
// [ROH] = x^2 / (([B] - x) * 1E14 * Kb * Ka) + x.
float weakBaseAcid(const WeakBaseValues& v);
// [B] = x^2 / (([ROH] - x) * 1E14 * Kb * Ka) + x.
float weakBaseBase(const WeakBaseValues& v);

// The quadratic in [RO-], each coefficient in single precision:
// a = K - 1 (K rounded first, so a is 0 when K is exactly 1),
// b = -Ka * ([ROH] + [B]) * Kb * 1E14, c = K * [B] * [ROH].
QuadraticCoefficients weakBaseQuadratic(const WeakBaseValues& v);

// In single precision the textbook roots cancel whenever K is near 1 or large
// (1E-3, 1E-3, .1, .1 makes the discriminant negative), so each root is also
// computed without cancellation, in double from K as stored, and the textbook
// root is printed only where it is within 1 % of that accurate root.

// K^2 ([ROH] - [B])^2 + 4K [ROH] [B], the discriminant of the [RO-] quadratic
// in a form that does not cancel, in double.
double weakBaseDiscriminant(const WeakBaseValues& v);

// The roots printed, each the textbook root where it is within 1 % of the
// accurate one. With K exactly 1 (a = 0) the equation is linear: its root
// c / -b is the minus-sign root for positive amounts, while the plus-sign
// root keeps the textbook division by zero, having no finite value.
float weakBaseRootMinus(const WeakBaseValues& v);
float weakBaseRootPlus(const WeakBaseValues& v);

}  // namespace titralon::equilibrium
