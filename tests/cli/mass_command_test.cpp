// SPDX-License-Identifier: MIT
// titralon mass: formula weight and composition as the formula-weight screen
// prints them, monoisotopic mass and ion m/z, one at a time and in batches.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_run.h"
#include "formula/element_table.h"
#include "support/screen_session.h"

namespace titralon::test {
namespace {

// What the formula-weight screen shows for the formula: "M.W.= 60.05256",
// then "%C= 40.00163" and the other elements, without the trailing blanks.
std::vector<std::string> screenLines(const std::string& formula) {
  // The text is the keys typed: 25 and Return, then the formula and Return. The rows are read
  // after run().
  ScreenSession s{"25\r" + formula + "\r"};
  s.run();
  std::vector<std::string> lines;
  // Going down the rows keeps the screen's order, the weight first and then the elements, and
  // commandLines builds its list in the same order.
  for (int row = 12; row <= 24; ++row) {
    std::string text = s.row(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased and the row is passed over below.
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.rfind("M.W.=", 0) == 0 || text.rfind("%", 0) == 0) lines.push_back(text);
  }
  return lines;
}

// The same from the command's output with --classic.
std::vector<std::string> commandLines(const std::string& formula) {
  const CommandRun r = runCommand({"--json", "mass", "--classic", formula});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines;
  // {"formula":"C2H4O2","average_mass":60.05256,"composition":{"C":40.00163,...},...}
  const std::string& out = r.out;
  // Cuts the number out as text, up to the comma or brace after it, and never converts it. A
  // difference in the last printed digit therefore still shows in the comparison.
  const auto number = [&](std::size_t at) {
    const std::size_t end = out.find_first_of(",}", at);
    std::string text = out.substr(at, end - at);
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);  // the screen writes no zero before the point
    return text;
  };
  // The 15 is the length of the key with its quotes and colon, so mass is the index of the
  // number's first digit. The key of the composition with its brace is also 15 long.
  const std::size_t mass = out.find("\"average_mass\":") + 15;
  lines.push_back("M.W.= " + number(mass));
  std::size_t at = out.find("\"composition\":{") + 15;
  // at stands on the opening quote of an element's symbol. An empty composition has a brace there
  // and adds no line.
  while (out[at] == '"') {
    const std::size_t close = out.find('"', at + 1);
    std::string line(1, '%');
    // The symbol lies between the two quotes; close + 2 steps over the closing quote and the colon
    // to the number. From "C":40.00163 this makes %C= 40.00163.
    line.append(out, at + 1, close - at - 1).append("= ").append(number(close + 2));
    lines.push_back(std::move(line));
    // Moves past the character that ended the number: a comma leads to the next element's quote, a
    // brace ends the composition.
    at = out.find_first_of(",}", close) + 1;
    if (out[at - 1] == '}') break;
  }
  return lines;
}

TEST(MassCommand, ClassicIsTheScreensFormulaWeightAndComposition) {
  // The list has the same atoms written in one group each and repeated (C2H4O2, CH3COOH), carbon
  // after hydrogen (HC), a count of 0 (C0H2) and counts of three digits.
  for (const char* formula : {"C2H4O2", "CH3COOH", "HC", "C8H10N4O2", "C254H377N65O75S6", "NaCl",
                              "C0H2", "UF6", "C6H5Br", "Fe2O3", "C10H16N5O13P3"}) {
    SCOPED_TRACE(formula);
    // The vectors are compared whole, so the order of the elements must agree as well as the
    // digits.
    EXPECT_EQ(commandLines(formula), screenLines(formula));
  }
}

// A thousand random formulas the screen takes: up to 22 characters, up to
// 999 atoms a group, any of its 90 elements, repeats and counts of 0 among them.
TEST(MassCommand, ClassicEqualsTheScreenOnRandomFormulas) {
  // The fixed seed gives the same formulas in each run. The standard lays down what mt19937
  // yields, and taking the remainder below avoids the library's distributions, whose results may
  // differ between implementations.
  std::mt19937 random(20270104);
  // Gives a whole number from 0 to n - 1, so n must be above 0.
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int i = 0; i < 1000; ++i) {
    std::string formula;
    const int groups = 1 + below(6);
    for (int g = 0; g < groups; ++g) {
      // The index runs from 0 to 89, so the table must hold at least 90 elements.
      std::string group(formula::kElementTable[static_cast<std::size_t>(below(90))].symbol);
      // Kind 0 leaves the symbol bare, for one atom; the others add a count of one digit (0 to 9),
      // two (10 to 99) or three (100 to 999).
      const int kind = below(4);
      if (kind == 1) group += std::to_string(below(10));
      if (kind == 2) group += std::to_string(10 + below(90));
      if (kind == 3) group += std::to_string(100 + below(900));
      // The check comes before the group is added, so the formula never passes 22 characters. A
      // first group is far shorter than that, so the formula is never empty either.
      if (formula.size() + group.size() > 22) break;
      formula += group;
    }
    SCOPED_TRACE(formula);
    // ASSERT ends the test at the first formula that differs, which the trace above names, instead
    // of going on through the rest.
    ASSERT_EQ(commandLines(formula), screenLines(formula));
  }
}

