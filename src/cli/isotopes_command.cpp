// SPDX-License-Identifier: MIT
// titralon isotopes [--classic] [--all | --fine | --resolution R] ... FORMULA...|-:
// the isotope pattern of each formula's molecular ion from today's isotope
// abundances (or with --classic as the isotope screen works it out), the
// whole pattern, the fine structure, its centroids and a picture.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/fixed_decimals.h"
#include "cli/spectrum_svg.h"
#include "cli/text_split.h"
#include "formula/element_counts.h"
#include "formula/isotope_accurate.h"
#include "formula/isotope_formula.h"
#include "formula/isotope_pattern.h"
#include "formula/natural_isotope_pattern.h"
#include "formula/whole_isotope_pattern.h"

namespace titralon::cli {

namespace {

using namespace titralon::formula;

// Works out the isotope pattern of each formula and writes it as masses, as a whole pattern or as
// single peaks, with a stick picture on request. declareIsotopes binds the options to this shared
// struct and returns the function that checks them, announces the columns and sends each formula
// to one of four writers: classic, today's pattern, fine structure as one result, or fine
// structure as TSV rows. The writers draw through drawPeaks, which scales the peaks and names the
// file. The count of inputs kept here numbers the pictures, so it must advance before a writer
// runs.
struct IsotopeOptions {
  bool classic = false;
  bool all = false;
  bool fine = false;
  double threshold = 1e-4;  // the option's value when it was given
  bool thresholdGiven = false;
  double coverage = 0;
  double resolution = 0;
  std::string svg;
  std::vector<std::string> formulas;
  // Which input this is, for the name of its picture.
  std::size_t inputs = 0;

  // A resolving power merges peaks of the fine structure, so giving one implies it. The initial 0
  // means not given; the option itself accepts only positive numbers.
  bool fineStructure() const { return fine || resolution > 0; }
};

// Used when no threshold was typed. The two modes need different defaults, which is why the
// writers ask thresholdGiven instead of relying on the initial value of the option.
constexpr double kAllThreshold = 1e-4;
constexpr double kFineThreshold = 1e-3;

// The calculation runs to its end: no key stops it, nothing is shown.
class Unattended : public EnumerationHooks {
 public:
  bool escapePressed() override { return false; }
  void carbonPass(std::int64_t) override {}
};

// 7 significant digits: "100", "2.314483", "1.135898e-23".
std::string significant7(double value) {
  // The longest text 7 digits can give has 14 characters, as in "-1.135898e-308", so the buffer
  // cannot run out and the error code is left unread.
  char buffer[48];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  return std::string(buffer, end);
}

std::string integerText(int value) {
  return std::to_string(value);
}

void fillClassicPattern(Record& r, std::string_view formula, const IsotopeOptions& options) {
  r.text("formula", formula);
  // The parse has three outcomes. Both failures must be dealt with first, because std::get on the
  // counts throws if the variant holds anything else.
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
  // The first row is the reference of all others, so it is written as the plain text 100 and not
  // as a computed number.
  for (std::size_t s = 0; s < shown.rows.size(); ++s)
    r.number(screenNumber(shown.rows[s].mass),
             s == 0 ? "100" : screenNumber(shown.rows[s].abundance));
  r.endGroup();
  r.number("high_precision_mass", screenNumber(exactMass(counts)));
  if (!options.all) return;
  // Takes the option's value directly: its initial 1e-4 is the default of this mode, so there is
  // no need to ask whether it was given.
  const std::vector<PatternMass> pattern = wholeIsotopePattern(counts, options.threshold);
  r.beginGroup("abundance", Spread::Cell);
  for (const PatternMass& m : pattern)
    r.number(integerText(m.nominalMass), significant7(m.abundance));
  r.endGroup();
  // The same masses in the same order as the group before, so the two groups can be joined by
  // their nominal mass.
  r.beginGroup("mean_mass", Spread::Cell);
  for (const PatternMass& m : pattern)
    r.number(integerText(m.nominalMass), sixDecimals(m.meanMass));
  r.endGroup();
}

// The formula as element counts, or the input fails with the reason.
std::vector<ElementCount> elementCountsOf(std::string_view formula) {
  auto read = readElementCounts(formula);
  if (const auto* error = std::get_if<FormulaError>(&read)) failInput(error->message);
  // Reached only when the variant holds counts. The vector is moved out, as the variant ends here
  // anyway.
  return std::move(std::get<std::vector<ElementCount>>(read));
}

// The picture of the n-th input (from 1): the file named, and for the second
// input on, that name with "-n" before its extension ("mz.svg", "mz-2.svg").
std::string pictureName(const std::string& file, std::size_t n) {
  // The first picture keeps the name exactly as typed, so a single formula writes just the file
  // asked for.
  if (n <= 1) return file;
  const std::size_t slash = file.find_last_of('/');
  std::size_t dot = file.find_last_of('.');
  // Three cases have no extension and get the number at the end: no dot at all, a dot in a
  // directory name ("out.d/mz" gives "out.d/mz-2"), and a dot that begins the file name (".svg"
  // gives ".svg-2").
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1))
    dot = file.size();
  return file.substr(0, dot) + "-" + std::to_string(n) + file.substr(dot);
}

