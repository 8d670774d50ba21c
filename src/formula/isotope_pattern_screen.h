// SPDX-License-Identifier: MIT
#pragma once

// The isotope screen with its clocks given, so tests can replace them.

#include <chrono>
#include <functional>

namespace titralon {
class ConsoleScreen;
}

namespace titralon::formula {

// The time of day in seconds since midnight, with fractions.
using TimeOfDay = std::function<float()>;

// The system clock's local time of day.
float systemTimeOfDay();

// The monotonic clock that spaces the keyboard polls during the calculation.
using PollClock = std::function<std::chrono::steady_clock::time_point()>;

// Menu item 26 with the clock its progress estimate reads and the clock that
// spaces its keyboard polls; the menu's entry point uses the system clocks.
void isotopePatternScreen(ConsoleScreen& console, const TimeOfDay& clock,
                          const PollClock& pollClock = std::chrono::steady_clock::now);

}  // namespace titralon::formula
