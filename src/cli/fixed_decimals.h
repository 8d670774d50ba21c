// SPDX-License-Identifier: MIT
#pragma once

// Numbers of the command line written with a fixed number of decimals.

#include <cstddef>
#include <string>
#include <string_view>

namespace titralon::cli {

// The value with `decimals` decimals (0 to 17), rounded from its exact binary
// value as printf's "%.*f" rounds it (halves to even), in a buffer of its
// own: a batch writes millions of them without making a string for each.
class FixedDecimals {
 public:
  FixedDecimals(double value, int decimals);
  std::string_view view() const { return {text_, size_}; }

 private:
  char text_[400];  // the largest double has 309 digits before the point
  std::size_t size_ = 0;
};

// The value with 6 decimals: "194.080376", "-0.000549".
std::string sixDecimals(double value);

// The value with `decimals` decimals.
std::string fixedDecimals(double value, int decimals);

}  // namespace titralon::cli