void writePicture(const std::string& file, const std::string& svg) {
  // Binary mode keeps the bytes as they were built, and an existing file of that name is emptied
  // first.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
  // Closing flushes what is still buffered, so a full disk may show only here. That is why the
  // stream is tested after the close and not just after the write.
  if (out) out.close();
  if (!out) failInput("cannot write " + file + ": " + std::strerror(errno));
}

// Writes the picture of the peaks (sorted by m/z) when one was asked for,
// and names its file in the result.
void drawPeaks(Record& r, std::string_view formula, const IsotopeOptions& options,
               std::vector<SpectrumPeak> peaks) {
  // With no picture asked for, or no peaks to draw, no file is written and the record gets no svg
  // field.
  if (options.svg.empty() || peaks.empty()) return;
  double largest = 0;
  for (const SpectrumPeak& p : peaks) largest = std::max(largest, p.relative);
  // Scales the tallest stick to 100, whatever the caller's unit: probabilities of 0.5 and 0.25
  // become 100 and 50. The vector is the function's own copy, so the numbers already reported do
  // not change.
  for (SpectrumPeak& p : peaks) p.relative = p.relative / largest * 100;
  // The number counts inputs, not pictures. If the first formula fails, the second still writes
  // "mz-2.svg".
  const std::string file = pictureName(options.svg, options.inputs);
  writePicture(file, spectrumSvg(formula, peaks, options.resolution));
  // Set after the write, so a picture that could not be written is not named.
  r.text("svg", file);
}

// Today's pattern: the lowest masses as the isotope screen lays them out,
// the exact mass of the lightest isotopes, and with --all the whole pattern.
void fillPattern(Record& r, std::string_view formula, const IsotopeOptions& options) {
  // Comes before the parse, so a formula that cannot be read is still named in its result.
  r.text("formula", formula);
  const std::vector<ElementCount> counts = elementCountsOf(formula);
  const LowestMasses lowest = lowestMasses(counts, kShownMasses);
  r.beginGroup("masses", Spread::Cell);
  for (const LowestMasses::Row& row : lowest.rows) {
    // The lowest mass is the reference, and in a very large molecule its share can be so small
    // that the quotients overflow. Such a formula fails as a whole instead of printing an
    // infinity.
    if (!std::isfinite(row.relative))
      failInput("the abundances relative to the lowest mass are past the double range");
    r.number(integerText(row.nominalMass), significant7(row.relative));
  }
  r.endGroup();
  r.number("high_precision_mass", sixDecimals(lowest.lightestMass));
  // The picture is drawn from the whole pattern only, so this return also skips it;
  // declareIsotopes refuses --svg where neither --all nor the fine structure is asked for.
  if (!options.all) return;
  const double threshold = options.thresholdGiven ? options.threshold : kAllThreshold;
  const std::vector<NominalMass> pattern = nominalPattern(counts, threshold);
  r.beginGroup("abundance", Spread::Cell);
  for (const NominalMass& m : pattern)
    r.number(integerText(m.nominalMass), significant7(m.abundance));
  r.endGroup();
  r.beginGroup("mean_mass", Spread::Cell);
  for (const NominalMass& m : pattern)
    r.number(integerText(m.nominalMass), sixDecimals(m.meanMass));
  r.endGroup();
  std::vector<SpectrumPeak> sticks;
  sticks.reserve(pattern.size());
  // The sticks stand at the mean exact mass, not at the whole nominal mass.
  for (const NominalMass& m : pattern) sticks.push_back({m.meanMass, m.abundance});
  drawPeaks(r, formula, options, std::move(sticks));
}

