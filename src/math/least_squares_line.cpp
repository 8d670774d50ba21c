// The least-squares line evaluated for x or for y, and the slope's relative deviation.
#include "math/least_squares_line.h"

#include <cmath>

#include "shell/checked.h"

namespace titralon::math {

float sigmaPercent(const points::LineFit& fit) {
  return toSingle(std::fabs(checkedDivide(static_cast<double>(fit.sigma) * 100.0, fit.m)));
}

float yAt(const points::LineFit& fit, float x) {
  return toSingle(static_cast<double>(fit.m) * x + fit.b);
}

float xAt(const points::LineFit& fit, float y) {
  return toSingle(checkedDivide(static_cast<double>(y) - fit.b, fit.m));
}

}  // namespace titralon::math
