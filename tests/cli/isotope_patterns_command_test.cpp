// SPDX-License-Identifier: MIT
// titralon isotopes with today's isotopes: the default pattern, --all,
// --fine, --coverage, --resolution and --svg, each in plain, TSV and JSON.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "cli/command_run.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

// CHBr3 with today's isotopes, worked out apart from the program (every atom
// added in turn at 40 digits, mpmath): relative to the lowest mass 250, 251
// is 1.093074152, 252 291.832833, 253 3.189947905, 254 283.8881291, 255
// 3.103103791, 256 92.05339283, 257 1.006207983, 258 0.0001145095452; the
// lightest isotopes weigh 12 + 1.007825031898 + 3 x 78.918337574 =
// 249.762837754. Caffeine: 195 is 10.305 of 194 (as molmass gives it), its
// lightest isotopes 194.0803755745, their probability
// 0.9893^8 x 0.999885^10 x 0.99636^4 x 0.99757^2 = 0.8988278103.
TEST(IsotopePatternsCommand, TodaysPatternInEachOutputForm) {
  const CommandRun tsv = runCommand({"--tsv", "isotopes", "CHBr3"});
  EXPECT_EQ(tsv.status, 0);
  // Without --all the lightest nominal mass is set to 100 and the others are relative to it, so
  // 252 can stand at 291.8328. The tab at the end of the row leaves the error column empty.
  EXPECT_EQ(linesOf(tsv.out),
            (std::vector<std::string>{
                "formula\tmasses\thigh_precision_mass\terror",
                "CHBr3\t250=100;251=1.093074;252=291.8328;253=3.189948;254=283.8881;255=3.103104;"
                "256=92.05339;257=1.006208;258=0.0001145095\t249.762838\t",
            }));
  const CommandRun plain = runCommand({"isotopes", "C8H10N4O2"});
  EXPECT_EQ(plain.status, 0);
  const std::vector<std::string> lines = linesOf(plain.out);
  ASSERT_EQ(lines.size(), 13u) << plain.out;
  EXPECT_EQ(lines[0], "formula:             C8H10N4O2");
  EXPECT_EQ(lines[1], "masses:");
  EXPECT_EQ(lines[2], "  194:               100");
  // The first 27 characters are 21 of label and padding and 6 of number, so 10.305 is compared and
  // the digits after it are left open.
  EXPECT_EQ(lines[3].substr(0, 27), "  195:               10.305");
  EXPECT_EQ(lines[12], "high_precision_mass: 194.080376");
  const CommandRun json = runCommand({"--json", "isotopes", "C8H10N4O2"});
  // rfind with position 0 can match at the start alone, so this asks whether the output begins
  // with the text.
  EXPECT_EQ(json.out.rfind(R"({"formula":"C8H10N4O2","masses":{"194":100,"195":10.305)", 0), 0u)
      << json.out;
  EXPECT_NE(json.out.find(R"(},"high_precision_mass":194.080376})"), std::string::npos);
  // Elements the screen does not know, and formulas past its limits.
  const CommandRun big =
      runCommand({"--tsv", "isotopes", "C2H6OS", "C4500H7000N1200O1300S30", "C10000", "Br154"});
  EXPECT_EQ(big.status, 0) << big.err;
  // The heading and one row for each of the four formulas.
  EXPECT_EQ(linesOf(big.out).size(), 5u);
  // 13C over 12C for 10,000 atoms: 10000 x 0.0107 / 0.9893 = 108.1573 times.
  EXPECT_NE(big.out.find("\nC10000\t120000=100;120001=10815.73;"), std::string::npos) << big.out;
}

