// SPDX-License-Identifier: MIT
#pragma once

// How the fits of the command line write their numbers: in TSV and JSON the
// shortest text that reads back to the same double, in plain text 7
// significant digits. A value that is not finite is the empty text (null in
// JSON).

#include <optional>
#include <string>

#include "cli/record.h"

namespace titralon::cli {

std::string fitNumber(double value, Format format);

// As fitNumber; none is the empty text (null in JSON).
std::string fitNumber(const std::optional<double>& value, Format format);

}  // namespace titralon::cli
