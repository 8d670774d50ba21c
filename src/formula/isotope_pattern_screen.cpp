// SPDX-License-Identifier: MIT
// Menu item 26: the isotope pattern of a molecular ion.
#include "formula/isotope_pattern_screen.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include "formula/isotope_accurate.h"
#include "formula/isotope_pattern.h"
#include "formula/screens.h"
#include "shell/checked.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"

namespace titralon::formula {

namespace {

// The prompt that ends the screen, and the keys that repeat it; its row is
// filled to column 80.
constexpr EndPrompt kEndPrompt{.text = "Press 'c' to continue, press 'm' to return to main menu: ",
                               .repeatKeys = keys::kLowerC,
                               .fillsRow = true};

}  // namespace

float systemTimeOfDay() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction = duration<double>(now - system_clock::from_time_t(seconds)).count();
  return static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction);
}

namespace {

using namespace palette;

constexpr int kCyanBackground = kLightCyan;  // shows as cyan

IsotopeCounts askCounts(ConsoleScreen& c) {
  c.clearScreen();
  c.blankLine();
  c.setColors(kCyan, kBlack);
  c.printText("Calculates masses and isotopic abundance ratios for any formula:", Ending::LineEnd);
  c.printText("C H O N F Cl Br I P", Ending::LineEnd);
  c.setColors(kWhite);
  c.blankLine();
  c.blankLine();
  IsotopeCounts n;
  n.carbon = c.inputNumber("Enter number of C atoms:", QuestionMark::No);
  n.hydrogen = c.inputNumber("Enter number of H atoms:", QuestionMark::No);
  n.oxygen = c.inputNumber("Enter number of O atoms:", QuestionMark::No);
  n.nitrogen = c.inputNumber("Enter number of N atoms:", QuestionMark::No);
  n.chlorine = c.inputNumber("Enter number of Cl atoms:", QuestionMark::No);
  n.bromine = c.inputNumber("Enter number of Br atoms:", QuestionMark::No);
  n.iodine = c.inputNumber("Enter number of I atoms:", QuestionMark::No);
  n.fluorine = c.inputNumber("Enter number of F atoms:", QuestionMark::No);
  n.phosphorus = c.inputNumber("Enter number of P atoms:", QuestionMark::No);
  return n;
}

// The keyboard and the progress display while the pattern is worked out.
class ProgressHooks : public EnumerationHooks {
 public:
  ProgressHooks(ConsoleScreen& console, float carbon, const TimeOfDay& clock,
                const PollClock& pollClock)
      : console_(console), carbon_(carbon), clock_(clock), pollClock_(pollClock) {}

  // Any key but Esc is taken out of the buffer and dropped. The enumeration
  // asks in a hot loop, so the keyboard is looked at every 10 ms at most.
  bool escapePressed() override {
    const auto now = pollClock_();
    if (now - lastPoll_ < kPollInterval) return false;
    lastPoll_ = now;
    return console_.pollKey() == keys::kEscape;
  }

  // Shown only for a molecule with carbon: "Calculating..." at the first
  // pass, then the estimate (time so far x passes left / passes done), drawn
  // again at most every 100 ms: a fast calculation is not slowed by drawing.
  void carbonPass(std::int64_t c) override {
    if (carbon_ == 0) return;
    const auto drawnAt = pollClock_();
    if (c != 0 && drawnAt - lastDrawn_ < kDrawInterval) return;
    lastDrawn_ = drawnAt;
    if (c == 0) {
      start_ = clock_();
      console_.setColors(kRed, kBlack);
      console_.clearScreen();
      console_.printText("Calculating...", Ending::LineEnd);
      return;
    }
    const float now = clock_();
    console_.clearScreen();
    console_.blankLine();
    console_.blankLine();
    console_.blankLine();
    // The estimate is computed after the clearing, so an overflow shows on the cleared screen.
    const float estimate = remainingMinutes(start_, now, carbon_, c);
    if (estimate > 0.5f) {
      console_.printText("Calculation will be finished in about");
      console_.printInteger(toInt16(estimate));
      console_.printText("minute(s).", Ending::LineEnd);
    } else {
      console_.printText("Calculation will be finished soon.", Ending::LineEnd);
    }
  }