// The fine structure (or its centroids) of a formula, sorted by mass.
std::vector<FinePeak> finePeaksOf(const std::vector<ElementCount>& counts,
                                  const IsotopeOptions& options) {
  FineLimit limit;
  limit.threshold = options.thresholdGiven ? options.threshold : kFineThreshold;
  // Stays 0 when no coverage was given. The options exclude each other, so a typed threshold and a
  // typed coverage do not arrive together.
  limit.coverage = options.coverage;
  std::vector<FinePeak> peaks;
  try {
    peaks = fineStructure(counts, limit);
  } catch (const TooManyPeaks& e) {
    // Turned into a failure of the input, so that it is reported for this formula with advice on
    // what to change.
    failInput("more than " + std::to_string(e.limit) +
              " peaks: give a larger --threshold or a smaller --coverage");
  }
  // The limit has been applied by now, so peaks below it are missing from the centroids: their
  // probability is not added and does not shift a mass.
  if (options.resolution > 0) peaks = centroids(peaks, options.resolution);
  return peaks;
}

// Keeps the order by mass, which the picture needs, and passes probabilities on unscaled, as
// drawPeaks does the scaling.
std::vector<SpectrumPeak> sticksOf(const std::vector<FinePeak>& peaks) {
  std::vector<SpectrumPeak> sticks;
  sticks.reserve(peaks.size());
  for (const FinePeak& p : peaks) sticks.push_back({p.mass, p.probability});
  return sticks;
}

// The fine structure as one result: plain lines of mass and probability,
// JSON a list of {"mass", "probability"} objects.
void fillFine(Record& r, std::string_view formula, const IsotopeOptions& options, Format format) {
  r.text("formula", formula);
  const std::vector<FinePeak> peaks = finePeaksOf(elementCountsOf(formula), options);
  // A group uses its names as keys, so JSON gets a list with named fields instead: ';' parts the
  // peaks and ',' the two fields, as in "mass=18.010565,probability=0.9973".
  if (format == Format::Json) {
    std::string list;
    for (const FinePeak& p : peaks) {
      if (!list.empty()) list += ';';
      list += "mass=" + sixDecimals(p.mass) + ",probability=" + significant7(p.probability);
    }
    r.list("fine", list);
  } else {
    r.beginGroup("fine", Spread::Cell);
    for (const FinePeak& p : peaks) r.number(sixDecimals(p.mass), significant7(p.probability));
    r.endGroup();
  }
  drawPeaks(r, formula, options, sticksOf(peaks));
}

// The fine structure in TSV: one line a peak, the formula first.
void writeFineRows(Output& output, std::string_view formula, const IsotopeOptions& options) {
  // Peaks and picture are both finished before the first row goes out. A formula that fails
  // therefore gives one line with its error and never a few rows followed by one.
  std::vector<FinePeak> peaks;
  std::string picture;
  try {
    peaks = finePeaksOf(elementCountsOf(formula), options);
    // Only a carrier: drawPeaks puts the name of its file into a record, but the rows do not exist
    // yet. The name is picked out here and repeated on each row.
    Record scratch;
    drawPeaks(scratch, formula, options, sticksOf(peaks));
    if (const Field* f = scratch.find("svg")) picture = f->value;
  } catch (const InputError& e) {
    // One line for the formula, with its error.
    output.run(formula, [&](Record& r) {
      r.text("formula", formula);
      // Thrown again inside the run, so that Output records the failure as it does for the other
      // writers.
      throw e;
    });
    return;
  }
  // Each peak is a run of its own and so a row of its own. The formula is repeated on every one,
  // which lets a row be read without its neighbours.
  for (const FinePeak& p : peaks) {
    output.run(formula, [&](Record& r) {
      r.text("formula", formula);
      r.number("mass", sixDecimals(p.mass));
      r.number("probability", significant7(p.probability));
      if (!picture.empty()) r.text("svg", picture);
    });
  }
}

