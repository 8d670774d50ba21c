// SPDX-License-Identifier: MIT
// Numbers with a fixed number of decimals.
#include "cli/fixed_decimals.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace titralon::cli {

std::string sixDecimals(double value) {
  // A batch writes eight of these per formula: integer arithmetic where it
  // is sure, std::to_chars (correct, and several times slower) where not.
  // Below 1e5 the product with 10^6 is within 1e-5 of exact, so its
  // rounding is the exact value's unless that lies within 1e-4 of a half.
  const double magnitude = std::fabs(value);
  if (magnitude < 1e5) {
    const double scaled = magnitude * 1e6;
    auto units = static_cast<std::uint64_t>(scaled);  // millionths, truncated
    const double rest = scaled - static_cast<double>(units);
    if (std::fabs(rest - 0.5) > 1e-4) {
      if (rest > 0.5) ++units;
      char buffer[24];
      char* end = buffer + sizeof buffer;
      char* p = end;
      for (int i = 0; i < 6; ++i, units /= 10) *--p = static_cast<char>('0' + units % 10);
      *--p = '.';
      do {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
      } while (units != 0);
      if (std::signbit(value)) *--p = '-';
      return std::string(p, end);
    }
  }
  char buffer[400];  // the largest double has 309 digits before the point
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

std::string fixedDecimals(double value, int decimals) {
  if (decimals == 6) return sixDecimals(value);
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

}  // namespace titralon::cli