// CHBr3's whole pattern (the same mpmath reckoning): 250 at 34.26619238, 252
// at 100, 254 at 97.27765247, 256 at 31.54319268, 251 at 0.3745548918; mean
// masses 249.762837754, 251.760788382, 253.758739015, 255.756689668.
// Formulas as chemists write them; a label is one atom of its nuclide, so
// that [13C]H4's pattern is hydrogen's alone. The lightest isotopes from the
// AME2020 masses by hand: 62.929597119 + 31.97207117354 + 9 x 15.99491461926
// + 10 x 1.007825031898 = 248.934150185; 3 x 39.96259085 + 2 x 30.97376199768
// + 8 x 15.99491461926 = 309.794613499; 13.00335483534 + 4 x 1.007825031898 =
// 17.034654963; 12 + 4 x 2.014101777844 + 15.99491461926 = 36.051321731.
TEST(IsotopePatternsCommand, GroupsHydratesAndLabels) {
  // The lone - makes the command take its formulas from the second argument, one a line. The
  // literals are split after \xB7 because the 5 that follows is a hex digit and would be read as
  // part of the escape.
  const CommandRun tsv = runCommand({"--tsv", "isotopes", "-"},
                                    "CuSO4\xC2\xB7"
                                    "5H2O\nCa3(PO4)2\n[13C]H4\nCD3OD\nNH4+\n");
  // NH4+ alone brings the status to 1; the four formulas before it still get their rows.
  EXPECT_EQ(tsv.status, 1);
  const std::vector<std::string> lines = linesOf(tsv.out);
  ASSERT_EQ(lines.size(), 6u) << tsv.out;
  // Each pair holds the start of a row and its exact mass between tabs. The masses between the two
  // are not compared, apart from the 18 of labelled methane.
  const std::pair<std::string, std::string> lightest[] = {
      {"CuSO4\xC2\xB7"
       "5H2O\t249=100;",
       "\t248.934150\t"},
      {"Ca3(PO4)2\t310=100;", "\t309.794613\t"},
      // 18 is four hydrogens' chance of one 2H: 4 x 0.000115 / 0.999885.
      {"[13C]H4\t17=100;18=0.04600529;", "\t17.034655\t"},
      {"CD3OD\t36=100;", "\t36.051322\t"},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i + 1].rfind(lightest[i].first, 0), 0u) << lines[i + 1];
    EXPECT_NE(lines[i + 1].find(lightest[i].second), std::string::npos) << lines[i + 1];
  }
  // The refused formula keeps its row, with the two value columns empty and the reason in the
  // last. The sign is the fourth character of NH4+.
  EXPECT_EQ(lines[5],
            "NH4+\t\t\ta charge: the isotope pattern is the neutral molecule's, so write the "
            "formula without it (at character 4)");
}

TEST(IsotopePatternsCommand, AllGivesTheWholePatternForAnySize) {
  // The threshold is a share of the largest mass, here 252 at 100, so 0.02 drops what lies below
  // 2: 251 at 0.37, and 253 and 255 at about 1.1.
  const CommandRun tsv = runCommand({"--tsv", "isotopes", "--all", "--threshold", "0.02", "CHBr3"});
  EXPECT_EQ(tsv.status, 0);
  const std::vector<std::string> lines = linesOf(tsv.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "formula\tmasses\thigh_precision_mass\tabundance\tmean_mass\terror");
  // With --all the abundances are relative to the largest mass, not the lightest: 250 is 100 /
  // 2.91832833 = 34.26619. The mean masses follow for the same four nominal masses.
  EXPECT_NE(lines[1].find("\t250=34.26619;252=100;254=97.27765;256=31.54319\t"
                          "250=249.762838;252=251.760788;254=253.758739;256=255.756690\t"),
            std::string::npos)
      << lines[1];
  // With no threshold given, 251 at 0.3745549 stays in.
  const CommandRun json = runCommand({"--json", "isotopes", "--all", "CHBr3"});
  EXPECT_NE(json.out.find(R"("abundance":{"250":34.26619,"251":0.3745549,"252":100,)"),
            std::string::npos)
      << json.out;
  // At 0.5 the cut is 50, so 250 at 34.27 and 256 at 31.54 go too. That 252 opens both blocks and
  // 254 closes the first shows that the two lists are cut alike.
  const CommandRun plain = runCommand({"isotopes", "--all", "--threshold", "0.5", "CHBr3"});
  EXPECT_NE(plain.out.find("abundance:\n  252:               100\n  254:               97.27765\n"
                           "mean_mass:\n  252:               251.760788\n"),
            std::string::npos)
      << plain.out;
  // The 100 kDa protein and 10,000 carbon atoms: the largest nominal mass is
  // 100 and its neighbours fall away on both sides.
  for (const char* formula : {"C4500H7000N1200O1300S30", "C10000", "C221", "Br154"}) {
    const CommandRun r = runCommand({"--json", "isotopes", "--all", formula});
    EXPECT_EQ(r.status, 0) << formula << r.err;
    EXPECT_NE(r.out.find(":100,"), std::string::npos) << formula;
  }
}

