// SPDX-License-Identifier: MIT
// titralon isotopes [--all [--threshold R]] FORMULA...|-: the isotope pattern
// of each formula's molecular ion as the isotope screen works it out, and
// with --all the whole pattern.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/fixed_decimals.h"
#include "cli/text_split.h"
#include "formula/isotope_accurate.h"
#include "formula/isotope_formula.h"
#include "formula/isotope_pattern.h"
#include "formula/whole_isotope_pattern.h"

namespace titralon::cli {

namespace {

using namespace titralon::formula;

struct IsotopeOptions {
  bool all = false;
  double threshold = 1e-4;
  std::vector<std::string> formulas;
};

// The calculation runs to its end: no key stops it, nothing is shown.
class Unattended : public EnumerationHooks {
 public:
  bool escapePressed() override { return false; }
  void carbonPass(std::int64_t) override {}
};

// 7 significant digits: "100", "2.314483", "1.135898e-23".
std::string significant7(double value) {
  char buffer[48];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  return std::string(buffer, end);
}

std::string integerText(int value) {
  return std::to_string(value);
}

void fillPattern(Record& r, std::string_view formula, const IsotopeOptions& options) {
  r.text("formula", formula);
  auto parsed = isotopeCountsOf(trimBlanks(formula));
  if (const auto* failure = std::get_if<ParseFailure>(&parsed)) failInput(failure->message);
  if (const auto* unknown = std::get_if<UnknownSymbol>(&parsed))
    failInput("the isotope pattern knows only C, H, O, N, Cl, Br, I, F and P, not '" +
              unknown->symbol + "'");
  const IsotopeCounts& counts = std::get<IsotopeCounts>(parsed);
  Unattended hooks;
  // As the screen shows them, from the same engine: the lowest mass at 100,
  // the others relative to it.
  const ShownPattern shown = *shownIsotopePattern(counts, hooks);
  r.beginGroup("masses", Spread::Cell);
  for (std::size_t s = 0; s < shown.rows.size(); ++s)
    r.number(screenNumber(shown.rows[s].mass),
             s == 0 ? "100" : screenNumber(shown.rows[s].abundance));
  r.endGroup();
  r.number("high_precision_mass", screenNumber(exactMass(counts)));
  if (!options.all) return;
  const std::vector<PatternMass> pattern = wholeIsotopePattern(counts, options.threshold);
  r.beginGroup("abundance", Spread::Cell);
  for (const PatternMass& m : pattern)
    r.number(integerText(m.nominalMass), significant7(m.abundance));
  r.endGroup();
  r.beginGroup("mean_mass", Spread::Cell);
  for (const PatternMass& m : pattern)
    r.number(integerText(m.nominalMass), sixDecimals(m.meanMass));
  r.endGroup();
}

constexpr const char* kUsage =
    "Usage: titralon [--json|--tsv] isotopes [--all [--threshold R]] FORMULA...\n"
    "       titralon [--json|--tsv] isotopes [--all [--threshold R]] -\n"
    "\n"
    "For each formula of the elements the isotope screen knows (C, H, O, N, Cl,\n"
    "Br, I, F and P; C2H5OH, CHBr3), the pattern of its molecular ion as that\n"
    "screen works it out: the ten lowest nominal masses with their abundance\n"
    "relative to the lowest (100), and the high precision mass of the ion. With\n"
    "-, reads one formula a line from standard input.\n"
    "\n"
    "  --all          also every nominal mass of the whole pattern (the sum of\n"
    "                 its isotopes' mass numbers) whose abundance is at least R\n"
    "                 times the largest, with its abundance (the largest is 100)\n"
    "                 and the mean exact mass of its isotope combinations; worked\n"
    "                 out in double precision by combining each element's\n"
    "                 distribution over the screen's isotopes\n"
    "  --threshold R  with --all: the share R of the largest (default 1E-4)\n"
    "\n"
    "Fields: formula (as typed), masses (nominal mass and relative abundance,\n"
    "as the screen prints them), high_precision_mass; with --all, abundance and\n"
    "mean_mass (each by nominal mass, to 7 significant digits and 6 decimals).\n";

}  // namespace

Run declareIsotopes(CLI::App& command) {
  auto options = std::make_shared<IsotopeOptions>();
  auto* all = command.add_flag("--all", options->all,
                               "every nominal mass of the whole pattern, by combining the "
                               "elements' isotope distributions");
  command
      .add_option("--threshold", options->threshold,
                  "with --all: keep the masses of at least this share of the largest "
                  "(default 1E-4)")
      ->needs(all)
      ->check(CLI::NonNegativeNumber);
  command.add_option("formulas", options->formulas, "formulas, or - to read one a line")
      ->required();
  command.footer(kUsage);
  return [options](const Streams& streams) {
    Output output(streams, "isotopes");
    std::vector<std::string> columns{"formula", "masses", "high_precision_mass"};
    if (options->all) {
      columns.push_back("abundance");
      columns.push_back("mean_mass");
    }
    output.setColumns(std::move(columns));
    const auto one = [&](std::string_view formula) {
      output.run(formula, [&](Record& r) { fillPattern(r, formula, *options); });
    };
    forEachInput(options->formulas, streams.in, one);
    return output.finish();
  };
}

}  // namespace titralon::cli
