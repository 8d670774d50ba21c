// SPDX-License-Identifier: MIT
// titralon fit: the calibration line of points read strictly, in double.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "cli/command_run.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

// Drives the fit command through runCommand and checks what a user would see: the exit status, the
// standard output in plain, JSON or TSV form, the error text and the SVG picture. Status 0 stands
// for a fit, 1 for an input that cannot be fitted or a picture that cannot be written, and 2 for
// refused arguments. Files go through the temporary folder of the fixture, where the test and the
// command must resolve the same relative names; other inputs are passed as the text of standard
// input, which the command calls "-". The expected numbers come from small sets worked by hand, so
// a change of a set changes them too.
class FitCommand : public InTemporaryFolder {};

// For runs expected to succeed with --json. The status check does not stop the test, so parse
// still runs after a failure and throws if the output is not JSON, which GoogleTest reports as a
// failure as well.
nlohmann::json jsonOf(const CommandRun& r) {
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  return nlohmann::json::parse(r.out);
}

// The textbook set x = 1..5, y = 2, 4, 5, 4, 5: about the means Sxx = 10,
// Sxy = 6, Syy = 4, so m = .6, b = 2.2, SSres = 4 - .6 * 6 = 2.4; s^2 = .8,
// se(m) = sqrt(.08), se(b) = sqrt(.88); the least-squares line screen's
// sigma (divisor n - 1) is sqrt(.6 / 4 / 10) = sqrt(.06).
TEST_F(FitCommand, ReadsEachKindOfInput) {
  // All texts spell the same five points, which is why one set of expected values serves them. In
  // the third, the leading 5 is the count and the rest is read two by two across line ends: 1 2, 2
  // 4, 3 5, 4 4, 5 5. Where a digit follows the byte-order mark the literal is split, because a
  // hex escape would otherwise swallow that digit.
  struct Case {
    std::string_view name, text;
  } cases[] = {
      {"data-point file",
       " 5 \r\n 1             2 \r\n 2             4 \r\n 3             5 \r\n"
       " 4             4 \r\n 5             5 \r\n"},
      {"data-point file with header values (second order)",
       " 5             1             2 \r\n 1  2\r\n 2  4\r\n 3  5\r\n 4  4\r\n 5  5\r\n"},
      {"data-point file, the numbers in any layout", "5\n1 2 2 4\n3\n5 4 4 5,5\n"},
      {"pairs after a header, blank and # lines",
       "x\ty\n1\t2\n# a note\n2,4\n3 , 5\n\n4  4\n5 5\n"},
      {"pairs", "1 2\n2 4\n3 5\n4 4\n5 5"},
      {"a spreadsheet's CSV: byte-order mark, CR LF",
       "\xEF\xBB\xBF\"Conc (mg/L)\",Signal\r\n1,2\r\n2,4\r\n3,5\r\n4,4\r\n5,5\r\n"},
      {"a byte-order mark before the first point",
       "\xEF\xBB\xBF"
       "1 2\n2 4\n3 5\n4 4\n5 5\n"},
      {"lone CR line ends", "x y\r1 2\r2 4\r3 5\r4 4\r5 5\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile("points.txt", c.text);
    // The same text goes in once as a file and once as standard input, so both ways of reading
    // must give identical results.
    for (const CommandRun& r : {runCommand({"--json", "fit", "points.txt"}),
                                runCommand({"--json", "fit", "-"}, c.text)}) {
      const nlohmann::json j = jsonOf(r);
      EXPECT_EQ(j["n"], 5);
      // Slope and intercept are both estimated, which leaves 5 - 2 = 3 degrees of freedom.
      EXPECT_EQ(j["df"], 3);
      EXPECT_DOUBLE_EQ(j["slope"].get<double>(), 0.6);
      EXPECT_DOUBLE_EQ(j["intercept"].get<double>(), 2.2);
      EXPECT_DOUBLE_EQ(j["slope_se"].get<double>(), std::sqrt(0.08));
      EXPECT_DOUBLE_EQ(j["intercept_se"].get<double>(), std::sqrt(0.88));
      EXPECT_DOUBLE_EQ(j["sigma"].get<double>(), std::sqrt(0.06));
      // Exact comparison is possible here: the deviations from the mean 3 are whole numbers, 4 + 1
      // + 0 + 1 + 4 = 10.
      EXPECT_EQ(j["sxx"], 10);
    }
  }
}

// Each input that does not fit is an error that names its line and token,
// and nothing is fitted.
TEST_F(FitCommand, InputsThatDoNotFit) {
  // The count on the first line disagrees with the data in two ways: 3 announced and 2 given, then
  // 2 announced and 3 given. The file that announces 26 holds no points, yet must be refused for
  // its count and not for its missing data.
  writeFile("short.dat", " 3 \r\n 1 2 \r\n 2 4 \r\n");
  writeFile("long.dat", " 2 \r\n 1 2 \r\n 2 4 \r\n 3 6 \r\n");
  writeFile("many.dat", " 26 \r\n");
  struct Case {
    std::initializer_list<std::string_view> args;
    std::string_view input, error;
  } cases[] = {
      // x, y and sd of a weighted fit, given without --sd.
      {{"fit"},
       "1 2 .1\n2 4 .1\n3 5 .2\n",
       "line 2: '.1': more values than the count of line 1 announces (a first line of three "
       "numbers is a data-point file's count and two header values; with --sd, x, y and sd)"},
      {{"fit", "--sd"}, "x y sd\n1 2 .1\n2 4\n", "line 3: '4': 2 values where 3 are asked for"},
      {{"fit"},
       "1O 2\n2 4\n3 5\n",
       "line 1: '1O' is not a number, and a header line holds no numbers"},
      {{"fit"}, "x y\n1.2.3 2\n2 4\n", "line 2: '1.2.3' is not a number"},
      {{"fit"}, "x y\n1 2\n2 4\n3 1e400\n", "line 4: '1e400' is not a number"},
      {{"fit"}, "x y\n1 2\n2 three\n", "line 3: 'three' is not a number"},
      {{"fit"}, "x y\n1 2\n2 4 6\n", "line 3: '6': 3 values where 2 are asked for"},
      {{"fit"},
       "\xEF\xBB\xBF"
       "1 2\r\n2 4\r\n3\r\n",
       "line 3: '3': 1 value where 2 are asked for"},
      {{"fit"}, "x y\n1 2\nx y\n", "line 3: 'x' is not a number"},
      {{"fit"}, "1 2\n2 inf\n", "line 2: 'inf' is not a number"},
      {{"fit"}, "x,y\r\n1,2\r\n2,4\r\n,\r\n", "line 4: ',': no values where 2 are asked for"},
      {{"fit", "short.dat"}, "", "the file ends before all its data are read"},
      {{"fit", "long.dat"}, "", "line 4: '3': more values than the count of line 1 announces"},
      {{"fit", "many.dat"}, "", "more than 25 points"},
      {{"fit"}, "\n\n", "fewer than two points: no line can be drawn"},
      {{"fit"}, "2 5\n2 7\n", "all x values are equal: no line can be drawn"},
      {{"fit", "--origin"}, "0 5\n0 7\n", "all x values are 0: no line can be drawn"},
      {{"fit"}, "2 5\n", "fewer than two points: no line can be drawn"},
      {{"fit", "--sd"}, "1 2 .1\n2 4 0\n3 5 .1\n", "point 2: the sd 0 is not positive"},
      {{"fit", "--weights", "1/x"},
       "0 2\n2 4\n3 5\n",
       "point 1: the weight is not a positive number at x = 0, y = 2"},
      {{"fit", "--sd"},
       "5\n1 2\n2 4\n3 5\n4 4\n5 5\n",
       "line 1: '5': a data-point file of the screens holds two columns, and 3 are asked for"},
      {{"fit", "absent.dat"}, "", "cannot read the file: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const CommandRun r = runCommand(c.args, c.input);
    EXPECT_EQ(r.status, 1);
    // The output names its input, so the expected name is derived from the arguments: a last
    // argument ending in .dat is the file, anything else means standard input. A new case must
    // therefore put its file last. The list is not empty, as each case starts with "fit".
    const std::string_view last = *(c.args.end() - 1);
    const std::string file(last.ends_with(".dat") ? last : "-");
    // The whole output is compared, which also proves that no fitted value is printed beside the
    // error.
    EXPECT_EQ(r.out, "file:  " + file + "\nerror: " + std::string(c.error) + "\n");
    // In the error stream the message is searched for with its leading colon and line end, so
    // whatever precedes the colon is left open.
    EXPECT_NE(r.err.find(": " + std::string(c.error) + "\n"), std::string::npos) << r.err;
  }
}

// The points are good ones, so status 2 can come from the arguments alone, and the empty output
// shows that nothing was written before they were refused. Among them are a second input, two
// sources of weights at once, and detection limits asked for together with --sd.
TEST_F(FitCommand, ArgumentsThatDoNotFit) {
  // The first list spells out its type because the loop's element type cannot be deduced from bare
  // braces; the others convert to it.
  for (std::initializer_list<std::string_view> args : {
           std::initializer_list<std::string_view>{"fit", "a", "b"},
           {"fit", "--weights", "1/z"},
           {"fit", "--sd", "--weights", "1/x"},
           {"fit", "--level", "1.5"},
           {"fit", "--level", "0"},
           {"fit", "--replicates", "0"},
           {"fit", "--sd", "--lod"},
       }) {
    const CommandRun r = runCommand(args, "1 2\n2 4\n3 5\n");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// The values as typed, in double: Unix time stamps a minute apart and Julian
// dates stay apart (in single precision they collapse).
TEST_F(FitCommand, ComputesFromTheValuesAsTyped) {
  // Near 1.7e9 neighbouring single-precision numbers lie 128 apart, more than the 60 between these
  // stamps. Near 2460000 they lie 0.25 apart, against steps of 0.01 in the dates below.
  const nlohmann::json unix = jsonOf(runCommand(
      {"--json", "fit"}, "1700000000 1\n1700000060 2\n1700000120 3\n1700000180 4\n1700000240 5\n"));
  EXPECT_DOUBLE_EQ(unix["slope"].get<double>(), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(unix["r2"].get<double>(), 1.0);
  const nlohmann::json julian = jsonOf(
      runCommand({"--json", "fit"}, "2460000.50 1\n2460000.51 3\n2460000.52 5\n2460000.53 7\n"));
  // The slope is 2 / 0.01 = 200, but dates such as 2460000.51 have no exact binary form, so a
  // small absolute tolerance takes the place of the comparison by last digits.
  EXPECT_NEAR(julian["slope"].get<double>(), 200.0, 1e-6);
  // 1e39 lies beyond single precision and is an ordinary double.
  const nlohmann::json large = jsonOf(runCommand({"--json", "fit"}, "1e39 1\n2e39 2\n3e39 3\n"));
  // EXPECT_DOUBLE_EQ counts units in the last place and so stays strict at this size, where an
  // absolute tolerance would accept 0.
  EXPECT_DOUBLE_EQ(large["slope"].get<double>(), 1e-39);
}

// JSON and TSV give the shortest text that reads back to the same double,
// plain text 7 significant digits; a list is an array in JSON and one cell
// of ';'-separated values in TSV.
TEST_F(FitCommand, WritesEachNumberInEachForm) {
  const std::string points = "x y\n1 2\n2 4\n3 5\n4 4\n5 5\n";
  // --predict-x takes a y and gives x0 = (4 - 2.2) / 0.6 = 3. The limits follow from s_yx / slope
  // = 0.8944272 / 0.6 = 1.490712: 3.3 times that is the lod 4.91935, and 10 times the loq
  // 14.90712.
  const CommandRun tsv = runCommand({"--tsv", "fit", "--predict-x", "4", "--lod"}, points);
  // Digits such as 0.6000000000000001 are rounding left in the doubles, so even a reordering of
  // the arithmetic can change this text. The row ends in a tab because the error cell is there but
  // empty.
  EXPECT_EQ(tsv.out,
            "file\tn\tdf\tslope\tintercept\tslope_se\tintercept_se\tslope_ci\tintercept_ci\tr2\t"
            "s_yx\tx_mean\ty_mean\tsxx\tsigma\tx0\tx0_se\tx0_ci\tlod\tloq\terror\n"
            "-\t5\t3\t0.6\t2.2\t0.282842712474619\t0.938083151964686\t"
            "-0.3001317452912736;1.5001317452912737\t-0.7853992610189104;5.185399261018911\t"
            "0.6000000000000001\t0.8944271909999159\t3\t4\t10\t0.2449489742783178\t3\t"
            "1.6329931618554518\t-2.1969130545004436;8.196913054500444\t4.919349550499537\t"
            "14.9071198499986\t\n");
  // --predict-y takes an x: y0 = 2.2 + 0.6 * 3 = 4. At the mean x the half-width of y0_ci is
  // 3.182446 * 0.8944272 * sqrt(1/5) = 1.272979; y0_pi has sqrt(1 + 1/5) instead, which gives
  // 3.118148.
  const CommandRun plain = runCommand({"fit", "--predict-y", "3"}, points);
  EXPECT_EQ(plain.out,
            "file:         -\nn:            5\ndf:           3\nslope:        0.6\n"
            "intercept:    2.2\nslope_se:     0.2828427\nintercept_se: 0.9380832\n"
            "slope_ci:     -0.3001317;1.500132\nintercept_ci: -0.7853993;5.185399\n"
            "r2:           0.6\ns_yx:         0.8944272\nx_mean:       3\ny_mean:       4\n"
            "sxx:          10\nsigma:        0.244949\ny0:           4\n"
            "y0_ci:        2.727021;5.272979\ny0_pi:        0.8818522;7.118148\n");
  const nlohmann::json j = jsonOf(runCommand({"--json", "fit", "--residuals"}, points));
  ASSERT_EQ(j["residuals"].size(), 5u);
  // The point at the mean x has leverage 1/5, so its residual 1 is divided by sqrt(0.8 * (1 -
  // 0.2)) = 0.8, which gives 1.25. Comparing parsed objects leaves the order of the keys open.
  EXPECT_EQ(j["residuals"][2],
            nlohmann::json::parse(R"({"x":3,"y":5,"fitted":4,"residual":1,"standardized":1.25})"));
  EXPECT_EQ(j["slope_ci"].size(), 2u);
  // The line is y = 1 + 0.5 x with residuals -0.5, 1, -0.5. The first two standardized values are
  // -1 and 1 in exact arithmetic; the text shows their rounding. Within the cell ';' parts the
  // points and ',' the fields of a point.
  const CommandRun cells = runCommand({"--tsv", "fit", "--residuals"}, "1 1\n2 3\n3 2\n");
  EXPECT_NE(cells.out.find("\tx=1,y=1,fitted=1.5,residual=-0.5,standardized=-0.9999999999999998;"
                           "x=2,y=3,fitted=2,residual=1,standardized=1.0000000000000002;x=3,"),
            std::string::npos)
      << cells.out;
}

// A quantity without a value keeps its key and holds null, so readers find the same fields. With
// two points s_yx would divide by n - 2 = 0, while sigma divides by n - 1 = 1 and is 0.
TEST_F(FitCommand, QuantitiesThatAreNotDefinedAreEmpty) {
  // Two points: no degrees of freedom for the standard errors.
  EXPECT_EQ(runCommand({"--json", "fit", "--predict-x", "1"}, "1 1\n3 2\n").out,
            R"({"file":"-","n":2,"df":0,"slope":0.5,"intercept":0.5,"slope_se":null,)"
            R"("intercept_se":null,"slope_ci":null,"intercept_ci":null,"r2":1,"s_yx":null,)"
            R"("x_mean":2,"y_mean":1.5,"sxx":2,"sigma":0,"x0":1,"x0_se":null,"x0_ci":null})"
            "\n");
  // All y equal: no spread to explain; through the origin, no intercept.
  // A slope of 0 gives no x0 and no limits.
  const nlohmann::json flat =
      jsonOf(runCommand({"--json", "fit", "--predict-x", "3", "--lod"}, "1 3\n2 3\n3 3\n"));
  // With all y at 3 both the residual and the total sum of squares are 0, so r2 would be 0/0. The
  // slope's standard error is still defined, as one degree of freedom remains.
  EXPECT_TRUE(flat["r2"].is_null());
  EXPECT_EQ(flat["slope_se"], 0);
  EXPECT_TRUE(flat["x0"].is_null());
  EXPECT_TRUE(flat["x0_ci"].is_null());
  EXPECT_TRUE(flat["lod"].is_null());
  const nlohmann::json origin =
      jsonOf(runCommand({"--json", "fit", "--origin"}, "1 2\n2 4\n3 7\n"));
  // Through the origin just the slope is estimated, so df is 3 - 1 = 2. The intercept is fixed at
  // 0 and not estimated, hence a value without a standard error.
  EXPECT_EQ(origin["df"], 2);
  EXPECT_EQ(origin["intercept"], 0);
  EXPECT_TRUE(origin["intercept_se"].is_null());
  EXPECT_TRUE(origin["sigma"].is_null());
}

// The picture: one circle a point, error bars under --sd, the line from the
// smallest to the largest x, the band, the residuals below, the header's
// names on the axes.
TEST_F(FitCommand, DrawsThePicture) {
  // The header holds &, < and >, which must be escaped in the SVG text, or the picture would not
  // be well-formed XML.
  const CommandRun r =
      runCommand({"fit", "--sd", "--svg", "plot.svg"},
                 "Conc & dose,<Signal>,sd\n1 2 .5\n2 4 .5\n3 5 1\n4 4 .5\n5 5 1\n");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::ifstream in("plot.svg");
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  ASSERT_TRUE(svg.starts_with("<?xml")) << svg;
  const auto count = [&](const std::string& pattern) {
    const std::regex re(pattern);
    return std::distance(std::sregex_iterator(svg.begin(), svg.end(), re), std::sregex_iterator());
  };
  EXPECT_EQ(count("class=\"panel\""), 2);
  EXPECT_EQ(count("<circle class=\"point\""), 10);  // the points and their residuals
  EXPECT_EQ(count("class=\"error-bar\""), 5);
  EXPECT_EQ(count("class=\"band\""), 1);
  EXPECT_EQ(count("class=\"zero\""), 1);
  // The x name is expected twice and the y name once, since the residual panel shares the x axis
  // but not the y quantity.
  EXPECT_EQ(count(">Conc &amp; dose</text>"), 2);
  EXPECT_EQ(count(">&lt;Signal&gt;</text>"), 1);
  // The weighted line, at x = 1 and x = 5.
  const nlohmann::json j =
      jsonOf(runCommand({"--json", "fit", "--sd"}, "1 2 .5\n2 4 .5\n3 5 1\n4 4 .5\n5 5 1\n"));
  const double m = j["slope"].get<double>(), b = j["intercept"].get<double>();
  std::smatch line;
  // The curve's data-points attribute lists "x,y" pairs parted by a space, and the pattern
  // captures the first two. [^>]* keeps the match inside one tag.
  ASSERT_TRUE(std::regex_search(svg, line,
                                std::regex("class=\"curve\"[^>]*data-points=\"([^,]+),([^ ]+) "
                                           "([^,]+),([^\"]+)\"")));
  EXPECT_EQ(std::stod(line[1]), 1.0);
  EXPECT_NEAR(std::stod(line[2]), m + b, 1e-12);
  EXPECT_EQ(std::stod(line[3]), 5.0);
  EXPECT_NEAR(std::stod(line[4]), 5 * m + b, 1e-12);
  // Every tick stands at a round number.
  std::smatch tick;
  // Works on a copy that is cut after each match. The matches point into that copy, so tick must
  // not be used once rest has been reassigned, until the next search fills it again.
  std::string rest = svg;
  while (std::regex_search(rest, tick, std::regex("class=\"x-tick\"[^>]*>([^<]*)<"))) {
    // Whole numbers or one decimal of 0 or 5 pass, such as 2 or 2.5; a tick at 1.2 would fail.
    EXPECT_TRUE(std::regex_match(tick[1].str(), std::regex("-?[0-9]+(\\.[05])?"))) << tick[1];
    rest = tick.suffix();
  }
}

// The points themselves can be fitted, so status 1 shows that a picture that cannot be written
// fails the run even when the fit succeeds.
TEST_F(FitCommand, APictureThatCannotBeWrittenFailsTheInput) {
  const CommandRun r = runCommand({"fit", "--svg", "no/such/folder/plot.svg"}, "1 2\n2 4\n3 5\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write the picture no/such/folder/plot.svg"), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace titralon::test