TEST(IsotopePatternsCommand, FineStructureInEachOutputForm) {
  const CommandRun json = runCommand({"--json", "isotopes", "--fine", "C8H10N4O2"});
  EXPECT_EQ(json.status, 0);
  // The adjacent raw literals join into one prefix. Fine structure is a list of objects rather
  // than a map by nominal mass, since two peaks can share one, as those at 195.077410 and
  // 195.083730 do.
  EXPECT_EQ(json.out.rfind(R"({"formula":"C8H10N4O2","fine":[{"mass":194.080376,)"
                           R"("probability":0.8988278},{"mass":195.077410,)",
                           0),
            0u)
      << json.out;
  // These four characters close the last peak, the list, the object and the line, so nothing
  // follows the list when no picture is asked for.
  EXPECT_EQ(json.out.substr(json.out.size() - 4), "}]}\n");
  // One line a peak, the formula first, sorted by mass.
  const CommandRun tsv = runCommand({"--tsv", "isotopes", "--fine", "C8H10N4O2", "CHBr3"});
  const std::vector<std::string> rows = linesOf(tsv.out);
  // The heading, seven caffeine rows and at least two of CHBr3; the indexing below needs the first
  // of them to exist.
  ASSERT_GE(rows.size(), 10u);
  EXPECT_EQ(rows[0], "formula\tmass\tprobability\terror");
  EXPECT_EQ(rows[1], "C8H10N4O2\t194.080376\t0.8988278\t");
  std::size_t caffeine = 0;
  // Starting from 0 lets the first peak pass. The comparison in the loop is strict, so a peak
  // listed twice would fail as well as one out of order.
  double previous = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].rfind("C8H10N4O2\t", 0) != 0) continue;
    ++caffeine;
    // The formula and its tab are 10 characters, so the number starts there; stod stops at the tab
    // before the probability.
    const double mass = std::stod(rows[i].substr(10));
    EXPECT_GT(mass, previous);
    previous = mass;
  }
  EXPECT_EQ(caffeine, 7u);  // 7 peaks of 1E-3 of the largest or more (IsoSpec agrees)
  // The heaviest peak kept is 13C with three 81Br: the 256 mass 255.7566897 plus 1.0033548 for 13C
  // over 12C gives 256.7600445.
  EXPECT_EQ(rows.back().rfind("CHBr3\t256.760044\t", 0), 0u) << rows.back();
  // One per cent of the largest is 0.00899, so the peak at 0.0131 stays and the next, at 0.0037,
  // goes.
  const CommandRun plain = runCommand({"isotopes", "--fine", "--threshold", "0.01", "C8H10N4O2"});
  EXPECT_EQ(plain.out,
            "formula:      C8H10N4O2\n"
            "fine:\n"
            "  194.080376: 0.8988278\n"
            "  195.077410: 0.01313474\n"
            "  195.083730: 0.07777182\n");
}

