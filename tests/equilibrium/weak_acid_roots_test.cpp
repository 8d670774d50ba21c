// SPDX-License-Identifier: MIT
// Seeded sweeps over realistic entries of the two quadratic cases: every
// printed value within 1 % of a root found by bisection in long double, and
// no condition raised.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>

#include "equilibrium/weak_acid_strong_base.h"
#include "equilibrium/weak_acid_weak_base.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::equilibrium;
namespace {

// The zero of f between lo and hi, where f(lo) and f(hi) have opposite signs,
// to the last bit of a long double.
template <class F>
long double bisect(F f, long double lo, long double hi) {
  const bool positiveAtHi = f(hi) > 0;
  for (;;) {
    const long double mid = lo + (hi - lo) / 2;
    if (mid == lo || mid == hi) return mid;
    const long double value = f(mid);
    if (value == 0) return mid;
    ((value > 0) == positiveAtHi ? hi : lo) = mid;
  }
}

// K as the calculators store it: the product rounded to single precision.
float stored(double k) {
  return static_cast<float>(k);
}

class Sweep {
 public:
  // Log-uniform between the powers of ten lo and hi, rounded to single precision.
  float draw(double lo, double hi) {
    return static_cast<float>(
        std::pow(10.0, std::uniform_real_distribution<double>(lo, hi)(random_)));
  }

 private:
  std::mt19937_64 random_{19750412};
};

void expectWithinOnePercent(float printed, long double reference) {
  EXPECT_LE(std::fabs(printed - reference), 0.01L * std::fabs(reference))
      << printed << " against " << static_cast<double>(reference);
}

TEST(WeakAcidStrongBaseSweep, RootsAndRatiosWithinOnePercent) {
  Sweep sweep;
  for (int i = 0; i < 20000; ++i) {
    float acid = sweep.draw(-4, 0), hydroxide = sweep.draw(-4, 0);
    if (acid == hydroxide) continue;
    if (acid > hydroxide) std::swap(acid, hydroxide);
    const StrongBaseValues v{sweep.draw(-12, -1), acid, hydroxide, 0};
    SCOPED_TRACE(::testing::Message() << v.ka << ", " << v.acid << ", " << v.hydroxide);

    // f(x) = K ([ROH] - x) ([OH-] - x) - x is positive at 0, negative at [ROH]
    // and at [OH-], and positive again at the sum of the roots.
    const long double k = stored(static_cast<double>(v.ka) * 1E14f);
    const long double r = v.acid, oh = v.hydroxide;
    const auto f = [&](long double x) { return k * (r - x) * (oh - x) - x; };
    const long double below = bisect(f, 0, r);                // the minus-sign root
    const long double above = bisect(f, oh, r + oh + 1 / k);  // the plus-sign root

    const auto outcome = conditionOf([&] {
      EXPECT_FALSE(anionRootsAreImaginary(v));
      const AnionRoot x1 = anionRootPlus(v);
      expectWithinOnePercent(x1.printed, above);
      expectWithinOnePercent(anionRatio(v, x1), above / (r - above));
      const AnionRoot x2 = anionRootMinus(v);
      expectWithinOnePercent(x2.printed, below);
      expectWithinOnePercent(anionRatio(v, x2), below / (r - below));
    });
    ASSERT_FALSE(outcome.has_value()) << "condition " << static_cast<int>(*outcome);
  }
}

TEST(WeakAcidWeakBaseSweep, RootsWithinOnePercent) {
  Sweep sweep;
  for (int i = 0; i < 20000; ++i) {
    const WeakBaseValues v{sweep.draw(-12, -1), sweep.draw(-12, -1), sweep.draw(-4, 0),
                           sweep.draw(-4, 0), 0};
    SCOPED_TRACE(::testing::Message() << v.ka << ", " << v.kb << ", " << v.acid << ", " << v.base);
    const long double k = stored(static_cast<double>(v.ka) * v.kb * 1E14f);
    if (k == 1) continue;  // linear: its own test

    // f(x) = K ([ROH] - x) ([B] - x) - x^2 is positive at 0 and negative at the
    // smaller amount: the root between is the minus-sign one. The other root
    // lies past the larger amount for K > 1 (below the sum of the roots
    // K ([ROH] + [B]) / (K - 1) plus 1) and is negative for K < 1.
    const long double r = v.acid, b = v.base;
    const auto f = [&](long double x) { return k * (r - x) * (b - x) - x * x; };
    const long double sum = k * (r + b) / (k - 1);
    const long double meaningful = bisect(f, 0, std::fmin(r, b));
    const long double other = k > 1 ? bisect(f, std::fmax(r, b), sum + 1) : bisect(f, sum - 1, 0);

    const auto outcome = conditionOf([&] {
      expectWithinOnePercent(weakBaseRootMinus(v), meaningful);
      expectWithinOnePercent(weakBaseRootPlus(v), other);
    });
    ASSERT_FALSE(outcome.has_value()) << "condition " << static_cast<int>(*outcome);
  }
}

}  // namespace
}  // namespace titralon::test