// Today's weights: the CIAAW values (Ti 47.867, where the screen's table has
// 47.9), an element without a standard atomic weight with its note, and the
// screen's values with --classic.
TEST(MassCommand, TodaysAtomicWeightsByDefault) {
  const CommandRun ti = runCommand({"--json", "mass", "--ion", "[M+Na]+", "Ti4", "Tc2O7"});
  EXPECT_EQ(ti.status, 0) << ti.err;
  // Ti4 is 4 x 47.867 = 191.468. For Tc2O7 the mass of 97Tc takes the place of the missing weight:
  // 2 x 96.9063605 + 7 x 15.999 = 305.805721. The note is no error, so the status stays 0.
  EXPECT_EQ(linesOf(ti.out),
            (std::vector<std::string>{
                R"({"formula":"Ti4","average_mass":191.468000,"composition":{"Ti":100.0000},)"
                R"("monoisotopic_mass":191.791763,"ions":{"[M+Na]+":214.780983}})",
                R"({"formula":"Tc2O7","average_mass":305.805721,)"
                R"("composition":{"Tc":63.3777,"O":36.6223},)"
                R"("monoisotopic_mass":305.777124,"ions":{"[M+Na]+":328.766344},)"
                R"("note":"Tc has no standard atomic weight: the mass of 97Tc, its longest-lived )"
                R"(isotope"})",
            }));
  // The average mass is now 4 x 47.9 = 191.6. The monoisotopic and ion masses are the same as
  // without --classic, which changes the weight and the composition alone.
  const CommandRun classic = runCommand({"--json", "mass", "--classic", "--ion", "[M+Na]+", "Ti4"});
  EXPECT_EQ(classic.out, R"({"formula":"Ti4","average_mass":191.6,"composition":{"Ti":100},)"
                         R"("monoisotopic_mass":191.791763,"ions":{"[M+Na]+":214.780983}})"
                         "\n");
}