TEST(IsotopePatternsCommand, CoverageAndResolutionInEachOutputForm) {
  // The most probable peaks of caffeine up to 99 %: its three largest make
  // 0.8988 + 0.0778 + 0.0131 = 0.9897; a fourth (0.0037) passes 99 %.
  const CommandRun tsv =
      runCommand({"--tsv", "isotopes", "--fine", "--coverage", "0.99", "C8H10N4O2"});
  // The heading and four peaks. The peak that carries the sum past the asked coverage is kept:
  // three reach 0.9897, which is still short, and the fourth brings it to about 0.9934.
  EXPECT_EQ(linesOf(tsv.out).size(), 5u) << tsv.out;
  // --resolution gives the fine list without --fine. At 195 a resolving power of 20,000 is a width
  // of about 0.0098, more than the 0.0063 between the 15N and 13C peaks.
  const CommandRun json = runCommand({"--json", "isotopes", "--resolution", "20000", "C8H10N4O2"});
  // At 20,000 the M+1 peaks of 15N, 13C and 2H (195.077 to 195.087) merge.
  const std::regex peak(R"(\{"mass":([0-9.]+),"probability":([0-9.e-]+)\})");
  // Filled by walking the matches; a default-made sregex_iterator marks the end. Group 1 is the
  // mass.
  std::vector<double> masses;
  for (auto m = std::sregex_iterator(json.out.begin(), json.out.end(), peak);
       m != std::sregex_iterator(); ++m)
    masses.push_back(std::stod((*m)[1]));
  ASSERT_EQ(masses.size(), 3u) << json.out;
  // The merged peak stands at the mean weighted by probability. The 15N and 13C peaks alone would
  // give 195.08282; the little 2H above them lifts it to 195.08286.
  EXPECT_NEAR(masses[1], 195.08286, 1e-5);
  const CommandRun plain =
      runCommand({"isotopes", "--resolution", "20000", "--coverage", "0.999", "C8H10N4O2"});
  EXPECT_EQ(plain.status, 0);
  // No other peak lies near the lightest one, so merging leaves its mass and probability as they
  // are in the fine structure.
  EXPECT_EQ(plain.out.rfind("formula:      C8H10N4O2\nfine:\n  194.080376: 0.8988278\n", 0), 0u)
      << plain.out;
  // A resolving power of 100 is a width of about 1.9 at mass 194, wider than the step from one
  // nominal mass to the next.
  const CommandRun rows = runCommand({"--tsv", "isotopes", "--resolution", "100", "C8H10N4O2"});
  EXPECT_EQ(linesOf(rows.out).size(), 2u) << rows.out;  // one centroid of everything
}

// Adds nothing to its base. It gives the picture tests a suite name of their own, since googletest
// does not let TEST and TEST_F share one.
class IsotopePicture : public InTemporaryFolder {};

