// SPDX-License-Identifier: MIT
// titralon mass: formula weight and composition as the formula-weight screen
// prints them, monoisotopic mass and ion m/z, one at a time and in batches.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/command_run.h"
#include "support/screen_session.h"

namespace titralon::test {
namespace {

// What the formula-weight screen shows for the formula: "M.W.= 60.05256",
// then "%C= 40.00163" and the other elements, without the trailing blanks.
std::vector<std::string> screenLines(const std::string& formula) {
  ScreenSession s{"25\r" + formula + "\r"};
  s.run();
  std::vector<std::string> lines;
  for (int row = 12; row <= 24; ++row) {
    std::string text = s.row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.rfind("M.W.=", 0) == 0 || text.rfind("%", 0) == 0) lines.push_back(text);
  }
  return lines;
}

// The same from the command's plain output.
std::vector<std::string> commandLines(const std::string& formula) {
  const CommandRun r = runCommand({"--json", "mass", formula});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines;
  // {"formula":"C2H4O2","average_mass":60.05256,"composition":{"C":40.00163,...},...}
  const std::string& out = r.out;
  const auto number = [&](std::size_t at) {
    const std::size_t end = out.find_first_of(",}", at);
    std::string text = out.substr(at, end - at);
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);  // the screen writes no zero before the point
    return text;
  };
  const std::size_t mass = out.find("\"average_mass\":") + 15;
  lines.push_back("M.W.= " + number(mass));
  std::size_t at = out.find("\"composition\":{") + 15;
  while (out[at] == '"') {
    const std::size_t close = out.find('"', at + 1);
    std::string line(1, '%');
    line.append(out, at + 1, close - at - 1).append("= ").append(number(close + 2));
    lines.push_back(std::move(line));
    at = out.find_first_of(",}", close) + 1;
    if (out[at - 1] == '}') break;
  }
  return lines;
}

TEST(MassCommand, FormulaWeightAndCompositionAreTheScreensDigits) {
  for (const char* formula : {"C2H4O2", "CH3COOH", "HC", "C8H10N4O2", "C254H377N65O75S6", "NaCl",
                              "C0H2", "UF6", "C6H5Br", "Fe2O3", "C10H16N5O13P3"}) {
    SCOPED_TRACE(formula);
    EXPECT_EQ(commandLines(formula), screenLines(formula));
  }
}

