// SPDX-License-Identifier: MIT
// The numbers of the fits.
#include "cli/fit_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace titralon::cli {

std::string fitNumber(double value, Format format) {
  // A quotient by a slope of 0 is no number: empty, null in JSON.
  if (!std::isfinite(value)) return {};
  char buf[40];
  if (format == Format::Plain) {
    const int n = std::snprintf(buf, sizeof buf, "%.7g", value);
    return std::string(buf, static_cast<std::size_t>(n));
  }
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string fitNumber(const std::optional<double>& value, Format format) {
  return value ? fitNumber(*value, format) : std::string();
}

}  // namespace titralon::cli