TEST_F(IsotopePicture, StickSpectrumParsedBackAndOneFileAFormula) {
  // One file name for two formulas: the first takes mz.svg as given, the second gets its number
  // before the extension, mz-2.svg.
  const CommandRun r =
      runCommand({"--tsv", "isotopes", "--fine", "--svg", "mz.svg", "C8H10N4O2", "CHBr3"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> rows = linesOf(r.out);
  EXPECT_EQ(rows[0], "formula\tmass\tprobability\tsvg\terror");
  EXPECT_EQ(rows[1], "C8H10N4O2\t194.080376\t0.8988278\tmz.svg\t");
  // The last 10 characters are the file name's 8 between two tabs, the second of them leading to
  // the empty error column.
  EXPECT_EQ(rows.back().substr(rows.back().size() - 10), "\tmz-2.svg\t");
  const std::string svg = readFile("mz.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(svg.find(">m/z</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Relative abundance (%)</text>"), std::string::npos);
  // One stick a peak, at the peak's m/z, the largest at 100.
  const std::regex stick(
      R"re(<line class="peak" data-mz="([0-9.]+)" data-abundance="([0-9.e+-]+)" x1="([0-9.]+)" y1="([0-9.]+)" x2="([0-9.]+)" y2="([0-9.]+)"/>)re");
  // Groups 1 and 2 of the pattern are the m/z and the abundance, 3 to 6 the stick's ends x1, y1,
  // x2 and y2.
  std::vector<double> mz, abundance, x;
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), stick); m != std::sregex_iterator();
       ++m) {
    mz.push_back(std::stod((*m)[1]));
    abundance.push_back(std::stod((*m)[2]));
    x.push_back(std::stod((*m)[3]));
    EXPECT_EQ((*m)[3], (*m)[5]);  // upright
  }
  // The same seven peaks as caffeine's rows in the fine table at the default threshold.
  ASSERT_EQ(mz.size(), 7u);
  EXPECT_DOUBLE_EQ(mz[0], 194.080376);
  // The picture scales to the largest peak, 0.8988278 here, which in caffeine is also the lightest
  // and so the first stick.
  EXPECT_DOUBLE_EQ(abundance[0], 100);
  for (std::size_t i = 1; i < x.size(); ++i) EXPECT_GT(x[i], x[i - 1]);
  // Labels down to 1 % of the largest: 194.0804, 195.0837 and 195.0774.
  const std::regex label(R"(<text class="label"[^>]*>([0-9.]+)</text>)");
  std::vector<std::string> labels;
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), label); m != std::sregex_iterator();
       ++m)
    labels.push_back((*m)[1]);
  // The labels come by falling height, not by mass: 195.0837 at 0.0778 goes before 195.0774 at
  // 0.0131. The latter is 1.46 % of the largest; the fourth peak, at 0.4 %, gets none.
  EXPECT_EQ(labels, (std::vector<std::string>{"194.0804", "195.0837", "195.0774"}));
  // Without --resolution there is no peak width to draw, so the picture has sticks and no curve.
  EXPECT_EQ(svg.find("class=\"profile\""), std::string::npos);
  EXPECT_NE(readFile("mz-2.svg").find("<title>CHBr3</title>"), std::string::npos);
}

TEST_F(IsotopePicture, ProfileAtTheResolvingPowerAndThePatternByNominalMass) {
  const CommandRun r =
      runCommand({"--json", "isotopes", "--resolution", "3000", "--svg", "p.svg", "C8H10N4O2"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The file name is the last key of the formula's object.
  EXPECT_NE(r.out.find(R"(,"svg":"p.svg"})"), std::string::npos) << r.out;
  const std::string svg = readFile("p.svg");
  const std::size_t profile = svg.find("<polyline class=\"profile\"");
  // The search for the curve's top starts from this position, so the test stops here if there is
  // no curve.
  ASSERT_NE(profile, std::string::npos);
  // The profile reaches 100 % (the plot's top, y = 70) at the largest peak.
  EXPECT_NE(svg.find(",70.00", profile), std::string::npos);
  const CommandRun all = runCommand({"isotopes", "--all", "--svg", "all.svg", "CHBr3"});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_NE(all.out.find("\nsvg:                 all.svg\n"), std::string::npos) << all.out;
  const std::string sticks = readFile("all.svg");
  std::size_t count = 0;
  // Starting one past the last hit moves the search on; find returns npos after the last stick and
  // ends the loop.
  for (std::size_t at = sticks.find("class=\"peak\""); at != std::string::npos;
       at = sticks.find("class=\"peak\"", at + 1))
    ++count;
  // 257 is 1.006 / 291.8 = 0.0034 of the largest and stays; 258 is about 4E-7 and goes.
  EXPECT_EQ(count, 8u);  // 250 to 257 at 1E-4 of the largest
  // With --all a stick stands at the mean mass of its nominal mass, 251.760788 and not 252.
  EXPECT_NE(sticks.find("data-mz=\"251.760788\" data-abundance=\"100\""), std::string::npos);
  // A picture that cannot be written fails the result, status 1, and is not a usage error, status
  // 2. Both the output and the error stream tell of it.
  const CommandRun unwritable =
      runCommand({"isotopes", "--fine", "--svg", "no/such/folder/x.svg", "CH4"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.out.find("error:"), std::string::npos);
  EXPECT_NE(unwritable.err.find("cannot write no/such/folder/x.svg"), std::string::npos);
}

TEST(IsotopePatternsCommand, BadFormulasAndLimitsInEachOutputForm) {
  // The blank inside C2H5 OH is the fifth character and is refused rather than dropped. The good
  // CH4 after the two bad lines still gets its row, in input order.
  const CommandRun tsv = runCommand({"--tsv", "isotopes", "-"}, "Xx\nC2H5 OH\nCH4\n");
  EXPECT_EQ(tsv.status, 1);
  EXPECT_EQ(linesOf(tsv.out),
            (std::vector<std::string>{
                "formula\tmasses\thigh_precision_mass\terror",
                "Xx\t\t\t`Xx` is not a symbol (at character 1)",
                "C2H5 OH\t\t\t` ` cannot stand in a formula (at character 5)",
                // mpmath, atom by atom: 1.12757812, 0.0005055175486, 8.645110658e-8,
                // 6.599516952e-12, 1.89254806e-16 of 16.
                "CH4\t16=100;17=1.127578;18=0.0005055175;19=8.645111e-08;20=6.599517e-12;"
                "21=1.892548e-16\t16.031300\t",
            }));
  // The fine table also has four columns, so three tabs put the error in its last one.
  const CommandRun fine = runCommand({"--tsv", "isotopes", "--fine", "Qq", "CH4"});
  EXPECT_EQ(fine.status, 1);
  EXPECT_EQ(linesOf(fine.out)[1], "Qq\t\t\t`Qq` is not a symbol (at character 1)");
  // With a threshold this low hardly any combination of isotopes is dropped. The limit on the
  // number of peaks ends the calculation with an error that names the options to change.
  const CommandRun json = runCommand(
      {"--json", "isotopes", "--fine", "--threshold", "1e-300", "C4500H7000N1200O1300S30"});
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find(R"("error":"more than 5000000 peaks: give a larger --threshold or a )"
                          R"(smaller --coverage"})"),
            std::string::npos)
      << json.out;
}

