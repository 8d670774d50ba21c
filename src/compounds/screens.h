#pragma once

namespace titralon {
class ConsoleScreen;
}

// This area's calculators, each entered with the console from its menu item.
// A screen runs its own repeat loop and returns when the user leaves it.
namespace titralon::compounds {

void compoundsFileScreen(ConsoleScreen& console);  // 30

}  // namespace titralon::compounds
