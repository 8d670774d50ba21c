// SPDX-License-Identifier: MIT
#pragma once

// The point-set dialogue every screen of a point set shares.

#include "points/point_set.h"

namespace titralon {
class ConsoleScreen;
}

namespace titralon::points {

// The point-set dialogue of one use, in colour 7 from the cursor: the
// file-or-keyboard question, keyboard entry or loading, the listing
// "Current data file:", the edit loop and saving, with the use's differences
// taken from its variant. False when a data file could not be loaded: its
// message has been shown and the calculator goes back to the main menu.
bool pointSetDialogue(ConsoleScreen& console, PointSetUse use, PointSet& points);

}  // namespace titralon::points
