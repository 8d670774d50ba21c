// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "points/line_fit.h"

// The least-squares line y = m*x + b, evaluated either way, and the slope's
// standard deviation as a percentage of the slope.
namespace titralon::math {

// |sigma * 100 / m|; nothing for a slope of 0, of which there is no percentage.
std::optional<float> sigmaPercent(const points::LineFit& fit);

// y = m*x + b; for a fitted line, by the printed-digits rule against the
// centred line's value (13.00752 where m*x + b alone gives 12.97324).
float yAt(const points::LineFit& fit, float x);

// x = (y - b) / m, by the same rule for a fitted line; nothing for a slope of
// 0, a level line that gives no x for a y.
std::optional<float> xAt(const points::LineFit& fit, float y);

}  // namespace titralon::math
