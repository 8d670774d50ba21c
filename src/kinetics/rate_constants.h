// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "points/line_fit.h"

// Rate constants from points (fraction reacted x, time t): each point is put
// in the linear form of its rate law, y against t, and the slope of the fitted
// line gives the constant.
namespace titralon::kinetics {

enum class RateOrder { First, Second, Zero };

// The typed choice rounded (halves to even): 2 second order, 3 zero order,
// every other value of 0..255 first order. Below 0 or above 255 raises
// IllegalFunctionCall, outside the 16-bit range Overflow.
RateOrder rateOrderOf(float typed);

// Seconds per unit of the typed time unit: exactly "m" 60, exactly "h" 3600,
// anything else 1 (seconds).
float secondsPerUnit(std::string_view unit);

// The time in seconds: t * secondsPerUnit.
float toSeconds(float t, float secondsPerUnit);

// First order: y = ln(1 / (1 - x)).
float firstOrderY(float x);
// Second order with Ao != Bo: y = ln((Ao - x*Ao)*Bo) - ln((Bo - x*Ao)*Ao).
float secondOrderY(float x, float ao, float bo);
// Second order with Ao = Bo: y = x / (1 - x).
float equalConcentrationY(float x);

// The half-life of a first-order constant: ln 2 / k.
float halfLife(float k);
// A second-order slope (or its sigma) as k2: over Ao - Bo, or over Ao when
// Ao = Bo.
float perConcentration(float value, float ao, float bo);
// The sigma of k2: the slope's sigma over the same divisor, as a magnitude,
// so that Ao < Bo (a negative Ao - Bo) gives no negative deviation.
float sigmaPerConcentration(float sigma, float ao, float bo);

}  // namespace titralon::kinetics
