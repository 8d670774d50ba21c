// SPDX-License-Identifier: MIT
// Tests of the isotope screen.
#include "formula/isotope_pattern_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "formula/screens.h"
#include "shell/error_trap.h"
#include "support/screen_helpers.h"
#include "support/screen_session.h"

namespace titralon::test {

using namespace titralon::formula;
namespace {

// The keys of one calculation from the main menu: the nine counts in the
// order asked (C, H, O, N, Cl, Br, I, F, P), blank ones left empty.
std::string fromMenu(std::vector<std::string> counts) {
  counts.resize(9);
  std::string keys = "26\r";
  for (const std::string& c : counts) keys += c + "\r";
  return keys;
}

// A table row: the mass, then the abundance in the second print zone.
std::string tableRow(const std::string& mass, const std::string& abundance) {
  std::string row = " " + mass;
  row.resize(14, ' ');
  return row + " " + abundance;
}

// The result screen as it stands when the key question waits: everything
// printed from row 1 of the cleared screen, of which only the last 24 rows
// are left after scrolling.
std::vector<std::string> resultScreen(const std::vector<std::string>& table,
                                      const std::string& composition, const std::string& mass) {
  std::vector<std::string> lines = {"", "", "", "", " Mass         Abundance"};
  lines.insert(lines.end(), table.begin(), table.end());
  const std::vector<std::string> tail = {" ____         _________",
                                         "",
                                         " Mass         Abundance",
                                         "",
                                         "",
                                         " Composition:",
                                         composition,
                                         "",
                                         "High precision mass of molecular ion = " + mass,
                                         "",
                                         "",
                                         "",
                                         kContinuePromptWithColon,
                                         ""};
  lines.insert(lines.end(), tail.begin(), tail.end());
  if (lines.size() > 24) lines.erase(lines.begin(), lines.end() - 24);
  lines.resize(24);
  return lines;
}

TEST(IsotopePatternScreen, AsksForTheNineCounts) {
  ScreenSession s{
      "26\r"
      "2\r6\r1\r"};
  s.run();
  s.expectRows(1, {
                      "",
                      "Calculates masses and isotopic abundance ratios for any formula:",
                      "C H O N F Cl Br I P",
                      "",
                      "",
                      "Enter number of C atoms:2",
                      "Enter number of H atoms:6",
                      "Enter number of O atoms:1",
                      "Enter number of N atoms:",
                  });
  EXPECT_EQ(s.colourRuns(2), "1-64 3/0, 65-80 7/0");
  EXPECT_EQ(s.colourRuns(6), "1-80 7/0");
}

TEST(IsotopePatternScreen, EthanolShowsItsTenLowestMasses) {
  ScreenSession s{fromMenu({"2", "6", "1"})};
  s.run();
  s.expectRows(1,
               resultScreen(
                   {
                       tableRow("55", "1.135898E-23"),
                       tableRow("54", "1.904765E-19"),
                       tableRow("53", "1.708759E-15"),
                       tableRow("52", "8.675401E-12"),
                       tableRow("51", "2.38436E-08"),
                       tableRow("50", "2.888655E-05"),
                       tableRow("49", "4.651902E-03"),
                       tableRow("48", ".2148839"),
                       tableRow("47", "2.314483"),
                       tableRow("46", "100"),
                   },
                   " C  2 , H  6 , N  0 , O  1 , Cl  0 , Br  0 , I  0 , F  0 , P  0", " 46.04187"));
  EXPECT_EQ(s.colourRuns(1), "1-80 0/11");
  EXPECT_EQ(s.colourRuns(17), "1-80 0/11");
  EXPECT_EQ(s.colourRuns(19), "1-80 12/0");  // the exact mass bar
  EXPECT_EQ(s.colourRuns(23), "1-80 7/0");
}

TEST(IsotopePatternScreen, PatternsOfSmallMolecules) {
  struct Case {
    const char* name;
    std::vector<std::string> counts;
    std::vector<std::string> table;
    const char* composition;
    const char* mass;
  };
  const Case cases[] = {
      {"methane",
       {"1", "4"},
       {tableRow("21", "5.634069E-16"), tableRow("20", "1.507259E-11"),
        tableRow("19", "1.515474E-07"), tableRow("18", "6.80945E-04"), tableRow("17", "1.172244"),
        tableRow("16", "100")},
       " C  1 , H  4 , N  0 , O  0 , Cl  0 , Br  0 , I  0 , F  0 , P  0",
       " 16.0313"},
      {"CHBr3",
       {"1", "1", "", "", "", "3"},
       {tableRow("258", "1.535999E-04"), tableRow("257", "1.037655"), tableRow("256", "92.05349"),
        tableRow("255", "3.200087"), tableRow("254", "283.8882"), tableRow("253", "3.289645"),
        tableRow("252", "291.8328"), tableRow("251", "1.127237"), tableRow("250", "100")},
       " C  1 , H  1 , N  0 , O  0 , Cl  0 , Br  3 , I  0 , F  0 , P  0",
       " 249.7628"},
      {"CCl4",
       {"1", "", "", "", "4"},
       {tableRow("161", ".0116311"), tableRow("160", "1.045742"), tableRow("159", ".1454872"),
        tableRow("158", "13.08062"), tableRow("157", ".6824327"), tableRow("156", "61.35691"),
        tableRow("155", "1.422697"), tableRow("154", "127.9134"), tableRow("153", "1.112234"),
        tableRow("152", "100")},
       " C  1 , H  0 , N  0 , O  0 , Cl  4 , Br  0 , I  0 , F  0 , P  0",
       " 151.8754"},
      // One combination of mass 0.
      {"all zero",
       {},
       {tableRow("0", "100")},
       " C  0 , H  0 , N  0 , O  0 , Cl  0 , Br  0 , I  0 , F  0 , P  0",
       " 0"},
      // No combination at all.
      {"negative carbon",
       {"-1", "4", "1"},
       {tableRow("0", "100")},
       " C -1 , H  4 , N  0 , O  1 , Cl  0 , Br  0 , I  0 , F  0 , P  0",
       " 8.026215"},
      // 201 nominal masses: the ten lowest are shown.
      {"C200",
       {"200"},
       {tableRow("2409", ".3061751"), tableRow("2408", "1.290371"), tableRow("2407", "4.808959"),
        tableRow("2406", "15.60095"), tableRow("2405", "43.15899"), tableRow("2404", "98.98943"),
        tableRow("2403", "180.7117"), tableRow("2402", "246.1761"), tableRow("2401", "222.4469"),
        tableRow("2400", "100")},
       " C  200 , H  0 , N  0 , O  0 , Cl  0 , Br  0 , I  0 , F  0 , P  0",
       " 2400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenSession s{fromMenu(c.counts)};
    s.run();
    s.expectRows(1, resultScreen(c.table, c.composition, c.mass));
  }
}

TEST(IsotopePatternScreen, OnlyLowerCaseCRepeats) {
  ScreenSession again{fromMenu({"1", "1"}) + "c"};
  again.run();
  EXPECT_EQ(again.row(2),
            padRow("Calculates masses and isotopic abundance ratios for any formula:"));
  EXPECT_EQ(again.row(6), padRow("Enter number of C atoms:"));
  for (const char* key : {"C", "m", "x"}) {
    SCOPED_TRACE(key);
    ScreenSession s{fromMenu({"1", "1"}) + key};
    s.run();
    EXPECT_TRUE(showsMainMenu(s));
  }
}

TEST(IsotopePatternScreen, EscAbandonsWithTheBellAndTheNextRunStartsAfresh) {
  ScreenSession s{fromMenu({"2", "6", "1"}) + "\x1b"};
  s.run();
  EXPECT_EQ(s.terminal().bells(), 1);
  EXPECT_TRUE(showsMainMenu(s));

  ScreenSession after{fromMenu({"2", "6", "1"}) + "\x1b" + fromMenu({"1", "4"})};
  after.run();
  EXPECT_EQ(after.row(9), padRow(tableRow("17", "1.172244")));
  EXPECT_EQ(after.row(10), padRow(tableRow("16", "100")));
}

TEST(IsotopePatternScreen, WithoutCarbonThePromptsStayDuringTheCalculation) {
  // Esc stops the calculation where it stands: nothing was drawn over the prompts.
  ScreenSession s{"0\r6\r1\r\r\r\r\r\r\r\x1b"};
  int clockReads = 0;
  EXPECT_TRUE(s.runScreen([&](ConsoleScreen& c) {
    isotopePatternScreen(c, [&] { return static_cast<float>(++clockReads); });
  }));
  EXPECT_EQ(s.row(14), padRow("Enter number of P atoms:"));
  EXPECT_EQ(clockReads, 0);
  // With carbon the first pass clears the screen for "Calculating...".
  ScreenSession carbon{"2\r6\r1\r\r\r\r\r\r\r\x1b"};
  EXPECT_TRUE(
      carbon.runScreen([&](ConsoleScreen& c) { isotopePatternScreen(c, [] { return 0.0f; }); }));
  EXPECT_EQ(carbon.row(1), padRow("Calculating..."));
  EXPECT_EQ(carbon.row(14), padRow(""));
  EXPECT_EQ(carbon.colourRuns(1), "1-80 4/0");
}

TEST(IsotopePatternScreen, ProgressEstimateFromTheTimeOfDay) {
  ScreenSession s{"10\r\r\r\r\r\r\r\r\r"};
  // The clock is read at the start of every carbon pass, before it draws, so
  // each read sees what the pass before drew.
  const float times[] = {1000, 1015, 1016, 1016.5f, 1017};
  std::vector<std::string> seen;
  std::size_t reads = 0;
  // The display is drawn again at most every 100 ms: here a second passes
  // at every look at the clock.
  auto poll = std::chrono::steady_clock::time_point{};
  s.runScreen([&](ConsoleScreen& c) {
    isotopePatternScreen(
        c,
        [&] {
          seen.push_back(s.row(1) + "|" + s.row(4));
          return times[std::min(reads++, std::size(times) - 1)];
        },
        [&] { return poll += std::chrono::seconds(1); });
  });
  ASSERT_EQ(seen.size(), 11u);  // passes 0 to 10
  const std::string blank = padRow("");
  EXPECT_EQ(seen[1], padRow("Calculating...") + "|" + blank);
  // 15 s x 10 passes left / (60 x 1 pass done) = 2.5 minutes, shown to the even 2.
  EXPECT_EQ(seen[2], blank + "|" + padRow("Calculation will be finished in about 2 minute(s)."));
  EXPECT_EQ(seen[3], blank + "|" + padRow("Calculation will be finished in about 1 minute(s)."));
  EXPECT_EQ(seen[4], blank + "|" + padRow("Calculation will be finished in about 1 minute(s)."));
  // 17 s x 7 / 240 is below half a minute.
  EXPECT_EQ(seen[5], blank + "|" + padRow("Calculation will be finished soon."));
}

TEST(IsotopePatternScreen, AnEstimateBeyond32767MinutesStillGivesThePattern) {
  // The estimate overflows on the cleared progress screen; the single-precision
  // run ends there, and the pattern comes from the double-precision engine.
  float now = 0;
  auto poll = std::chrono::steady_clock::time_point{};
  ScreenSession s{"10\r\r\r\r\r\r\r\r\r"};
  EXPECT_FALSE(s.runScreen([&](ConsoleScreen& c) {
    isotopePatternScreen(
        c, [&] { return now += 1e6f; }, [&] { return poll += std::chrono::seconds(1); });
  }));
  // 10 x .011 / .989 = .1112235.
  EXPECT_NE(s.rows(1, 24).find(tableRow("121", "11.12235")), std::string::npos) << s.rows(1, 24);
}

TEST(IsotopePatternScreen, ProbabilitiesBelowSinglePrecisionComeFromTheAccurateEngine) {
  // Br170: 0.5069^170 is below single precision; the exact second peak is
  // 16537.186 (mpmath).
  ScreenSession s{fromMenu({"", "", "", "", "", "170"})};
  s.run();
  EXPECT_NE(s.rows(1, 24).find(tableRow("13418", "16537.19")), std::string::npos) << s.rows(1, 24);
}

// Hands out no key to the calculation's polls until the given one, which is Esc.
class EscAtPoll : public ScriptedTerminal {
 public:
  EscAtPoll(std::string_view keys, int poll) : ScriptedTerminal(keys), poll_(poll) {}
  std::optional<std::string> readKey(bool wait) override {
    if (wait) return ScriptedTerminal::readKey(true);
    return ++polls_ == poll_ ? std::optional<std::string>(keys::kEscape) : std::nullopt;
  }
  int polls() const { return polls_; }

 private:
  int poll_;
  int polls_ = 0;
};

TEST(IsotopePatternScreen, EscDuringALongCalculation) {
  // The negative iodine count puts every mass below 0, so every combination
  // is weighed and the keyboard is asked thousands of times (8626 without
  // Esc, over 61 carbon passes). The poll clock moves on 10 ms at each
  // reading, so every asking looks at the keyboard, whatever the speed of
  // the machine; the 1000th comes some passes in, after the estimate shows.
  EscAtPoll terminal{"60\r100\r20\r10\r4\r4\r-30\r\r\r", 1000};
  ScreenSession s{terminal};
  auto ticks = std::chrono::steady_clock::time_point{};
  const PollClock tenMillisecondsAReading = [&ticks] {
    return ticks += std::chrono::milliseconds(10);
  };
  EXPECT_TRUE(s.runScreen([&](ConsoleScreen& c) {
    isotopePatternScreen(
        c, [] { return 0.0f; }, tenMillisecondsAReading);
  }));
  EXPECT_EQ(terminal.polls(), 1000);
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(s.row(4), padRow("Calculation will be finished soon."));
}

}  // namespace
}  // namespace titralon::test