// Caffeine's masses: the monoisotopic and ion masses computed apart from the
// program from the AME2020 isotope masses; the average mass and composition
// from the CIAAW weights (8 x 12.011 + 10 x 1.008 + 4 x 14.007 + 2 x 15.999).
TEST(MassCommand, CaffeineInEachOutputForm) {
  const CommandRun plain = runCommand({"mass", "C8H10N4O2"});
  EXPECT_EQ(plain.status, 0);
  // With no --ion the seven default ions are listed. Each counts its electron: [M]+ is 194.080376
  // - 0.000549 = 194.079827, while [M-H]- loses an H and gains one electron, 193.073099.
  EXPECT_EQ(plain.out,
            "formula:           C8H10N4O2\n"
            "average_mass:      194.194000\n"
            "composition:\n"
            "  C:               49.4804\n"
            "  H:               5.1907\n"
            "  N:               28.8516\n"
            "  O:               16.4773\n"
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
  // A neutral formula leaves charge and mz empty but keeps their columns, so rows of charged and
  // neutral formulas line up under one heading.
  EXPECT_EQ(linesOf(tsv.out),
            (std::vector<std::string>{
                "formula\taverage_mass\tcomposition\tmonoisotopic_mass\tcharge\tmz\t[M]+\t[M+H]+\t"
                "[M+Na]+\t[M+K]+\t[M+NH4]+\t[M-H]-\t[M+Cl]-\tion_errors\tnote\terror",
                "C8H10N4O2\t194.194000\tC=49.4804;H=5.1907;N=28.8516;O=16.4773\t194.080376\t\t\t"
                "194.079827\t195.087652\t217.069596\t233.043533\t212.114201\t193.073099\t"
                "229.049777\t\t\t",
            }));
  const CommandRun json = runCommand({"--json", "mass", "C8H10N4O2"});
  // In JSON the keys without a value, charge, mz, ion_errors and note, are left out rather than
  // written empty.
  EXPECT_EQ(json.out,
            R"({"formula":"C8H10N4O2","average_mass":194.194000,)"
            R"("composition":{"C":49.4804,"H":5.1907,"N":28.8516,"O":16.4773},)"
            R"("monoisotopic_mass":194.080376,"ions":{"[M]+":194.079827,"[M+H]+":195.087652,)"
            R"("[M+Na]+":217.069596,"[M+K]+":233.043533,"[M+NH4]+":212.114201,)"
            R"("[M-H]-":193.073099,"[M+Cl]-":229.049777}})"
            "\n");
}

// The chemists' forms in all three outputs: a charge gives charge and mz
// (the electrons counted), a hydrate and a label their masses.
TEST(MassCommand, ChargedHydratedAndLabelledFormulas) {
  // Fe^2+: (55.934935537 - 2 x 0.000548579909) / 2; NH4+: 14.00307400425 +
  // 4 x 1.007825031898 - 0.000548579909.
  const CommandRun json = runCommand({"--json", "mass", "--ion", "[M+H]+", "Fe^2+", "NH4+",
                                      "CuSO4\xC2\xB7"
                                      "5H2O",
                                      "[13C]H4"});
  EXPECT_EQ(json.status, 0) << json.err;
  // The ions are built from the atoms without the formula's own charge: [M+H]+ of Fe^2+ is
  // 55.934936 + 1.007825 - 0.000549 = 56.942212. A label stays an element of its own in the
  // composition, [13C], and counts with its isotope's mass in the average too: 13.003355 + 4 x
  // 1.008 = 17.035355.
  EXPECT_EQ(linesOf(json.out),
            (std::vector<std::string>{
                R"({"formula":"Fe^2+","average_mass":55.845000,"composition":{"Fe":100.0000},)"
                R"("monoisotopic_mass":55.934936,"charge":2,"mz":27.966919,)"
                R"("ions":{"[M+H]+":56.942212}})",
                R"({"formula":"NH4+","average_mass":18.039000,)"
                R"("composition":{"N":77.6484,"H":22.3516},"monoisotopic_mass":18.034374,)"
                R"("charge":1,"mz":18.033826,"ions":{"[M+H]+":19.041651}})",
                "{\"formula\":\"CuSO4\xC2\xB7"
                "5H2O\",\"average_mass\":249.677000,"
                R"("composition":{"Cu":25.4513,"S":12.8406,"O":57.6709,"H":4.0372},)"
                R"("monoisotopic_mass":248.934150,"ions":{"[M+H]+":249.941427}})",
                R"({"formula":"[13C]H4","average_mass":17.035355,)"
                R"("composition":{"[13C]":76.3316,"H":23.6684},"monoisotopic_mass":17.034655,)"
                R"("ions":{"[M+H]+":18.041931}})",
            }));
  const CommandRun tsv = runCommand({"--tsv", "mass", "--ion", "[M+H]+", "SO4^2-"});
  // The charge keeps its sign, but m/z divides by its size: (95.951730 + 2 x 0.000549) / 2 =
  // 47.976413.
  EXPECT_EQ(linesOf(tsv.out)[1],
            "SO4^2-\t96.056000\tS=33.3764;O=66.6236\t95.951730\t-2\t47.976413\t96.959006\t\t\t");
  const CommandRun plain = runCommand({"mass", "--ion", "[M+H]+", "Cl-"});
  // The extra electron puts mz, 34.969401, above the monoisotopic mass, 34.968853.
  EXPECT_EQ(plain.out,
            "formula:           Cl-\n"
            "average_mass:      35.450000\n"
            "composition:\n"
            "  Cl:              100.0000\n"
            "monoisotopic_mass: 34.968853\n"
            "charge:            -1\n"
            "mz:                34.969401\n"
            "ions:\n"
            "  [M+H]+:          35.976129\n");
}

TEST(MassCommand, PeptidesGetWaterAdded) {
  // Diglycine, C4H8N2O3: 4 x 12.011 + 8 x 1.008 + 2 x 14.007 + 3 x 15.999 = 132.119.
  const CommandRun r = runCommand({"--tsv", "mass", "--peptide", "--ion", "[M+H]+", "GG", "GXG"});
  // The X in GXG is no amino acid, so the status is 1 although GG has its result.
  EXPECT_EQ(r.status, 1);
  // Two glycine residues, C2H3NO each, and one H2O make C4H8N2O3. The formula column still shows
  // the letters as given.
  EXPECT_EQ(linesOf(r.out),
            (std::vector<std::string>{
                "formula\taverage_mass\tcomposition\tmonoisotopic_mass\tcharge\tmz\t[M+H]+\t"
                "ion_errors\tnote\terror",
                "GG\t132.119000\tC=36.3642;H=6.1036;N=21.2036;O=36.3286\t132.053492\t\t\t"
                "133.060769\t\t\t",
                "GXG\t\t\t\t\t\t\t\t\t`X` is not a one-letter amino acid (at character 2)",
            }));
}

// An ion that takes away atoms the molecule lacks gets no number.
TEST(MassCommand, IonsThatCannotBeFormedHaveNoNumber) {
  const CommandRun json = runCommand({"--json", "mass", "NaCl"});
  EXPECT_EQ(json.status, 0);  // the default ions: no fault of the input
  // An ion that cannot be formed is missing from ions and stands in ion_errors with its reason;
  // the other six keep their numbers.
  EXPECT_EQ(json.out, R"({"formula":"NaCl","average_mass":58.439769,)"
                      R"("composition":{"Na":39.3393,"Cl":60.6607},"monoisotopic_mass":57.958622,)"
                      R"("ions":{"[M]+":57.958073,"[M+H]+":58.965898,"[M+Na]+":80.947843,)"
                      R"("[M+K]+":96.921780,"[M+NH4]+":75.992448,"[M+Cl]-":92.928023},)"
                      R"("ion_errors":{"[M-H]-":"no H to take away"}})"
                      "\n");
  const CommandRun asked =
      runCommand({"--tsv", "mass", "--ion", "[M-H2O+H]+", "--ion", "[M+H]+", "CH4", "CH3OH"});
  // Here the ion was asked for by name, so its failure counts and the status is 1, unlike the
  // default ions above.
  EXPECT_EQ(asked.status, 1);
  // CH4 loses one ion and not its row: [M+H]+ is still given and the error column stays empty, as
  // the reason goes to ion_errors. For CH3OH the ion is 32.026215 - 18.010565 + 1.007276, about
  // 15.0229.
  EXPECT_EQ(linesOf(asked.out),
            (std::vector<std::string>{
                "formula\taverage_mass\tcomposition\tmonoisotopic_mass\tcharge\tmz\t[M-H2O+H]+\t"
                "[M+H]+\tion_errors\tnote\terror",
                "CH4\t16.043000\tC=74.8675;H=25.1325\t16.031300\t\t\t\t17.038577\t"
                "[M-H2O+H]+=no O to take away\t\t",
                "CH3OH\t32.042000\tC=37.4852;H=12.5835;O=49.9313\t32.026215\t\t\t15.022927\t"
                "33.033491\t\t\t",
            }));
  // The whole error stream is compared, so this also shows that CH3OH, which has the oxygen, adds
  // no message.
  EXPECT_EQ(asked.err, "titralon: mass: CH4: no [M-H2O+H]+: no O to take away\n");
  const CommandRun classic = runCommand({"--json", "mass", "--classic", "--ion", "[M-H]-", "NaCl"});
  EXPECT_EQ(classic.status, 1);
  // ions stays as an empty object when the one ion asked for cannot be formed.
  EXPECT_EQ(classic.out, R"({"formula":"NaCl","average_mass":58.4428,"composition":{"Na":39.33727,)"
                         R"("Cl":60.66273},"monoisotopic_mass":57.958622,"ions":{},)"
                         R"("ion_errors":{"[M-H]-":"no H to take away"}})"
                         "\n");
}

TEST(MassCommand, IonsAskedForAreTheColumns) {
  // [M+2H]2+ = (194.0803755745 + 2 x 1.007825031898 - 2 x 0.000548579909) / 2.
  const CommandRun r = runCommand({"--tsv", "mass", "--classic", "--ion", "[M+2H]2+", "--ion",
                                   "[2M+H]+", "--ion=[M-H2O+H]+", "C8H10N4O2"});
  EXPECT_EQ(r.status, 0);
  // The columns follow the order of the options, and --ion=X works like --ion X. [2M+H]+ counts
  // the molecule twice: 2 x 194.0803756 + 1.0072765 = 389.168028. With --classic the heading has
  // no charge, mz or note column.
  EXPECT_EQ(linesOf(r.out),
            (std::vector<std::string>{
                "formula\taverage_mass\tcomposition\tmonoisotopic_mass\t[M+2H]2+\t[2M+H]+\t"
                "[M-H2O+H]+\tion_errors\terror",
                "C8H10N4O2\t194.193\tC=49.48067;H=5.190404;N=28.85109;O=16.47783\t194.080376\t"
                "98.047464\t389.168028\t177.077087\t\t",
            }));
  // A text that is no ion does not fit the command.
  const CommandRun bad = runCommand({"mass", "--ion", "M+H", "C8H10N4O2"});
  // The ion is refused before any formula is worked out, so the output is empty even though the
  // formula is good.
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err.rfind("titralon: 'M+H' is not an ion (no opening bracket;", 0), 0u);
  EXPECT_NE(bad.err.find("Usage: titralon [--json|--tsv] mass"), std::string::npos);
}

