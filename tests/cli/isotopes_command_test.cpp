// SPDX-License-Identifier: MIT
// titralon isotopes: the isotope screen's pattern of a formula, and with --all
// the whole pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_run.h"

namespace titralon::test {
namespace {

// Ethanol's rows as the isotope screen prints them (its own tests hold the same).
TEST(IsotopesCommand, TheScreensPatternInEachOutputForm) {
  const CommandRun plain = runCommand({"isotopes", "--classic", "C2H5OH"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out,
            "formula:             C2H5OH\n"
            "masses:\n"
            "  46:                100\n"
            "  47:                2.314483\n"
            "  48:                .2148839\n"
            "  49:                4.651902E-03\n"
            "  50:                2.888655E-05\n"
            "  51:                2.38436E-08\n"
            "  52:                8.675401E-12\n"
            "  53:                1.708759E-15\n"
            "  54:                1.904765E-19\n"
            "  55:                1.135898E-23\n"
            "high_precision_mass: 46.04187\n");
  const CommandRun tsv = runCommand({"--tsv", "isotopes", "--classic", "CHBr3", "CCl4"});
  EXPECT_EQ(linesOf(tsv.out),
            (std::vector<std::string>{
                "formula\tmasses\thigh_precision_mass\terror",
                "CHBr3\t250=100;251=1.127237;252=291.8328;253=3.289645;254=283.8882;255=3.200087;"
                "256=92.05349;257=1.037655;258=1.535999E-04\t249.7628\t",
                "CCl4\t152=100;153=1.112234;154=127.9134;155=1.422697;156=61.35691;157=.6824327;"
                "158=13.08062;159=.1454872;160=1.045742;161=.0116311\t151.8754\t",
            }));
  const CommandRun json = runCommand({"--json", "isotopes", "--classic", "CH4"});
  EXPECT_EQ(
      json.out,
      R"({"formula":"CH4","masses":{"16":100,"17":1.172244,"18":6.80945E-04,)"
      R"("19":1.515474E-07,"20":1.507259E-11,"21":5.634069E-16},"high_precision_mass":16.0313})"
      "\n");
}

// The whole pattern of CHBr3 over the screen's isotopes, as worked out apart
// from the program (binomials at 40 digits, mpmath): 250 at 34.26619,
// 252 at 100, 254 at 97.27768, 256 at 31.54323, mean masses 249.7628299,
// 251.760785229, 253.758740564, 255.756695926; 253 and 255 come to about 1.1.
TEST(IsotopesCommand, AllGivesTheWholePatternAboveTheThreshold) {
  const CommandRun r =
      runCommand({"--tsv", "isotopes", "--classic", "--all", "--threshold", "0.02", "CHBr3"});
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = linesOf(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "formula\tmasses\thigh_precision_mass\tabundance\tmean_mass\terror");
  EXPECT_NE(lines[1].find("\t250=34.26619;252=100;254=97.27768;256=31.54323\t"
                          "250=249.762830;252=251.760785;254=253.758741;256=255.756696\t"),
            std::string::npos)
      << lines[1];
  // The default threshold, 1E-4 of the largest, keeps 250 to 257 here.
  const CommandRun json = runCommand({"--json", "isotopes", "--classic", "--all", "CHBr3"});
  const std::size_t abundance = json.out.find(R"("abundance":{"250":34.26619,"251":0.3862611,)");
  EXPECT_NE(abundance, std::string::npos) << json.out;
  EXPECT_NE(json.out.find(R"("257":0.355565},"mean_mass":)"), std::string::npos) << json.out;
}

TEST(IsotopesCommand, ElementsTheScreenDoesNotKnowAndFailingCalculations) {
  const CommandRun r = runCommand({"--tsv", "isotopes", "--classic", "-"},
                                  "C2H6S\n"
                                  "Xx\n"
                                  "C999C999C999\n"
                                  "Br99Br71\n"
                                  "CH4\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(linesOf(r.out),
            (std::vector<std::string>{
                "formula\tmasses\thigh_precision_mass\terror",
                "C2H6S\t\t\tthe isotope pattern knows only C, H, O, N, Cl, Br, I, F and P, not 'S'",
                "Xx\t\t\tthe isotope pattern knows only C, H, O, N, Cl, Br, I, F and P, not 'Xx'",
                // 2997 carbon atoms: a part of the nominal mass past 32767; the
                // pattern is worked out in double precision, as the screen does.
                "C999C999C999\t35964=100;35965=3333.367;35966=55538.14;35967=616684.8;"
                "35968=5133948;35969=3.418098E+07;35970=1.895795E+08;35971=9.009611E+08;"
                "35972=3.745274E+09;35973=1.38345E+10\t35964\t",
                // The probabilities of 170 bromine atoms are below single precision.
                "Br99Br71\t13416=100;13418=16537.19;13420=1359349;13422=7.405114E+07;"
                "13424=3.007467E+09;13426=9.712961E+10;13428=2.598346E+12;13430=5.921825E+13;"
                "13432=1.173724E+15;13434=2.055186E+16\t13416.12\t",
                "CH4\t16=100;17=1.172244;18=6.80945E-04;19=1.515474E-07;20=1.507259E-11;"
                "21=5.634069E-16\t16.0313\t",
            }));
  EXPECT_EQ(linesOf(r.err).size(), 2u);
}

TEST(IsotopesCommand, ExitStatusesAndHelp) {
  EXPECT_EQ(runCommand({"isotopes", "CH4"}).status, 0);
  EXPECT_EQ(runCommand({"isotopes"}).status, 2);
  EXPECT_EQ(runCommand({"isotopes", "--threshold", "0.1", "CH4"}).status, 2);  // needs --all
  EXPECT_EQ(runCommand({"isotopes", "--all", "--threshold", "-1", "CH4"}).status, 2);
  const CommandRun help = runCommand({"isotopes", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: titralon [--json|--tsv] isotopes [--all [--threshold R]]", 0),
            0u);
}

}  // namespace
}  // namespace titralon::test
