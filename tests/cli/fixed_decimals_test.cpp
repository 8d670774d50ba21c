// SPDX-License-Identifier: MIT
// Tests of the command line's numbers with six decimals.
#include "cli/fixed_decimals.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace titralon::test {
namespace {

std::string reference(double value) {
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, r.ptr);
}

std::string written(double value) {
  return cli::sixDecimals(value);
}

TEST(SixDecimals, AsPrintfRoundsTheExactValue) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {194.0803755745, "194.080376"},
      {-0.000548579909, "-0.000549"},
      {0, "0.000000"},
      {-0.0, "-0.000000"},
      {12, "12.000000"},
      {0.0078125, "0.007812"},
      {0.0234375, "0.023438"},
      {999999999.9999996, "1000000000.000000"},
      {1e15, "1000000000000000.000000"},  // beyond the integer way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(written(c.value), c.text);
    EXPECT_EQ(written(c.value), reference(c.value));
  }
}

TEST(SixDecimals, MatchesToCharsOnManyValues) {
  // Masses and m/z over their whole range, values just beside the halves of
  // the sixth decimal, and random bit patterns of every size.
  std::mt19937_64 rng(23);
  int failures = 0;
  const auto check = [&](double v) {
    if (!std::isfinite(v)) return;
    if (written(v) != reference(v) && ++failures <= 10)
      ADD_FAILURE() << std::hexfloat << v << ": " << written(v) << " vs " << reference(v);
  };
  std::uniform_real_distribution<double> mass(0, 30000);
  for (int i = 0; i < 300000; ++i) {
    const double m = mass(rng);
    check(m);
    check(-m / 1000);
    const double half = (std::floor(m * 1e6) + 0.5) / 1e6;  // near a half of the sixth decimal
    check(std::nextafter(half, 0.0));
    check(half);
    check(std::nextafter(half, 1e9));
  }
  for (int i = 0; i < 300000; ++i) {
    const std::uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    check(v);
  }
  EXPECT_EQ(failures, 0);
}

// Every count of decimals the command line uses (percentages have 4), the
// same way: percentages, values beside the halves of the last decimal.
TEST(FixedDecimals, MatchesToCharsForEveryCount) {
  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> percent(0, 100);
  int failures = 0;
  for (int decimals = 0; decimals <= 8; ++decimals) {
    const double scale = std::pow(10.0, decimals);
    const auto check = [&](double v) {
      char buffer[400];
      const auto r =
          std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
      const std::string expected(buffer, r.ptr);
      const std::string got(cli::FixedDecimals(v, decimals).view());
      if (got != expected && ++failures <= 10)
        ADD_FAILURE() << decimals << " decimals, " << std::hexfloat << v << ": " << got << " vs "
                      << expected;
      EXPECT_EQ(cli::fixedDecimals(v, decimals), got);
    };
    for (int i = 0; i < 50000; ++i) {
      const double p = percent(rng);
      check(p);
      check(-p);
      const double half = (std::floor(p * scale) + 0.5) / scale;
      check(std::nextafter(half, 0.0));
      check(half);
      check(std::nextafter(half, 1e9));
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace titralon::test