 private:
  ConsoleScreen& console_;
  float carbon_;
  const TimeOfDay& clock_;
  const PollClock& pollClock_;
  float start_ = 0;
  static constexpr auto kPollInterval = std::chrono::milliseconds(10);
  static constexpr auto kDrawInterval = std::chrono::milliseconds(100);
  std::chrono::steady_clock::time_point lastDrawn_{};
  std::chrono::steady_clock::time_point lastPoll_{};
};

// The ten lowest masses (heaviest first) relative to the lowest, then the
// composition and the exact mass.
void printPattern(ConsoleScreen& c, const IsotopeCounts& n, const ShownPattern& pattern) {
  c.setColors(kBlack, kCyanBackground);
  c.clearScreen();
  for (int i = 0; i < 4; ++i) c.blankLine();
  c.printText(" Mass", Ending::Zone);
  c.printText("Abundance", Ending::LineEnd);
  for (std::size_t s = pattern.rows.size(); s >= 2; --s) {
    c.printNumber(pattern.rows[s - 1].mass, Ending::Zone);
    c.printNumber(pattern.rows[s - 1].abundance, Ending::LineEnd);
  }
  c.printNumber(pattern.rows[0].mass, Ending::Zone);
  c.printInteger(100, Ending::LineEnd);
  c.printText(" ____", Ending::Zone);
  c.printText("_________", Ending::LineEnd);
  c.blankLine();
  c.printText(" Mass", Ending::Zone);
  c.printText("Abundance", Ending::LineEnd);
  c.blankLine();
  c.blankLine();
  c.printText(" Composition:", Ending::LineEnd);
  // This order differs from the prompts' on purpose.
  const std::pair<std::string_view, float> composition[] = {
      {" C ", n.carbon},  {", H ", n.hydrogen},  {", N ", n.nitrogen},
      {", O ", n.oxygen}, {", Cl ", n.chlorine}, {", Br ", n.bromine},
      {", I ", n.iodine}, {", F ", n.fluorine},  {", P ", n.phosphorus}};
  for (const auto& [label, count] : composition) {
    c.printText(label);
    c.printNumber(count);
  }
  c.printText("", Ending::LineEnd);  // ends the composition line
  c.blankLine();
  c.setColors(kLightRed, kBlack);
  c.printText("High precision mass of molecular ion = ");
  c.printNumber(exactMass(n));
  c.toColumn(80);
  c.printText(" ", Ending::LineEnd);
}

// One pass: the counts, the pattern and the exact mass; Escape during the
// enumeration leaves with the bell.
PassEnd isotopePatternPass(ConsoleScreen& c, const TimeOfDay& clock, const PollClock& pollClock) {
  const IsotopeCounts counts = askCounts(c);
  std::optional<ShownPattern> peaks;
  {
    ProgressHooks hooks(c, counts.carbon, clock, pollClock);
    peaks = shownIsotopePattern(counts, hooks);
  }
  if (!peaks) {
    c.soundBell();
    return PassEnd::Leave;
  }
  printPattern(c, counts, *peaks);
  c.setColors(kWhite, kBlack);
  // Every working value of this calculator lives in this pass alone, so
  // the next calculation starts from nothing.
  peaks.reset();
  c.blankLine();
  c.blankLine();
  c.blankLine();
  return PassEnd::Prompt;
}

}  // namespace

void isotopePatternScreen(ConsoleScreen& c, const TimeOfDay& clock, const PollClock& pollClock) {
  repeatScreen(c, kEndPrompt, [&](ConsoleScreen& console) {
    return isotopePatternPass(console, clock, pollClock);
  });
}

void isotopePatternScreen(ConsoleScreen& console) {
  isotopePatternScreen(console, systemTimeOfDay);
}

}  // namespace titralon::formula