// Caffeine's masses as computed apart from the program from the Ame2020
// isotope masses (the request for the command quotes the first five);
// average mass and composition as the formula-weight screen prints them.
TEST(MassCommand, CaffeineInEachOutputForm) {
  const CommandRun plain = runCommand({"mass", "C8H10N4O2"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out,
            "formula:           C8H10N4O2\n"
            "average_mass:      194.193\n"
            "composition:\n"
            "  C:               49.48067\n"
            "  H:               5.190404\n"
            "  N:               28.85109\n"
            "  O:               16.47783\n"
            "monoisotopic_mass: 194.080376\n"
            "ions:\n"
            "  [M]+:            194.079827\n"
            "  [M+H]+:          195.087652\n"
            "  [M+Na]+:         217.069596\n"
            "  [M+K]+:          233.043533\n"
            "  [M+NH4]+:        212.114201\n"
            "  [M-H]-:          193.073099\n"
            "  [M+Cl]-:         229.049777\n");
  const CommandRun tsv = runCommand({"--tsv", "mass", "C8H10N4O2"});
  EXPECT_EQ(linesOf(tsv.out),
            (std::vector<std::string>{
                "formula\taverage_mass\tcomposition\tmonoisotopic_mass\t[M]+\t[M+H]+\t[M+Na]+\t"
                "[M+K]+\t[M+NH4]+\t[M-H]-\t[M+Cl]-\terror",
                "C8H10N4O2\t194.193\tC=49.48067;H=5.190404;N=28.85109;O=16.47783\t194.080376\t"
                "194.079827\t195.087652\t217.069596\t233.043533\t212.114201\t193.073099\t"
                "229.049777\t",
            }));
  const CommandRun json = runCommand({"--json", "mass", "C8H10N4O2"});
  EXPECT_EQ(json.out,
            R"({"formula":"C8H10N4O2","average_mass":194.193,)"
            R"("composition":{"C":49.48067,"H":5.190404,"N":28.85109,"O":16.47783},)"
            R"("monoisotopic_mass":194.080376,"ions":{"[M]+":194.079827,"[M+H]+":195.087652,)"
            R"("[M+Na]+":217.069596,"[M+K]+":233.043533,"[M+NH4]+":212.114201,)"
            R"("[M-H]-":193.073099,"[M+Cl]-":229.049777}})"
            "\n");
}

TEST(MassCommand, IonsAskedForAreTheColumns) {
  // [M+2H]2+ = (194.0803755745 + 2 x 1.007825031898 - 2 x 0.000548579909) / 2.
  const CommandRun r = runCommand(
      {"--tsv", "mass", "--ion", "[M+2H]2+", "--ion", "[2M+H]+", "--ion=[M-H2O+H]+", "C8H10N4O2"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(linesOf(r.out),
            (std::vector<std::string>{
                "formula\taverage_mass\tcomposition\tmonoisotopic_mass\t[M+2H]2+\t[2M+H]+\t"
                "[M-H2O+H]+\terror",
                "C8H10N4O2\t194.193\tC=49.48067;H=5.190404;N=28.85109;O=16.47783\t194.080376\t"
                "98.047464\t389.168028\t177.077087\t",
            }));
  // A text that is no ion does not fit the command.
  const CommandRun bad = runCommand({"mass", "--ion", "M+H", "C8H10N4O2"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err.rfind("titralon: 'M+H' is not an ion (no opening bracket;", 0), 0u);
  EXPECT_NE(bad.err.find("Usage: titralon [--json|--tsv] mass"), std::string::npos);
}

TEST(MassCommand, ABatchGivesEveryResultInOrderAndABadLineItsOwnError) {
  const CommandRun r =
      runCommand({"--tsv", "mass", "--ion", "[M+H]+", "-"},
                 "H2O\r\n"
                 "C2Xx\n"
                 "C1000\n"
                 "\n"  // a blank line is passed over, not a row of zeros
                 "CH3-OH\n"
                 "  CO2 \n"  // blanks at the ends are dropped, as the screen drops them
                 "NaCl\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(linesOf(r.out),
            (std::vector<std::string>{
                "formula\taverage_mass\tcomposition\tmonoisotopic_mass\t[M+H]+\terror",
                "H2O\t18.01528\tH=11.18984;O=88.81017\t18.010565\t19.017841\t",
                "C2Xx\t\t\t\t\tunknown element 'Xx'",
                "C1000\t\t\t\t\tSorry, maximum element count is 999",
                "CH3-OH\t\t\t\t\t'-' is not a number or an element symbol",
                "  CO2 \t44.0098\tC=27.29165;O=72.70835\t43.989829\t44.997106\t",
                "NaCl\t58.4428\tNa=39.33727;Cl=60.66273\t57.958622\t58.965898\t",
            }));
  EXPECT_EQ(linesOf(r.err), (std::vector<std::string>{
                                "titralon: mass: C2Xx: unknown element 'Xx'",
                                "titralon: mass: C1000: Sorry, maximum element count is 999",
                                "titralon: mass: CH3-OH: '-' is not a number or an element symbol",
                            }));
}

TEST(MassCommand, ExitStatusesAndHelp) {
  EXPECT_EQ(runCommand({"mass", "H2O", "CO2"}).status, 0);
  EXPECT_EQ(runCommand({"mass", "H2O", "Qq"}).status, 1);
  EXPECT_EQ(runCommand({"mass"}).status, 2);
  EXPECT_EQ(runCommand({"mass", "--ion"}).status, 2);
  const CommandRun help = runCommand({"mass", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: titralon [--json|--tsv] mass [--ion ION]... FORMULA...\n", 0),
            0u);
}

}  // namespace
}  // namespace titralon::test
