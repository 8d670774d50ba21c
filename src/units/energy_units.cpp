#include "units/energy_units.h"

#include <string>

#include "shell/checked.h"
#include "shell/console_screen.h"
#include "shell/palette.h"
#include "units/screen_parts.h"
#include "units/screens.h"

namespace titralon::units {

using namespace palette;

namespace {
constexpr std::string_view kWavelength = "nm";
}  // namespace

const EnergyUnit* findEnergyUnit(std::string_view abbreviation) {
  for (const EnergyUnit& unit : kEnergyUnits)
    if (unit.abbreviation == abbreviation) return &unit;
  return nullptr;
}

EnergyConversion convertEnergy(float value, std::string_view source, std::string_view target) {
  EnergyConversion c;
  c.working = value;

  c.source = findEnergyUnit(source);
  if (c.source) {
    c.toBase = c.source->toBase;
    (c.source->kind == EnergyKind::Energy ? c.sourceLabel : c.targetLabel) = c.source->label;
    if (source == kWavelength) c.working = toSingle(checkedDivide(1.0, value));
  }

  c.target = findEnergyUnit(target);
  if (c.target) {
    c.fromBase = c.target->fromBase;
    (c.target->kind == EnergyKind::Energy ? c.sourceLabel : c.targetLabel) = {};
    if (target == kWavelength && c.toBase != 0) {
      c.working = toSingle(checkedDivide(1.0, value));
      c.toBase = toSingle(checkedDivide(1.0, c.toBase));
    }
  }
  c.wavelengthToWavelength = source == kWavelength && target == kWavelength;
  if (c.wavelengthToWavelength) c.working = value;
  return c;
}

float EnergyConversion::result() const {
  if (wavelengthToWavelength) return working;
  return toSingle(static_cast<double>(toBase) * fromBase * working);
}

namespace {

constexpr LegendColumns kLegendColumns{20, 45, 65};

constexpr LegendRow kLegend[] = {
    {"UNIT", "ABBREVIATION", "UNIT", "ABBREVIATION"},
    {"====", "============", "====", "============"},
    {"Calories", "cal", "Liter-atm.", "l atm"},
    {"Kilocalories", "kcal", "          ", "     "},
    {"Joules", "J", "    ", "     "},
    {"Kilojoules", "kJ", "nm", "nm"},
    {"electron volts", "eV", "cm -1", "K"},
    {"Kilowatt-hours", "kW hr", "Hz    ", "Hz     "},
};

void drawLegend(ConsoleScreen& console) {
  console.clearScreen();
  console.moveCursor(10, 1);
  console.toColumn(25);
  console.printText("Energy and Spectroscopy Units", Ending::LineEnd);
  console.blankLine();
  for (const LegendRow& r : kLegend) printLegendRow(console, kLegendColumns, r);
  printLegendRow(console, kLegendColumns, "Horsepower-hours", "hp hr");
  printLegendRow(console, kLegendColumns, "Foot pounds", "ft lb  ");
}

// One pass: legend, typed line, result or message; true to go again.
bool energyUnitsPass(ConsoleScreen& console) {
  drawLegend(console);
  console.blankLine();
  console.blankLine();
  console.blankLine();
  printValueUnitsLegend(console);
  const auto [value, source, target] =
      console.promptedInput<float, std::string, std::string>("", QuestionMark::Yes);

  const EnergyConversion c = convertEnergy(value, source, target);
  if (!source.empty() && !target.empty()) {
    if (!c.source) {
      printNotRecognised(console, source, "' , use abbreviations shown above");
    } else if (!c.target) {
      printNotRecognised(console, target, "' , use abbreviations shown above");
    } else {
      console.blankLine();
      console.printNumber(value);
      console.printText(source);
      console.printText(c.sourceLabel);
      console.printText(" =");
      console.printNumber(c.result());
      console.printText(target);
      console.printText(c.targetLabel, Ending::LineEnd);
    }
  }
  console.blankLine();
  return console.continuePrompt(prompts::kEnergyUnits);
}

}  // namespace

void energyUnitsScreen(ConsoleScreen& console) {
  while (units::energyUnitsPass(console)) {
  }
}

}  // namespace titralon::units
