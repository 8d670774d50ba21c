// SPDX-License-Identifier: MIT
#pragma once

#include "points/line_fit.h"

// Lineweaver-Burk plots: 1/Vo against 1/[S] is a line with intercept 1/Vmax
// and slope Km/Vmax; with a competitive inhibitor the slope over the
// intercept is the apparent Km = Km (1 + [I]/Ki).
namespace titralon::kinetics {

enum class EnzymeChoice { Plain, Inhibitor, None };

// The typed choice rounded (halves to even): 2 the inhibitor calculation, 3
// none, every other value of 0..255 the plain one. Below 0 or above 255 raises
// IllegalFunctionCall, outside the 16-bit range Overflow.
EnzymeChoice enzymeChoiceOf(float typed);

// 1 / v, for the plot's axes: 1/Vo and 1/[S].
float reciprocal(float v);

// Vmax = 1 / b.
float maximumVelocity(const points::LineFit& fit);
// Km = m / b.
float michaelisConstant(const points::LineFit& fit);
// Ki = Km / (m/b - Km) * [I], with the typed (uninhibited) Km.
float inhibitorConstant(const points::LineFit& fit, float km, float inhibitor);

}  // namespace titralon::kinetics
