// SPDX-License-Identifier: MIT
// titralon convert VALUE FROM TO | -: the units of the energy and the other
// unit conversions, named in any case.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "cli/text_split.h"
#include "shell/input_fields.h"
#include "units/energy_units.h"
#include "units/other_units.h"

namespace titralon::cli {

namespace {

// A unit of either calculator, as its table names it.
struct FoundUnit {
  // findUnit sets exactly one of the two pointers, and name() relies on it: with both null it
  // would read through a null pointer. They point into the unit tables and own nothing.
  const units::EnergyUnit* energy = nullptr;
  const units::Unit* other = nullptr;
  std::string_view name() const { return energy ? energy->abbreviation : other->abbreviation; }
};

// Names the command line takes beside the tables' abbreviations.
struct Alias {
  std::string_view name;
  std::string_view abbreviation;
};
constexpr Alias kAliases[] = {
    {"cm-1", "K"}, {"cm^-1", "K"}, {"1/cm", "K"}, {"mmHg", "Torr"}, {"mm Hg", "Torr"},
};

// The unit whose abbreviation is the text; the exact spelling first, then in
// any case (no two abbreviations differ in case alone); then the aliases.
std::optional<FoundUnit> findUnit(std::string_view text) {
  for (const Alias& a : kAliases)
    if (sameIgnoringCase(a.name, text)) text = a.abbreviation;
  for (bool exact : {true, false}) {
    const auto same = [&](std::string_view a) {
      return exact ? a == text : sameIgnoringCase(a, text);
    };
    for (const units::EnergyUnit& u : units::kEnergyUnits)
      if (same(u.abbreviation)) return FoundUnit{&u, nullptr};
    for (const units::Unit& u : units::kUnits)
      if (same(u.abbreviation)) return FoundUnit{nullptr, &u};
  }
  return std::nullopt;
}

// "a length", "an area".
std::string withArticle(std::string_view kind) {
  // Goes by the first letter, lower case only: "energy" gets "an", "mass" gets "a". An empty kind
  // gets "a".
  const bool vowel =
      !kind.empty() && std::string_view("aeiou").find(kind[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(kind);
}

// Used for inputs that fail before both units are known, so the error record shows the three texts
// as typed. It has to come before failInput, which does not return.
void addTyped(Record& r, std::string_view value, std::string_view from, std::string_view to) {
  r.text("value", value);
  r.text("from", from);
  r.text("to", to);
}

void convertOne(std::string_view valueText, std::string_view fromText, std::string_view toText,
                Record& r) {
  const ParsedNumber value = parseNumberField(valueText);
  if (value.status != ParseStatus::Ok) {
    addTyped(r, valueText, fromText, toText);
    failInput(value.status == ParseStatus::Overflow
                  ? "the value '" + std::string(valueText) +
                        "' is beyond the single-precision range"
                  : "the value '" + std::string(valueText) + "' is not a number");
  }
  const std::optional<FoundUnit> from = findUnit(fromText);
  const std::optional<FoundUnit> to = findUnit(toText);
  if (!from || !to) {
    addTyped(r, valueText, fromText, toText);
    failInput("unknown unit '" + std::string(from ? toText : fromText) + "'");
  }
  // The value as typed, on every line alike.
  r.text("value", trimBlanks(valueText));
  if (from->energy && to->energy) {
    // The units with the labels the energy screen prints: kcal/mol, kJ/mole.
    units::EnergyConversion c;
    try {
      c = units::convertEnergy(value.value, from->name(), to->name());
    } catch (const ConditionError&) {  // 0 nm: the units go out with the error
      r.text("from", from->name());
      r.text("to", to->name());
      throw;
    }
    r.text("from", std::string(from->name()) + std::string(c.sourceLabel));
    r.text("to", std::string(to->name()) + std::string(c.targetLabel));
    r.number("result", screenNumber(c.result()));
    return;
  }
  r.text("from", from->name());
  r.text("to", to->name());
  if (from->other && to->other && from->other->category == to->other->category) {
    r.number("result", screenNumber(units::convertUnit(value.value, *from->other, *to->other)));
  } else {
    const std::string_view fromKind = from->energy ? "energy" : from->other->category;
    const std::string_view toKind = to->energy ? "energy" : to->other->category;
    failInput("can't convert " + withArticle(fromKind) + " into " + withArticle(toKind));
  }
}

// One line of a batch: "VALUE, FROM, TO" or "VALUE FROM TO", where a unit
// may hold a blank ("kW hr"): the line is split where both halves are units.
void convertLine(std::string_view line, Record& r) {
  // One comma anywhere selects the comma form, where the fields are marked off and a unit such as
  // "kW hr" needs no search for the split.
  if (line.find(',') != std::string_view::npos) {
    const std::optional<Fields3> f = splitCommas3(line);
    if (!f) {
      r.text("value", line);
      failInput("not three fields 'VALUE, FROM, TO'");
    }
    convertOne(f->a, f->b, f->c, r);
    return;
  }
  const std::string_view trimmed = trimBlanks(line);
  // The first blank ends the value, so the number itself cannot contain one; everything after it
  // is the two units.
  const std::size_t end = trimmed.find_first_of(" \t");
  if (end == std::string_view::npos) {
    r.text("value", trimmed);
    failInput(trimmed.empty() ? "an empty line: 'VALUE FROM TO' expected"
                              : "no units: 'VALUE FROM TO' expected");
  }
  const std::string_view value = trimmed.substr(0, end);
  const std::string_view units = trimBlanks(trimmed.substr(end));
  // The first split point whose halves are both units; failing that, the
  // first one whose source is a unit, so that the unknown target is named.
  std::optional<std::pair<std::string_view, std::string_view>> both, sourceOnly, any;
  // Tries each blank as the border between the units. In "ft lb J" the first blank gives "ft" and
  // "lb J"; "ft" is a unit, so the pair is kept as sourceOnly, but the search goes on and finds
  // "ft lb" and "J". Stopping at the first known source would lose that conversion. In a run of
  // blanks the same trimmed pair comes up again, which changes nothing.
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] != ' ' && units[i] != '\t') continue;
    const std::string_view a = trimBlanks(units.substr(0, i));
    const std::string_view b = trimBlanks(units.substr(i));
    if (a.empty() || b.empty()) continue;
    if (!any) any.emplace(a, b);
    if (!findUnit(a)) continue;
    if (!sourceOnly) sourceOnly.emplace(a, b);
    if (findUnit(b)) {
      both.emplace(a, b);
      break;
    }
  }
  // The fallbacks only choose what convertOne will complain about: "kcal foo bar" names 'foo bar'
  // through sourceOnly, and "foo kJ" names 'foo' through any.
  const auto split = both ? both : sourceOnly ? sourceOnly : any;
  // Empty when the units are a single word: "5 kcal" is reported with value 5, from kcal and no
  // target.
  if (!split) {
    r.text("value", value);
    r.text("from", units);
    failInput("no target unit: 'VALUE FROM TO' expected");
  }
  convertOne(value, split->first, split->second, r);
}

constexpr const char* kUsage =
    "Usage: titralon [--json|--tsv] convert VALUE FROM TO\n"
    "       titralon [--json|--tsv] convert -\n"
    "\n"
    "Converts VALUE from the unit FROM to the unit TO, as the energy and the other\n"
    "unit conversions of the menu do; the units are named in any case. With -,\n"
    "reads one conversion a line from standard input, \"VALUE FROM TO\" or\n"
    "\"VALUE, FROM, TO\", and prints the results in the same order.\n"
    "\n"
    "Energy and spectroscopy: cal J kcal kJ \"kW hr\" \"l atm\" \"hp hr\" \"ft lb\",\n"
    "  nm, K (wavenumbers; also cm-1, cm^-1), eV, Hz; energies per mole. cal is\n"
    "  the international table calorie, 4.1868 J (kcal 4186.8 J), not the\n"
    "  thermochemical 4.184 J.\n"
    "Length: A in ft m km mile \"light yr\" parsec\n"
    "Area: barn \"sq cm\" \"sq in\" \"sq ft\" acre hectare \"sq km\" \"sq mi\"\n"
    "Volume: cc qt L gal bu bbl bbl(petr)\n"
    "Mass: au g lb kg ton\n"
    "Pressure: Torr (also mmHg) Pa bar \"lb/sq in\" ftH2O atm\n"
    "\n"
    "Fields: value (as typed), from, to (the units as the tables name them,\n"
    "with the energy screen's /mol or /mole where a conversion passes between\n"
    "a molar energy and a spectroscopic unit: 5 kcal eV is from kcal/mol), result\n"
    "(as the conversion screens print it).\n";

}  // namespace

