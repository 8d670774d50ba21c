// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "points/line_fit.h"

// The least-squares line y = m*x + b, evaluated either way, and the slope's
// standard deviation as a percentage of the slope.
namespace titralon::math {

// |sigma * 100 / m|; nothing for a slope of 0, of which there is no percentage.
std::optional<float> sigmaPercent(const points::LineFit& fit);

// y = m*x + b
float yAt(const points::LineFit& fit, float x);

// x = (y - b) / m; nothing for a slope of 0, a level line that gives no x for a y.
std::optional<float> xAt(const points::LineFit& fit, float y);

}  // namespace titralon::math