TEST(IsotopePatternsCommand, OptionsThatDoNotFitAreUsageErrors) {
  // Each list breaks one rule: --threshold, --coverage and --svg need a mode they apply to, some
  // options exclude each other, and a fine threshold, a coverage or a resolving power of 0 is
  // refused, as is a coverage of 1.
  for (const std::vector<std::string_view>& args : std::vector<std::vector<std::string_view>>{
           {"isotopes", "--threshold", "0.1", "CH4"},
           {"isotopes", "--coverage", "0.9", "CH4"},
           {"isotopes", "--fine", "--coverage", "0.9", "--threshold", "0.1", "CH4"},
           {"isotopes", "--fine", "--coverage", "1", "CH4"},
           {"isotopes", "--fine", "--coverage", "0", "CH4"},
           {"isotopes", "--fine", "--threshold", "0", "CH4"},
           {"isotopes", "--all", "--fine", "CH4"},
           {"isotopes", "--all", "--resolution", "1000", "CH4"},
           {"isotopes", "--classic", "--fine", "CH4"},
           {"isotopes", "--classic", "--svg", "x.svg", "--all", "CH4"},
           {"isotopes", "--svg", "x.svg", "CH4"},
           {"isotopes", "--resolution", "0", "CH4"},
       }) {
    std::vector<std::string> list(args.begin(), args.end());
    std::istringstream in;
    std::ostringstream out, err;
    // The shortest list has four entries, so args[1] and args[2] exist for the message in each
    // case.
    EXPECT_EQ(cli::runCommandLine(list, in, out, err), 2) << args[1] << " " << args[2];
  }
  const CommandRun help = runCommand({"isotopes", "--help"});
  EXPECT_NE(help.out.find("  --fine "), std::string::npos);
  EXPECT_NE(help.out.find("  --svg FILE "), std::string::npos);
}

}  // namespace
}  // namespace titralon::test
