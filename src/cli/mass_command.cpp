// SPDX-License-Identifier: MIT
// titralon mass [--ion ION]... FORMULA...|-: the formula weight and percent
// composition of the formula-weight screen, the monoisotopic mass and the m/z
// of ions, for each formula.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/fixed_decimals.h"
#include "cli/text_split.h"
#include "formula/formula_masses.h"

namespace titralon::cli {

namespace {

using namespace titralon::formula;

// Both lists are filled by CLI11 after declareMass has returned. An empty ions list means that no
// --ion was given, and ionsOf then takes the default ions.
struct MassOptions {
  std::vector<std::string> ions;
  std::vector<std::string> formulas;
};

// The ions asked for, or the default ones; a text that is not an ion does not fit the command.
std::vector<Ion> ionsOf(const std::vector<std::string>& texts) {
  std::vector<Ion> ions;
  if (texts.empty()) {
    // std::get throws std::bad_variant_access on a text that parseIon refuses, so each entry of
    // kDefaultIons has to be a valid ion. The usage text lists the defaults too and has to follow
    // a change.
    for (std::string_view text : kDefaultIons) ions.push_back(std::get<Ion>(parseIon(text)));
    return ions;
  }
  for (const std::string& text : texts) {
    auto ion = parseIon(text);
    // A wrong ion spoils the whole command and not one formula, so it is thrown as a UsageError
    // and does not go through failInput.
    if (auto* error = std::get_if<IonError>(&ion)) throw UsageError{error->message};
    ions.push_back(std::move(std::get<Ion>(ion)));
  }
  return ions;
}

// Fields are added in the order of the columns, the formula first, so that it is already in the
// record when failInput throws on a text that cannot be read.
void fillMasses(Record& r, std::string_view formula, const std::vector<Ion>& ions) {
  r.text("formula", formula);
  auto result = computeMasses(trimBlanks(formula));
  if (const auto* failure = std::get_if<ParseFailure>(&result)) failInput(failure->message);
  if (const auto* unknown = std::get_if<UnknownSymbol>(&result))
    failInput("unknown element '" + unknown->symbol + "'");
  const FormulaMasses& m = std::get<FormulaMasses>(result);
  r.number("average_mass", screenNumber(m.composition.weight));
  // Spread::Cell keeps the elements together: TSV and CSV join them in one cell as symbol=percent
  // pairs separated by semicolons.
  r.beginGroup("composition", Spread::Cell);
  for (const ElementShare& share : m.composition.shares)
    r.number(share.symbol, screenNumber(share.percent));
  r.endGroup();
  r.number("monoisotopic_mass", sixDecimals(m.monoisotopicMass));
  // Spread::Columns lets the table writers find each ion as a column of its own. They look it up
  // by name, so the name written here must be the same ion.text that declareMass puts into its
  // columns.
  r.beginGroup("ions", Spread::Columns);
  // The m/z starts from the unrounded monoisotopic mass, not from the six decimals printed above,
  // so rounding happens once for each value.
  for (const Ion& ion : ions) r.number(ion.text, sixDecimals(ionMz(ion, m.monoisotopicMass)));
  r.endGroup();
}

constexpr const char* kUsage =
    "Usage: titralon [--json|--tsv] mass [--ion ION]... FORMULA...\n"
    "       titralon [--json|--tsv] mass [--ion ION]... -\n"
    "\n"
    "For each molecular or condensed structural formula (C2H4O2, CH3COOH), as\n"
    "the formula-weight screen reads it (blanks at its ends dropped, at most 22\n"
    "characters and 999 atoms a group): the formula weight and percent\n"
    "composition as that screen prints them, the monoisotopic mass (each\n"
    "element's most abundant isotope, or for an element without a stable one\n"
    "its longest-lived, with masses from the Ame2020 atomic mass evaluation)\n"
    "and the m/z of ions. With -, reads one formula a line from standard input.\n"
    "\n"
    "  --ion ION  an ion, written as mass spectrometry writes it: [M+H]+,\n"
    "             [M+2H]2+, [M-H]-, [M+Na]+, [M]+, [2M+H]+, [M+Cl]-, [M-H2O+H]+;\n"
    "             adducts are formulas, and the electron's mass (0.000548579909 u)\n"
    "             counts once for each charge. May be repeated. Without it:\n"
    "             [M]+ [M+H]+ [M+Na]+ [M+K]+ [M+NH4]+ [M-H]- [M+Cl]-\n"
    "\n"
    "Fields: formula (as typed), average_mass, composition (element and\n"
    "percent), monoisotopic_mass, ions (the m/z of each ION; in TSV a column\n"
    "named by each ION). Masses in u, the new ones to 6 decimals.\n";

}  // namespace

Run declareMass(CLI::App& command) {
  // The parser fills this object through references and the returned function shares it, so it
  // lives until the command has run.
  auto options = std::make_shared<MassOptions>();
  command
      .add_option("--ion", options->ions,
                  "an ion to give the m/z of, as [M+H]+, [M+2H]2+, [M-H]-; may be repeated")
      ->allow_extra_args(false);  // one ion each time: the formulas after it stay formulas
  command.add_option("formulas", options->formulas, "formulas, or - to read one a line")
      ->required();
  command.footer(kUsage);
  return [options](const Streams& streams) {
    // The ions are parsed once for all formulas, and before the Output exists: when one of them is
    // refused, no header or record has been written yet.
    const std::vector<Ion> ions = ionsOf(options->ions);
    Output output(streams, "mass");
    std::vector<std::string> columns{"formula", "average_mass", "composition", "monoisotopic_mass"};
    // The ion columns come last and in the order of the ions, one for each. The group name "ions"
    // is no column itself; only JSON and plain output show it.
    for (const Ion& ion : ions) columns.push_back(ion.text);
    output.setColumns(std::move(columns));
    const auto one = [&](std::string_view formula) {
      output.run(formula, [&](Record& r) { fillMasses(r, formula, ions); });
    };
    forEachInput(options->formulas, streams.in, one);
    return output.finish();
  };
}

}  // namespace titralon::cli
