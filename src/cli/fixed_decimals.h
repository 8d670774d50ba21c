// SPDX-License-Identifier: MIT
#pragma once

// Numbers of the command line written with a fixed number of decimals.

#include <string>

namespace titralon::cli {

// The value with 6 decimals, rounded from its exact binary value as printf's
// "%.6f" rounds it (halves to even): "194.080376", "-0.000549".
std::string sixDecimals(double value);

// The value with `decimals` decimals (0 to 17), rounded as "%.*f" rounds it.
std::string fixedDecimals(double value, int decimals);

}  // namespace titralon::cli