constexpr const char* kUsage =
    "Usage: titralon [--json|--tsv] isotopes [--all [--threshold R]] FORMULA...\n"
    "       titralon [--json|--tsv] isotopes --fine [--threshold R | --coverage P]\n"
    "                [--resolution R] [--svg FILE] FORMULA...\n"
    "       titralon [--json|--tsv] isotopes --classic [--all [--threshold R]] FORMULA...\n"
    "       (each also with - for one formula a line from standard input)\n"
    "\n"
    "For each formula of any element of the formula-weight table, as mass\n"
    "reads it (C8H10N4O2, C4500H7000N1200O1300S30, Ca3(PO4)2, CuSO4.5H2O; counts\n"
    "up to 1,000,000 atoms of an element; a label such as [13C], D or T is one\n"
    "atom of that nuclide at its exact mass; no charge), the\n"
    "pattern of its molecular ion from today's isotopes (Ame2020 masses, IUPAC\n"
    "representative isotopic compositions): the ten lowest nominal masses with\n"
    "their abundance relative to the lowest (100), and the exact mass of the\n"
    "lightest isotopes (high_precision_mass), worked out in double precision.\n"
    "\n"
    "  --all          also every nominal mass of the whole pattern (the sum of\n"
    "                 its isotopes' mass numbers) whose abundance is at least R\n"
    "                 times the largest, with its abundance (the largest is 100)\n"
    "                 and the mean exact mass of its isotopologues, by combining\n"
    "                 the elements' distributions\n"
    "  --fine         in place of those, every isotopologue peak (fine): its\n"
    "                 exact mass and probability, sorted by mass\n"
    "  --threshold R  with --all, the share R of the largest (default 1E-4);\n"
    "                 with --fine, the peaks down to R times the largest peak\n"
    "                 (default 1E-3)\n"
    "  --coverage P   with --fine, in place of --threshold: the most probable\n"
    "                 peaks, as few as make up the total probability P (0 < P < 1)\n"
    "  --resolution R the fine structure as an instrument of resolving power R\n"
    "                 reports it: peaks closer than m/R merge into their centroid\n"
    "                 (probability-weighted mass, summed probability); implies\n"
    "                 --fine\n"
    "  --svg FILE     with --all or --fine: also the stick spectrum as an SVG\n"
    "                 picture (m/z across, the abundance relative to the largest\n"
    "                 up, peaks of 1 % or more labelled with their m/z), with\n"
    "                 --resolution also the profile at that resolving power; the\n"
    "                 second formula's picture is FILE-2, and so on (field svg)\n"
    "  --classic      the pattern as the isotope screen (menu item 26) works it\n"
    "                 out, from its own isotopes (C, H, O, N, Cl, Br, I, F and P\n"
    "                 only, 16O and 18O): its ten masses as it prints them and\n"
    "                 its high precision mass; with --all the whole pattern over\n"
    "                 its isotopes\n"
    "\n"
    "Fields: formula (as typed), masses (nominal mass and relative abundance,\n"
    "7 significant digits), high_precision_mass (6 decimals); with --all,\n"
    "abundance and mean_mass (each by nominal mass, to 7 significant digits and\n"
    "6 decimals); with --fine, fine (mass to 6 decimals and probability to 7\n"
    "significant digits; in JSON a list of {\"mass\", \"probability\"}, in TSV\n"
    "one line a peak with the columns formula, mass, probability); svg.\n";

}  // namespace

