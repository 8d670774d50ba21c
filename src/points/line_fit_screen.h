// SPDX-License-Identifier: MIT
#pragma once

// The fit and character plot every screen of a point set shares.

#include <optional>
#include <string_view>

#include "points/line_fit.h"
#include "points/point_set.h"

namespace titralon {
class ConsoleScreen;
}

namespace titralon::points {

// Draws the 14-row character plot of the points and the fitted line from the
// cursor (at column 1 of a fresh line): the line's "." rows in green, then
// the points' rows in yellow written over them from column 1, the axis and
// the xmin and xmax labels. Leaves colour 7 and the cursor at column 1 of the
// line below the plot.
void roughPlot(ConsoleScreen& console, const PointSet& points, const LineFit& fit);

// The message for points through which no line goes.
std::string_view noLineMessage(NoLine why);

// The fit of the x and y columns, then its plot; what every point-set
// calculator does before printing its results. Where no line goes through
// the points, shows why as an error message, waits for a key and gives
// nothing: the calculator then goes back to the main menu (any points the
// user chose to save are saved by then).
std::optional<LineFit> fitAndPlot(ConsoleScreen& console, const PointSet& points);

}  // namespace titralon::points