TEST(MassCommand, ABatchGivesEveryResultInOrderAndABadLineItsOwnError) {
  // Eight lines with three kinds of line end; the lone \r after CH3-OH must end its line, or CO2
  // would become part of it.
  const std::string batch =
      "\xEF\xBB\xBFH2O\r\n"  // a byte-order mark is passed over
      "C2Xx\n"
      "C1000\n"
      "\n"  // a blank line is passed over, not a row of zeros
      "# a comment line\n"
      "CH3-OH\r"
      "  CO2 \n"  // blanks at the ends are dropped, as the screen drops them
      "NaCl\n";
  const CommandRun r = runCommand({"--tsv", "mass", "--ion", "[M+H]+", "-"}, batch);
  EXPECT_EQ(r.status, 1);
  // Six rows under the heading, as the blank line and the comment give none. The formula column
  // repeats the line as it was typed, blanks included, while the calculation for CO2 ignores them.
  EXPECT_EQ(linesOf(r.out),
            (std::vector<std::string>{
                "formula\taverage_mass\tcomposition\tmonoisotopic_mass\tcharge\tmz\t[M+H]+\t"
                "ion_errors\tnote\terror",
                "H2O\t18.015000\tH=11.1907;O=88.8093\t18.010565\t\t\t19.017841\t\t\t",
                "C2Xx\t\t\t\t\t\t\t\t\t`Xx` is not a symbol (at character 3)",
                "C1000\t12011.000000\tC=100.0000\t12000.000000\t\t\t12001.007276\t\t\t",
                "CH3-OH\t\t\t\t\t\t\t\t\ta sign stands only at the end, as the charge (^2+ for "
                "more than one) (at character 4)",
                "  CO2 \t44.009000\tC=27.2921;O=72.7079\t43.989829\t\t\t44.997106\t\t\t",
                "NaCl\t58.439769\tNa=39.3393;Cl=60.6607\t57.958622\t\t\t58.965898\t\t\t",
            }));
  const CommandRun classic =
      runCommand({"--tsv", "mass", "--classic", "--ion", "[M+H]+", "-"}, batch);
  EXPECT_EQ(classic.status, 1);
  // The same batch by the screen's rules: C1000, 12011 above, is now over the limit of 999 atoms,
  // and the bad lines carry the screen's own messages. Every row still has seven columns.
  EXPECT_EQ(linesOf(classic.out),
            (std::vector<std::string>{
                "formula\taverage_mass\tcomposition\tmonoisotopic_mass\t[M+H]+\tion_errors\terror",
                "H2O\t18.01528\tH=11.18984;O=88.81017\t18.010565\t19.017841\t\t",
                "C2Xx\t\t\t\t\t\tunknown element 'Xx'",
                "C1000\t\t\t\t\t\tSorry, maximum element count is 999",
                "CH3-OH\t\t\t\t\t\t'-' is not a number or an element symbol",
                "  CO2 \t44.0098\tC=27.29165;O=72.70835\t43.989829\t44.997106\t\t",
                "NaCl\t58.4428\tNa=39.33727;Cl=60.66273\t57.958622\t58.965898\t\t",
            }));
  // One message for each failed line, in input order, with the text that the error column holds.
  EXPECT_EQ(linesOf(classic.err),
            (std::vector<std::string>{
                "titralon: mass: C2Xx: unknown element 'Xx'",
                "titralon: mass: C1000: Sorry, maximum element count is 999",
                "titralon: mass: CH3-OH: '-' is not a number or an element symbol",
            }));
}

