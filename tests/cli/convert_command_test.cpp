// SPDX-License-Identifier: MIT
// titralon convert: the conversions of the two unit screens, one at a time
// and in batches.
#include <gtest/gtest.h>

#include "cli/command_run.h"

namespace titralon::test {
namespace {

// The result lines of the energy and the other unit conversion screens
// (" 5 kcal/mol = .21696 eV"): value, units, and the result as printed.
TEST(ConvertCommand, GivesTheScreensResults) {
  // An empty shownFrom or shownTo means that the output repeats the unit as typed. The label
  // depends on the pair, not on the unit alone: kcal to kJ keeps kcal, while kcal to eV is shown
  // as kcal/mol.
  struct Case {
    std::string_view value, from, to, result;
    // The units as the output names them, with the energy screen's labels,
    // when they differ from the typed ones.
    std::string_view shownFrom = {}, shownTo = {};
  } cases[] = {
      {"1", "kcal", "kJ", "4.1868"},
      {"5", "kcal", "eV", ".21696", "kcal/mol"},
      {"1", "eV", "kJ", "96.4845", "eV", "kJ/mole"},
      {"1", "eV", "K", "8065.43"},
      {"500", "nm", "kcal", "57.14439", "nm", "kcal/mole"},
      {"100", "kJ", "nm", "1196.26", "kJ/mol"},
      {"1000", "K", "nm", "9999.917"},
      {"2", "ft lb", "eV", "2.810344E-05", "ft lb/mole"},
      {"1000", "cm-1", "nm", "9999.917", "K"},
      {"1", "eV", "cm^-1", "8065.43", "eV", "K"},
      {"760", "mmHg", "atm", ".9999996", "Torr"},
      {"7", "nm", "nm", "7"},
      {"5", "m", "ft", "16.4042"},
      {"1", "mile", "km", "1.609344"},
      {"1", "acre", "hectare", ".4046856"},
      {"1", "lb", "kg", ".4535924"},
      {"1", "atm", "Torr", "760"},
      {"1", "bbl", "gal", "42"},
      {"1", "au", "g", "1.660565E-24"},
      {"1", "ton", "lb", "2240"},
      {"1", "parsec", "light yr", "3.261668"},
      {"1", "bbl", "bbl(petr)", ".9999999"},
      {"1", "lb", "ton", "4.464286E-04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + std::string(c.from) + " " + std::string(c.to));
    const CommandRun r = runCommand({"--tsv", "convert", c.value, c.from, c.to});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string_view from = c.shownFrom.empty() ? c.from : c.shownFrom;
    const std::string_view to = c.shownTo.empty() ? c.to : c.shownTo;
    // The whole output is compared, header included. The error column is empty on success, which
    // leaves a tab at the end of the row.
    EXPECT_EQ(r.out, "value\tfrom\tto\tresult\terror\n" + std::string(c.value) + "\t" +
                         std::string(from) + "\t" + std::string(to) + "\t" + std::string(c.result) +
                         "\t\n");
  }
}

TEST(ConvertCommand, NamesUnitsInAnyCaseAndAnswersWithTheTablesNames) {
  // Without --json or --tsv the result comes as labelled lines, with KCAL and kj given back in the
  // table's spelling.
  const CommandRun r = runCommand({"convert", "1", "KCAL", "kj"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "value:  1\n"
            "from:   kcal\n"
            "to:     kJ\n"
            "result: 4.1868\n");
}

TEST(ConvertCommand, ABatchGivesOneResultALineInOrderAndABadLineItsOwnError) {
  // The lines mix what a batch accepts: CR LF and LF ends, commas or blanks between the parts, and
  // units that hold a blank themselves. In "1 kW hr kJ" the units must be split as kW hr and kJ,
  // not kW and hr kJ.
  const CommandRun r = runCommand({"--json", "convert", "-"},
                                  "1 kW hr kJ\r\n"
                                  "5, kcal, eV\n"
                                  "1 furlong m\n"
                                  "1 m kg\n"
                                  "0 kJ nm\n"
                                  "x m ft\n"
                                  "\n"  // blank and comment lines are passed over
                                  "# units\n"
                                  "1 light yr parsec\n");
  // One bad line is enough for status 1, though the good lines before and after it still give
  // their results.
  EXPECT_EQ(r.status, 1);
  // The nine lines give seven records, since the blank and the comment line give none. The value
  // stays a string as typed, so x can be reported too, while the result is a JSON number and needs
  // the leading zero that TSV leaves out: 0.21696 against .21696.
  EXPECT_EQ(
      linesOf(r.out),
      (std::vector<std::string>{
          R"({"value":"1","from":"kW hr","to":"kJ","result":3600})",
          R"({"value":"5","from":"kcal/mol","to":"eV","result":0.21696})",
          R"({"value":"1","from":"furlong","to":"m","error":"unknown unit 'furlong'"})",
          R"({"value":"1","from":"m","to":"kg","error":"can't convert a length into a mass"})",
          R"({"value":"0","from":"kJ","to":"nm","error":"division by zero"})",
          R"({"value":"x","from":"m","to":"ft","error":"the value 'x' is not a number"})",
          R"({"value":"1","from":"light yr","to":"parsec","result":0.3065914})",
      }));
  // Only the four failed lines appear here, in input order, each with its text so that it can be
  // found in the batch.
  EXPECT_EQ(linesOf(r.err), (std::vector<std::string>{
                                "titralon: convert: 1 furlong m: unknown unit 'furlong'",
                                "titralon: convert: 1 m kg: can't convert a length into a mass",
                                "titralon: convert: 0 kJ nm: division by zero",
                                "titralon: convert: x m ft: the value 'x' is not a number",
                            }));
}

TEST(ConvertCommand, ExitStatuses) {
  // Status 0 means the conversion was done, 1 that a well-formed request could not be carried out,
  // and 2 that the command line itself was wrong.
  struct Case {
    std::initializer_list<std::string_view> args;
    int status;
  } cases[] = {
      {{"convert", "1", "J", "cal"}, 0},
      {{"convert", "1", "J", "kelvin"}, 1},
      {{"convert", "1", "J"}, 2},
      {{"convert"}, 2},
      {{"--json", "--tsv", "convert", "1", "J", "J"}, 2},
      {{"convert", "--bogus", "1", "J", "J"}, 2},
      {{"frobnicate"}, 2},
  };
  for (const Case& c : cases) {
    const CommandRun r = runCommand(c.args);
    // The trace shows the error text, because the arguments are a list that has no printed form of
    // its own here.
    SCOPED_TRACE(r.err);
    EXPECT_EQ(r.status, c.status);
    // The usage text is looked for only with status 2.
    if (c.status == 2) EXPECT_NE(r.err.find("Usage: titralon"), std::string::npos);
  }
}

TEST(ConvertCommand, HelpIsTheUsageOnStandardOutput) {
  const CommandRun r = runCommand({"convert", "--help"});
  EXPECT_EQ(r.status, 0);
  // The match at position 0 requires the usage to be the very first output. Help that was asked
  // for is a success, so standard error stays empty, unlike the usage shown after a mistake.
  EXPECT_EQ(r.out.rfind("Usage: titralon [--json|--tsv] convert VALUE FROM TO\n", 0), 0u);
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace titralon::test