Run declareIsotopes(CLI::App& command) {
  // Shared, because the options are bound by reference and are filled after this function has
  // returned. The returned function keeps them alive.
  auto options = std::make_shared<IsotopeOptions>();
  auto* classic = command.add_flag("--classic", options->classic,
                                   "the pattern as the isotope screen works it out");
  auto* all = command.add_flag("--all", options->all,
                               "every nominal mass of the whole pattern, by combining the "
                               "elements' isotope distributions");
  auto* fine = command.add_flag("--fine", options->fine, "every isotopologue peak");
  auto* threshold =
      command
          .add_option("--threshold", options->threshold,
                      "with --all or --fine: keep what is at least this share of the largest")
          ->check(CLI::NonNegativeNumber);
  auto* coverage = command
                       .add_option("--coverage", options->coverage,
                                   "with --fine: the most probable peaks up to this total")
                       ->check(CLI::Range(0.0, 1.0));
  auto* resolution = command
                         .add_option("--resolution", options->resolution,
                                     "merge the fine structure's peaks closer than m/R")
                         ->check(CLI::PositiveNumber);
  auto* svg = command.add_option("--svg", options->svg, "write the stick spectrum to this file");
  // The whole pattern by nominal mass and the peaks of the fine structure are two different
  // results, so --all shuts out everything that asks for or shapes the latter.
  all->excludes(fine)->excludes(resolution)->excludes(coverage);
  // A limit by height and a limit by total probability would compete, so only one may be given.
  coverage->excludes(threshold);
  // The classic engine has neither a fine structure nor a picture; --all and --threshold stay open
  // to it.
  classic->excludes(fine)->excludes(resolution)->excludes(coverage)->excludes(svg);
  command.add_option("formulas", options->formulas, "formulas, or - to read one a line")
      ->required();
  command.footer(kUsage);
  // The option pointers are captured for count(), which tells a typed value from a default of the
  // same size. They belong to the command, which must still exist when this runs.
  return [options, threshold, coverage, svg](const Streams& streams) {
    IsotopeOptions& o = *options;
    o.thresholdGiven = threshold->count() > 0;
    // Excluding options covers pairs that clash; an option that needs one of several others has to
    // be checked by hand, here and below.
    if (o.thresholdGiven && !o.all && !o.fineStructure())
      throw UsageError{"--threshold needs --all or --fine"};
    if (coverage->count() > 0 && !o.fineStructure()) throw UsageError{"--coverage needs --fine"};
    // The range check on the option includes both ends, so 0 and 1 get this far.
    if (coverage->count() > 0 && (o.coverage <= 0 || o.coverage >= 1))
      throw UsageError{"--coverage must be above 0 and below 1"};
    if (svg->count() > 0 && !o.all && !o.fineStructure())
      throw UsageError{"--svg needs --all or --fine"};
    // The option accepts 0, which stays allowed for the nominal masses. The fine structure needs a
    // positive limit to bound its number of peaks.
    if (o.fineStructure() && o.thresholdGiven && o.threshold <= 0)
      throw UsageError{"--threshold must be above 0 with --fine"};
    Output output(streams, "isotopes");
    // Only TSV spreads the peaks over rows; the other formats keep one result a formula. The
    // columns and the choice of writer below must follow this same flag.
    const bool fineRows = o.fineStructure() && streams.format == Format::Tsv;
    std::vector<std::string> columns{"formula"};
    if (fineRows) {
      columns.insert(columns.end(), {"mass", "probability"});
    } else if (o.fineStructure()) {
      columns.push_back("fine");
    } else {
      columns.insert(columns.end(), {"masses", "high_precision_mass"});
      if (o.all) columns.insert(columns.end(), {"abundance", "mean_mass"});
    }
    // Announced whenever a picture was asked for, even if a formula ends up without one, and last,
    // where the writers set the field.
    if (!o.svg.empty()) columns.push_back("svg");
    output.setColumns(std::move(columns));
    const auto one = [&](std::string_view formula) {
      // Advanced for every input before its writer runs: drawPeaks reads it, and the first formula
      // must find 1 to keep the plain file name.
      ++o.inputs;
      if (fineRows)
        writeFineRows(output, formula, o);
      else if (o.fineStructure())
        output.run(formula, [&](Record& r) { fillFine(r, formula, o, streams.format); });
      else if (o.classic)
        output.run(formula, [&](Record& r) { fillClassicPattern(r, formula, o); });
      else
        output.run(formula, [&](Record& r) { fillPattern(r, formula, o); });
    };
    forEachInput(o.formulas, streams.in, one);
    return output.finish();
  };
}

}  // namespace titralon::cli
