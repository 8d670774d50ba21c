// SPDX-License-Identifier: MIT
// titralon mass [--classic] [--peptide] [--ion ION]... FORMULA...|-: the
// formula weight and percent composition, the monoisotopic mass, the m/z of
// a charged formula and of ions, for each formula.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/fixed_decimals.h"
#include "cli/text_split.h"
#include "formula/atomic_weights.h"
#include "formula/chemical_formula.h"
#include "formula/formula_masses.h"

namespace titralon::cli {

namespace {

using namespace titralon::formula;

struct MassOptions {
  std::vector<std::string> ions;
  std::vector<std::string> formulas;
  bool classic = false;
  bool peptide = false;
};

// The ions asked for, or the default ones; a text that is not an ion does not fit the command.
std::vector<Ion> ionsOf(const std::vector<std::string>& texts) {
  std::vector<Ion> ions;
  if (texts.empty()) {
    // The default ions go through the same parser as typed ones. std::get throws if one of them is
    // not an ion, so a new entry in kDefaultIons must parse.
    for (std::string_view text : kDefaultIons) ions.push_back(std::get<Ion>(parseIon(text)));
    return ions;
  }
  for (const std::string& text : texts) {
    auto ion = parseIon(text);
    if (auto* error = std::get_if<IonError>(&ion)) throw UsageError{error->message};
    ions.push_back(std::move(std::get<Ion>(ion)));
  }
  return ions;
}

// One command's work: the ions, and what a batch reuses from one formula to the next.
struct MassRun {
  std::vector<Ion> ions;
  bool ionsAsked = false;
  ChemicalFormula formula;
  // Points into ions, so that vector must not grow or move while these are in use. reasons[i]
  // belongs to failed[i].
  std::vector<const Ion*> failed;
  std::vector<std::string> reasons;
  bool ionFailed = false;  // an ion asked for could not be formed
};

// The ions group, and the ions that cannot be formed with their reasons.
void fillIons(Record& r, MassRun& run, const std::vector<AtomCount>& atoms, double mono) {
  // MassRun outlives one formula, so the failures of the last one have to go first.
  run.failed.clear();
  run.reasons.clear();
  r.beginGroup("ions", Spread::Columns);
  for (const Ion& ion : run.ions) {
    // Asked before ionMz, so an ion such as [M-H]- of a molecule without hydrogen gets a reason in
    // ion_errors and not a number.
    if (std::optional<std::string> why = whyNoIon(ion, atoms)) {
      run.failed.push_back(&ion);
      run.reasons.push_back(std::move(*why));
      continue;
    }
    r.number(ion.text, FixedDecimals(ionMz(ion, mono), 6).view());
  }
  r.endGroup();
  // Failures are gathered during the loop and written here, after the ions group is closed.
  // Without one the record has no ion_errors group at all.
  if (run.failed.empty()) return;
  r.beginGroup("ion_errors", Spread::Cell);
  for (std::size_t i = 0; i < run.failed.size(); ++i) r.text(run.failed[i]->text, run.reasons[i]);
  r.endGroup();
}

// Works a formula with the current weights: parses into run.formula, sums the masses over its
// atoms, then hands the atoms and the monoisotopic mass to fillIons. Fields are written in the
// order of the columns set in declareMass.
void fillToday(Record& r, std::string_view input, MassRun& run, bool peptide) {
  r.text("formula", input);
  ChemicalFormula& f = run.formula;
  const std::optional<FormulaError> error =
      peptide ? parsePeptide(input, f) : parseChemicalFormula(input, f);
  if (error) failInput(error->message);
  double average = 0;
  double mono = 0;
  for (const AtomCount& a : f.atoms) {
    average += static_cast<double>(a.count) * averageMassOf(a);
    mono += static_cast<double>(a.count) * exactMassOf(a);
  }
  r.number("average_mass", FixedDecimals(average, 6).view());
  r.beginGroup("composition", Spread::Cell);
  // Guards the division below; when every count is zero the group is written empty.
  if (average > 0) {
    for (const AtomCount& a : f.atoms) {
      if (a.count == 0) continue;
      // For H2O, hydrogen has 2 * 1.008 * 100 / 18.015 = 11.1907 percent.
      const FixedDecimals percent(static_cast<double>(a.count) * averageMassOf(a) * 100 / average,
                                  4);
      if (a.massNumber == 0)
        r.number(elementOf(a.atomicNumber).symbol, percent.view());  // no name to build
      else
        r.number(atomName(a), percent.view());
    }
  }
  r.endGroup();
  r.number("monoisotopic_mass", FixedDecimals(mono, 6).view());
  if (f.charge != 0) {
    r.number("charge", std::to_string(f.charge));
    // Subtracting the signed charge takes electrons away from a cation and adds them to an anion:
    // at charge -2 the mass grows by two electron masses, and the division by 2 keeps mz positive.
    r.number("mz", sixDecimals((mono - f.charge * kElectronMass) / std::abs(f.charge)));
  }
  fillIons(r, run, f.atoms, mono);
  std::string note;
  for (const AtomCount& a : f.atoms) {
    const formula::AtomicWeight& e = elementOf(a.atomicNumber);
    // Skips labelled atoms, which use an exact isotope mass, elements whose table entry has mass
    // number 0, meaning a standard weight exists, and atoms with a count of zero. Two noted
    // elements share one field, parted by a semicolon.
    if (a.massNumber != 0 || e.massNumber == 0 || a.count == 0) continue;
    if (!note.empty()) note += "; ";
    note += std::string(e.symbol) + " has no standard atomic weight: the mass of " +
            std::to_string(e.massNumber) + std::string(e.symbol) + ", its longest-lived isotope";
  }
  if (!note.empty()) r.text("note", note);
}

// The formula-weight screen's parser, table and digits.
void fillClassic(Record& r, std::string_view input, MassRun& run) {
  r.text("formula", input);
  // The result is a parse failure, an unknown symbol or the masses. Both failures must be dealt
  // with before std::get takes the masses, as it throws on another alternative.
  auto result = computeMasses(trimBlanks(input));
  if (const auto* failure = std::get_if<ParseFailure>(&result)) failInput(failure->message);
  if (const auto* unknown = std::get_if<UnknownSymbol>(&result))
    failInput("unknown element '" + unknown->symbol + "'");
  const FormulaMasses& m = std::get<FormulaMasses>(result);
  r.number("average_mass", screenNumber(m.composition.weight));
  r.beginGroup("composition", Spread::Cell);
  // Borrows the atom list of run.formula for its storage; without the clear, atoms of the previous
  // formula would reach fillIons.
  std::vector<AtomCount>& atoms = run.formula.atoms;
  atoms.clear();
  for (const ElementShare& share : m.composition.shares)
    r.number(share.symbol, screenNumber(share.percent));
  r.endGroup();
  // The element counts, for the ions that take atoms away.
  const auto parsed = parseFormula(trimBlanks(input));
  // A second parse of the same trimmed text, this time for the counts. The std::get counts on
  // parseFormula accepting what computeMasses has just taken. Mass number 0 marks each atom as
  // unlabelled.
  for (const FormulaEntry& e : std::get<std::vector<FormulaEntry>>(parsed))
    atoms.push_back({atomicNumberOf(e.symbol), 0, static_cast<std::int64_t>(e.count)});
  r.number("monoisotopic_mass", sixDecimals(m.monoisotopicMass));
  fillIons(r, run, atoms, m.monoisotopicMass);
}

// Shown as the footer of the command's help. The literal is split after the bytes C2 B7 because a
// hex escape takes in every hex digit that follows, so the 5 of 5H2O would become part of it.
constexpr const char* kUsage =
    "Usage: titralon [--json|--tsv] mass [--classic] [--ion ION]... FORMULA...\n"
    "       titralon [--json|--tsv] mass [--classic] [--ion ION]... -\n"
    "       titralon [--json|--tsv] mass --peptide [--ion ION]... SEQUENCE...|-\n"
    "\n"
    "For each formula: the formula weight (average_mass) and percent\n"
    "composition, the monoisotopic mass, for a charged formula its charge and\n"
    "m/z, and the m/z of ions. With -, reads one formula a line from standard\n"
    "input.\n"
    "\n"
    "Formulas as chemists write them: Ca3(PO4)2, [Cu(NH3)4]SO4 (groups in ( ),\n"
    "[ ] and { }, nested, each with a count), CuSO4*5H2O, CaCl2.2H2O or\n"
    "CuSO4\xC2\xB7"
    "5H2O (hydrates and adducts with a count), [13C]H4, CD3OD, T2O\n"
    "(isotope labels, with their exact masses), Fe^2+, SO4^2-, NH4+, Cl- (a\n"
    "charge after a caret, or a final sign for a charge of one: Fe2+ is Fe2\n"
    "with the charge +1). Counts up to 1,000,000; any length.\n"
    "\n"
    "Data:\n"
    "  atomic weights  CIAAW standard atomic weights 2021 (Prohaska et al., Pure\n"
    "                  Appl. Chem. 94, 573, 2022) with the 2024 values of Zr, Gd\n"
    "                  and Lu; the conventional value for an element given as\n"
    "                  an interval (H 1.008, C 12.011, Cl 35.45, ...). An element\n"
    "                  without one (Tc, Pm, Po to Ac, Np to Og) takes the mass of\n"
    "                  its longest-lived isotope (NUBASE2020), and a note says so.\n"
    "  isotope masses  AME2020 atomic mass evaluation (Huang, Wang et al.,\n"
    "                  Chinese Physics C 45, 030002-3, 2021): each element's\n"
    "                  most abundant isotope, or its longest-lived one.\n"
    "\n"
    "  --classic  the formula-weight screen's parser, dated atomic weights and\n"
    "             digits for average_mass and composition (at most 22\n"
    "             characters and 999 atoms a group)\n"
    "  --peptide  each input is a peptide in one-letter amino acids\n"
    "             (ACDEFGHIKLMNPQRSTVWY, U, O); one water is added\n"
    "  --ion ION  an ion, written as mass spectrometry writes it: [M+H]+,\n"
    "             [M+2H]2+, [M-H]-, [M+Na]+, [M]+, [2M+H]+, [M+Cl]-, [M-H2O+H]+;\n"
    "             adducts are formulas, and the electron's mass (0.000548579909 u)\n"
    "             counts once for each charge. May be repeated. Without it:\n"
    "             [M]+ [M+H]+ [M+Na]+ [M+K]+ [M+NH4]+ [M-H]- [M+Cl]-\n"
    "             An ion that takes away atoms the molecule lacks has no m/z:\n"
    "             ion_errors names it with the reason, and when it was asked\n"
    "             for with --ion the exit status is 1.\n"
    "\n"
    "Fields: formula (as typed), average_mass, composition (element and\n"
    "percent, a label as [13C]), monoisotopic_mass, charge and mz (for a\n"
    "charged formula), ions (the m/z of each ION; in TSV a column named by\n"
    "each ION), ion_errors, note. Masses in u to 6 decimals, percentages to 4;\n"
    "with --classic average_mass and composition as the screen prints them.\n";

}  // namespace

// Registers the options and returns the function that does the work. The parser fills the options
// between the two, so nothing may read them before that function runs.
Run declareMass(CLI::App& command) {
  auto options = std::make_shared<MassOptions>();
  command
      .add_option("--ion", options->ions,
                  "an ion to give the m/z of, as [M+H]+, [M+2H]2+, [M-H]-; may be repeated")
      ->allow_extra_args(false);  // one ion each time: the formulas after it stay formulas
  command.add_flag("--classic", options->classic, "the formula-weight screen's values");
  command.add_flag("--peptide", options->peptide, "inputs are one-letter peptide sequences");
  command.add_option("formulas", options->formulas, "formulas, or - to read one a line")
      ->required();
  command.footer(kUsage);
  // Capturing the shared pointer by value keeps the options alive after declareMass has returned.
  return [options](const Streams& streams) {
    if (options->classic && options->peptide)
      throw UsageError{"--classic and --peptide do not go together"};
    MassRun run;
    // The ions are parsed once, before the Output is made, so a bad one ends the command before
    // any formula is worked.
    run.ions = ionsOf(options->ions);
    run.ionsAsked = !options->ions.empty();
    Output output(streams, "mass");
    // The list follows the order in which fillToday and fillClassic write their fields. Classic
    // records have no charge, mz or note, so those columns are left out, and each ion has a column
    // named by its text.
    std::vector<std::string> columns{"formula", "average_mass", "composition", "monoisotopic_mass"};
    if (!options->classic) {
      columns.emplace_back("charge");
      columns.emplace_back("mz");
    }
    for (const Ion& ion : run.ions) columns.push_back(ion.text);
    columns.emplace_back("ion_errors");
    if (!options->classic) columns.emplace_back("note");
    output.setColumns(std::move(columns));
    const auto one = [&](std::string_view formula) {
      // Stays false when the fill function does not run to its end. run.failed may then still hold
      // the ions of an earlier formula, and the warnings below would name them for the wrong
      // input.
      bool worked = false;
      output.run(formula, [&](Record& r) {
        if (options->classic)
          fillClassic(r, formula, run);
        else
          fillToday(r, formula, run, options->peptide);
        worked = true;
      });
      // Default ions that cannot be formed appear only in ion_errors; this warning goes out just
      // for ions named with --ion.
      if (worked && run.ionsAsked)
        for (std::size_t i = 0; i < run.failed.size(); ++i)
          output.warn(formula, "no " + run.failed[i]->text + ": " + run.reasons[i]);
    };
    forEachInput(options->formulas, streams.in, one);
    return output.finish();
  };
}

}  // namespace titralon::cli