Run declareConvert(CLI::App& command) {
  // Shared with the returned Run, because the parser fills the vector after this function has
  // returned.
  auto args = std::make_shared<std::vector<std::string>>();
  // One argument is allowed for "-" and three for a conversion. Two also pass the parser and are
  // refused by the Run.
  command.add_option("VALUE FROM TO", *args)->expected(1, 3)->required();
  command.footer(kUsage);
  return [args](const Streams& streams) {
    Output output(streams, "convert");
    output.setColumns({"value", "from", "to", "result"});
    if (args->size() == 1 && (*args)[0] == "-") {
      // Each line is an input of its own: one that fails gets its error record and the next lines
      // are still converted.
      forEachLine(streams.in, [&](std::string_view line) {
        output.run(line, [&](Record& r) { convertLine(line, r); });
      });
    } else if (args->size() == 3) {
      // The joined text only identifies the input to Output. The arguments are converted
      // separately, so a quoted "kW hr" stays whole and needs no splitting.
      const std::string input = (*args)[0] + " " + (*args)[1] + " " + (*args)[2];
      output.run(input, [&](Record& r) { convertOne((*args)[0], (*args)[1], (*args)[2], r); });
    } else {
      // Caught in runArguments, which prints this command's usage and returns 2, unlike a bad unit
      // or value, which counts as a failed input.
      throw UsageError{"convert takes VALUE FROM TO, or - for standard input"};
    }
    return output.finish();
  };
}

}  // namespace titralon::cli
