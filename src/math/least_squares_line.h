#pragma once

#include "points/line_fit.h"

// The least-squares line y = m*x + b, evaluated either way, and the slope's
// standard deviation as a percentage of the slope.
namespace titralon::math {

// |sigma * 100 / m|
float sigmaPercent(const points::LineFit& fit);

// y = m*x + b
float yAt(const points::LineFit& fit, float x);

// x = (y - b) / m
float xAt(const points::LineFit& fit, float y);

}  // namespace titralon::math
