// SPDX-License-Identifier: MIT
// titralon fit: the least-squares line of a data-point file or of lines of
// two numbers.
#include <gtest/gtest.h>

#include <regex>

#include "cli/command_run.h"
#include "math/screens.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

class FitCommand : public InTemporaryFolder {};

const std::string kHeader = "file\tn\tslope\tintercept\tsigma\tr2\tslope_se\tintercept_se\terror\n";

// The textbook set x = 1..5, y = 2, 4, 5, 4, 5: about the means Sxx = 10,
// Sxy = 6, Syy = 4, so m = .6, b = 2.2, SSres = 4 - .6 * 6 = 2.4, r2 = .6;
// s^2 = 2.4 / 3 = .8, se(m) = sqrt(.08) = .2828427, se(b) =
// sqrt(.8 * (1/5 + 9/10)) = sqrt(.88) = .9380832. The least-squares line
// calculator's sigma (divisor n - 1) is sqrt(.6) / sqrt(10) = .2449490,
// printed .244949 (its single-precision sums alone gave .2449491).
TEST_F(FitCommand, ReadsEachKindOfInput) {
  struct Case {
    std::string_view name, text;
  } cases[] = {
      {"data-point file",
       " 5 \r\n 1             2 \r\n 2             4 \r\n 3             5 \r\n"
       " 4             4 \r\n 5             5 \r\n"},
      {"header values (second order)",
       " 5             1             2 \r\n 1  2\r\n 2  4\r\n"
       " 3  5\r\n 4  4\r\n 5  5\r\n"},
      {"pairs after a header", "x\ty\n1\t2\n2,4\n3 , 5\n\n4  4\n5 5\n"},
      {"pairs", "1 2\n2 4\n3 5\n4 4\n5 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile("points.txt", c.text);
    const CommandRun fromFile = runCommand({"--tsv", "fit", "points.txt"});
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out,
              kHeader + "points.txt\t5\t.6\t2.2\t.244949\t0.6\t0.2828427\t0.9380832\t\n");
    const CommandRun piped = runCommand({"--tsv", "fit", "-"}, c.text);
    EXPECT_EQ(piped.out, kHeader + "-\t5\t.6\t2.2\t.244949\t0.6\t0.2828427\t0.9380832\t\n");
  }
}

// The same points far from the origin: the statistics are sums about the
// means, so the offset costs them no digits.
TEST_F(FitCommand, StatisticsKeepTheirDigitsFarFromTheOrigin) {
  const CommandRun r =
      runCommand({"--json", "fit"}, "1000001 2\n1000002 4\n1000003 5\n1000004 4\n1000005 5\n");
  const std::smatch m = [&] {
    std::smatch found;
    std::regex_search(r.out, found, std::regex(R"("r2":([^,]*),"slope_se":([^,]*),)"));
    return found;
  }();
  ASSERT_EQ(m.size(), 3u) << r.out;
  EXPECT_EQ(m[1], "0.6");
  EXPECT_EQ(m[2], "0.2828427");
}

// n, slope, intercept and sigma are the digits the least-squares line
// calculator shows for the same file.
TEST_F(FitCommand, GivesTheDigitsOfTheLeastSquaresLineScreen) {
  writeFile("rates.dat",
            " 4 \r\n .1            .37 \r\n .7            2.05 \r\n"
            " 1.3           3.9 \r\n 2.2           6.1 \r\n");
  ScreenSession s{"f\rrates.dat\rn"};
  s.runScreen(math::leastSquaresLineScreen);
  // The intercept may stand on the next row, after the print zone.
  const std::string resultLine = s.rows(1, 25);
  std::smatch shown;
  ASSERT_TRUE(std::regex_search(resultLine, shown,
                                std::regex(R"(m= (\S+) , sigma= (\S+) \([^]*b=\s+(\S+))")))
      << resultLine;
  const CommandRun r = runCommand({"--tsv", "fit", "rates.dat"});
  EXPECT_EQ(linesOf(r.out).at(1).rfind("rates.dat\t4\t" + shown[1].str() + "\t" + shown[3].str() +
                                           "\t" + shown[2].str() + "\t",
                                       0),
            0u)
      << r.out << resultLine;
}

TEST_F(FitCommand, QuantitiesThatAreNotDefinedAreEmpty) {
  // Two points: no degrees of freedom for the standard errors.
  EXPECT_EQ(runCommand({"--json", "fit"}, "1 1\n3 2\n").out,
            R"({"file":"-","n":2,"slope":0.5,"intercept":0.5,"sigma":0,"r2":1,)"
            R"("slope_se":null,"intercept_se":null})"
            "\n");
  // All y equal: no spread to explain.
  EXPECT_EQ(runCommand({"--tsv", "fit"}, "1 3\n2 3\n3 3\n").out,
            kHeader + "-\t3\t0\t3\t0\t\t0\t0\t\n");
}

TEST_F(FitCommand, InputsThatDoNotFit) {
  writeFile("short.dat", " 3 \r\n 1 2 \r\n 2 4 \r\n");
  writeFile("many.dat", " 26 \r\n");
  std::string pairs26;
  for (int i = 1; i <= 26; ++i) pairs26 += std::to_string(i) + " " + std::to_string(2 * i) + "\n";
  struct Case {
    std::initializer_list<std::string_view> args;
    std::string_view input, error;
  } cases[] = {
      {{"fit", "short.dat"}, "", "the file ends before all its data are read"},
      {{"fit", "many.dat"}, "", "more than 25 points"},
      {{"fit"}, pairs26, "more than 25 points"},
      {{"fit"}, "x y\n1 2\n2 three\n", "line 3: not two numbers"},
      {{"fit"}, "1 2 3 4\n", "line 1: not two numbers"},
      {{"fit"}, "\n\n", "no points"},
      {{"fit"}, "2 5\n2 7\n", "all x values are equal: no line can be drawn"},
      {{"fit"}, "2 5\n", "fewer than two points: no line can be drawn"},
      {{"fit", "absent.dat"}, "", "cannot read the file: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const CommandRun r = runCommand(c.args, c.input);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("error: " + std::string(c.error) + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(": " + std::string(c.error) + "\n"), std::string::npos) << r.err;
  }
  EXPECT_EQ(runCommand({"fit", "a", "b"}).status, 2);
}

}  // namespace
}  // namespace titralon::test