TEST(MassCommand, ExitStatusesAndHelp) {
  // The status is 0 when every formula has its result, 1 when one of them fails, and 2 when the
  // arguments do not fit the command, such as no formula at all or --ion without its value.
  EXPECT_EQ(runCommand({"mass", "H2O", "CO2"}).status, 0);
  EXPECT_EQ(runCommand({"mass", "H2O", "Qq"}).status, 1);
  EXPECT_EQ(runCommand({"mass"}).status, 2);
  EXPECT_EQ(runCommand({"mass", "--ion"}).status, 2);
  const CommandRun help = runCommand({"mass", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind(
                "Usage: titralon [--json|--tsv] mass [--classic] [--ion ION]... FORMULA...\n", 0),
            0u);
}

// A usage error names what is wrong: the unknown option, the option and its value.
TEST(MassCommand, UsageErrorsNameTheOptionAndTheValue) {
  struct Case {
    std::vector<std::string> args;
    const char* firstLine;
  };
  // The unknown option is named wherever it stands: alone, before the command, after another
  // option or behind a formula. For --threshold, abc is not a number at all, while -1 is one but
  // out of range, and the two get different messages.
  const Case cases[] = {
      {{"--frob"}, "titralon: unknown option '--frob'"},
      {{"--frob", "mass", "C"}, "titralon: unknown option '--frob'"},
      {{"--json", "--frob", "mass", "C"}, "titralon: unknown option '--frob'"},
      {{"mass", "C", "--frob"}, "titralon: unknown option '--frob'"},
      {{"isotopes", "--all", "--threshold", "abc", "C"},
       "titralon: --threshold: 'abc' is not a number"},
      {{"isotopes", "--all", "--threshold", "-1", "C"},
       "titralon: --threshold: -1 is out of range (at least 0)"},
      {{"mass", "--classic", "--peptide", "GG"},
       "titralon: --classic and --peptide do not go together"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(cli::runCommandLine(c.args, in, out, err), 2);
    // Compares the first line alone, so usage text after it does not matter here.
    EXPECT_EQ(linesOf(err.str()).front(), c.firstLine);
  }
}

}  // namespace
}  // namespace titralon::test
