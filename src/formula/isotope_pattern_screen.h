#pragma once

#include <functional>

namespace titralon {
class ConsoleScreen;
}

namespace titralon::formula {

// The time of day in seconds since midnight, with fractions.
using TimeOfDay = std::function<float()>;

// The system clock's local time of day.
float systemTimeOfDay();

// Menu item 26 with the clock its progress estimate reads; the menu's entry
// point uses the system clock.
void isotopePatternScreen(ConsoleScreen& console, const TimeOfDay& clock);

}  // namespace titralon::formula
