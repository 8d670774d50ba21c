// SPDX-License-Identifier: MIT
// titralon fit --model: the kinetic models fitted to the data as measured,
// against scipy's curve_fit (tests/cli/model_references.py, stored as
// tables), NIST's Misra1d, exact data and data that define no curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/command_line.h"
#include "cli/command_run.h"
#include "cli/kinetic_models.h"
#include "cli/reference_table.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

// Checks the kinetic models of fit --model through the command's output, with expected values from
// four sources: stored scipy results, a certified NIST data set, points computed from the models
// themselves, and small sets made for one error or output form. Most tests build the input as text
// with the independent values first and y last on each line, run the command and compare the
// parsed JSON by relative error. Parameters are looked up by the names that the models give them,
// so renaming one touches the tables and the tests alike. This constant is the data folder, set by
// the build, from which the NIST file is read.
const std::string kData = TITRALON_FIT_DATA;

// The temporary folder is needed by the tests that write .dat files or read back the SVG picture
// under relative names.
class FitModel : public InTemporaryFolder {};

// The reference must not be 0, as it is the divisor. Its absolute value is taken so that negative
// parameters, such as the -60 of the eyring case, still give a positive error.
double relative(double value, double reference) {
  return std::abs(value - reference) / std::abs(reference);
}

TEST_F(FitModel, MeetsScipyCurveFit) {
  // Filled by the first loop, one fit per data set, and read by the second, which compares many
  // stored quantities with each fit without running it again. The key is the first column of both
  // tables.
  std::map<std::string, nlohmann::json> results;
  for (const std::vector<std::string>& row : tableOf("model_reference_points.tsv")) {
    ASSERT_EQ(row.size(), 3u);
    std::string input;
    // The table keeps a data set in one cell with ';' between the points; the command wants one
    // point a line.
    for (const std::string& point : split(row[2], ';')) input += point + "\n";
    std::vector<std::string> args{"--json", "fit"};
    for (const std::string& option : split(row[1], ' ')) args.push_back(option);
    const CommandRun r = runCommand(args, input);
    ASSERT_EQ(r.status, 0) << row[0] << r.out << r.err;
    results[row[0]] = nlohmann::json::parse(r.out);
    EXPECT_EQ(results[row[0]]["status"], "converged");
  }
  for (const std::vector<std::string>& row : tableOf("model_references.tsv")) {
    SCOPED_TRACE(row[0] + " " + row[1]);
    // at() throws for a data set or field that the results lack, so a misspelt row in the table
    // fails the test and is not passed over.
    const double got = results.at(row[0]).at(row[1]).get<double>();
    const double expected = std::stod(row[2]);
    // Parameters and s_yx to 1E-6, standard errors to 1E-3.
    EXPECT_LE(relative(got, expected), row[1].ends_with("_se") ? 1e-3 : 1e-6)
        << got << " " << expected;
  }
}

// Misra1d is y = b1 b2 x / (1 + b2 x): Michaelis-Menten with vmax = b1 and
// km = 1/b2, whose standard error is se(b2) / b2^2.
TEST_F(FitModel, MeetsNistMisra1dFromBothStartingPoints) {
  // The file holds lines "# certified name value" and data lines with y before x.
  std::ifstream in(kData + "/strd/Misra1d.txt");
  std::map<std::string, double> certified;
  std::string line, points;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, key, value;
    words >> first;
    if (first == "#") {
      // key is used twice: first for the word "certified", then for the name that follows it.
      // Other lines that start with # fail the comparison and are skipped.
      if (words >> key && key == "certified" && words >> key >> value)
        certified[key] = std::stod(value);
      continue;
    }
    std::string x;
    // Swaps the columns, since the command reads x first. A blank line yields no second word and
    // adds no point.
    if (words >> x) points += x + " " + first + "\n";
  }
  // Stops here if the file was not found or not understood. Without this, the lookups with []
  // below would insert 0 for a missing name and use it as a reference.
  ASSERT_EQ(certified.size(), 7u);
  // Starting values are given as vmax,km, so b2 enters as its reciprocal: 10000 stands for 0.0001
  // and 3333.33 for 0.0003. The empty string leaves out --start, and the command must find its own
  // starting point.
  for (const char* start : {"500,10000", "450,3333.3333333333335", ""}) {
    SCOPED_TRACE(start);
    std::vector<std::string> args{"--json", "fit", "--model", "michaelis-menten"};
    if (*start) args.insert(args.end(), {"--start", start});
    const CommandRun r = runCommand(args, points);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    const double km = j["km"].get<double>();
    EXPECT_LE(relative(j["vmax"].get<double>(), certified["b1"]), 5e-7);
    EXPECT_LE(relative(1.0 / km, certified["b2"]), 5e-7);
    EXPECT_LE(relative(j["vmax_se"].get<double>(), certified["b1_sd"]), 5e-7);
    // From b2 = 1/km follows se(b2) = se(km) / km^2, which turns the fitted error into the
    // certified quantity.
    EXPECT_LE(relative(j["km_se"].get<double>() / (km * km), certified["b2_sd"]), 5e-7);
    EXPECT_LE(relative(j["s_yx"].get<double>(), certified["residual_sd"]), 5e-7);
    EXPECT_EQ(j["df"], 12);
  }
}

// Points exactly on each model's curve give back its parameters.
TEST_F(FitModel, ExactDataRecoverTheirParameters) {
  // p lists the parameters in the model's own order. x has one row per point, with a single value
  // for most models and two, [S] and the inhibitor, for the competitive one.
  struct Case {
    const char* model;
    std::vector<double> p;
    std::vector<std::vector<double>> x;
  } cases[] = {
      {"michaelis-menten", {2.4, 1.1}, {{0.1}, {0.3}, {1}, {2}, {5}, {12}}},
      {"competitive",
       {3.0, 0.8, 0.6},
       {{0.2, 0}, {1, 0}, {5, 0}, {0.2, 1}, {1, 1}, {5, 1}, {0.5, 2}, {3, 2}}},
      {"arrhenius", {52000, 3e7}, {{280}, {290}, {300}, {310}, {320}}},
      {"eyring", {48000, -60}, {{280}, {290}, {300}, {310}, {320}}},
      {"first-order", {0.21, 1.5}, {{0}, {1}, {3}, {6}, {10}}},
      {"second-order", {0.35, 2}, {{0}, {1}, {3}, {6}, {10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const cli::KineticModel* m = cli::findModel(c.model);
    ASSERT_NE(m, nullptr);
    std::string input;
    for (const std::vector<double>& x : c.x) {
      char buf[64];
      for (double v : x) {
        // Seventeen significant digits bring back the same double when read, so the text adds no
        // error of its own to the data. A number takes at most 24 characters this way, well within
        // the buffer.
        std::snprintf(buf, sizeof buf, "%.17g ", v);
        input += buf;
      }
      // y comes from the model's own value(), so the right answer is known without a table. For
      // the first case at x = 0.1 it is 2.4 * 0.1 / (1.1 + 0.1) = 0.2.
      std::snprintf(buf, sizeof buf, "%.17g\n", m->value(x, c.p));
      input += buf;
    }
    const CommandRun r = runCommand({"--json", "fit", "--model", c.model}, input);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    // Pairs each p[i] with the output field named parameters[i]; a different order in either would
    // compare unrelated quantities.
    for (std::size_t i = 0; i < c.p.size(); ++i)
      EXPECT_LE(relative(j[std::string(m->parameters[i])].get<double>(), c.p[i]), 1e-9)
          << m->parameters[i] << " " << j.dump();
  }
}

// Each set fails for its own reason: one value of [S], one value of v, an inhibitor that is 0
// throughout so that its constant has no effect on v, and one point for two parameters. The exit
// status is 1, but the result is still written in the chosen form with the reason in it.
TEST_F(FitModel, DataThatDefineNoCurveAreSingular) {
  struct Case {
    const char* model;
    std::string_view input, message;
  } cases[] = {
      {"michaelis-menten", "2 1.1\n2 1.2\n2 1.15\n",
       "all [S] values are equal: no curve can be fitted"},
      {"michaelis-menten", "1 1.5\n2 1.5\n4 1.5\n",
       "all v values are equal: no curve can be fitted"},
      {"competitive", "1 0 1\n2 0 1.5\n4 0 2\n5 0 2.1\n",
       "the data do not determine every parameter: no curve can be fitted"},
      {"michaelis-menten", "1 1\n", "fewer points than parameters: no curve can be fitted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const CommandRun json = runCommand({"--json", "fit", "--model", c.model}, std::string(c.input));
    EXPECT_EQ(json.status, 1);
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["status"], "singular");
    EXPECT_EQ(j["error"], c.message);
    EXPECT_TRUE(j["vmax"].is_null());
    EXPECT_NE(json.err.find(std::string(c.message)), std::string::npos);
    const CommandRun tsv = runCommand({"--tsv", "fit", "--model", c.model}, std::string(c.input));
    EXPECT_EQ(tsv.status, 1);
    // status and error are the last two columns, so the message must be followed directly by the
    // line end.
    EXPECT_NE(tsv.out.find("\tsingular\t" + std::string(c.message) + "\n"), std::string::npos)
        << tsv.out;
  }
}

// The screens' data-point files store Vo before [S], and x (the fraction
// reacted) before t; --columns names that order.
TEST_F(FitModel, ReadsTheScreensFilesByTheirColumns) {
  // The data follow v = 3 [S] / (0.75 + [S]); at 0.5 this is 1.5 / 1.25 = 1.2. They are rounded to
  // about seven digits, hence the tolerance of 1e-5 on the results.
  writeFile("enzyme.dat",
            " 5 \r\n 1.2           .5 \r\n 1.714286      1 \r\n 2.181818      2 \r\n"
            " 2.526316      4 \r\n 2.742857      8 \r\n");
  const CommandRun enzyme = runCommand(
      {"--json", "fit", "--model", "michaelis-menten", "--columns", "v,s", "enzyme.dat"});
  ASSERT_EQ(enzyme.status, 0) << enzyme.out << enzyme.err;
  const nlohmann::json e = nlohmann::json::parse(enzyme.out);
  EXPECT_NEAR(e["vmax"].get<double>(), 3.0, 1e-5);
  EXPECT_NEAR(e["km"].get<double>(), 0.75, 1e-5);
  // x = 1 - exp(-0.2 t): c = 1 - x falls from 1 with k = 0.2.
  writeFile("rate.dat",
            " 4 \r\n .1812692      1 \r\n .32968        2 \r\n .5506710      4 \r\n"
            " .6988058      6 \r\n");
  // The x of --columns is the fraction reacted, not the independent variable, and the model is
  // fitted to what remains. The first point, 0.1812692 at t = 1, is 1 - exp(-0.2).
  const CommandRun rate =
      runCommand({"--json", "fit", "--model", "first-order", "--columns", "x,t", "rate.dat"});
  ASSERT_EQ(rate.status, 0) << rate.out << rate.err;
  const nlohmann::json k = nlohmann::json::parse(rate.out);
  EXPECT_NEAR(k["k"].get<double>(), 0.2, 1e-5);
  EXPECT_NEAR(k["c0"].get<double>(), 1.0, 1e-5);
}

TEST_F(FitModel, WritesEachForm) {
  // The same curve as in the enzyme file, with vmax 3 and km 0.75, here with [S] first and a
  // header line, so no --columns is needed.
  const std::string points = "S v\n0.5 1.2\n1 1.714286\n2 2.181818\n4 2.526316\n8 2.742857\n";
  const CommandRun tsv = runCommand({"--tsv", "fit", "--model", "michaelis-menten"}, points);
  EXPECT_EQ(linesOf(tsv.out).at(0),
            "file\tmodel\tn\tdf\tvmax\tvmax_se\tvmax_ci\tkm\tkm_se\tkm_ci\ts_yx\titerations\t"
            "status\terror");
  EXPECT_NE(tsv.out.find("\tconverged\t\n"), std::string::npos) << tsv.out;
  const CommandRun plain = runCommand({"fit", "--model", "michaelis-menten"}, points);
  // Values start in column 13, set by the longest name: "iterations:" has 11 characters and a
  // space follows. A longer field name would shift them and break these two checks. The 3 has no
  // decimals because seven significant digits hide the rounding of the data.
  EXPECT_NE(plain.out.find("\nvmax:       3\n"), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("\nstatus:     converged\n"), std::string::npos) << plain.out;
  const CommandRun json =
      runCommand({"--json", "fit", "--model", "michaelis-menten", "--residuals"}, points);
  const nlohmann::json j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j["residuals"].size(), 5u);
  EXPECT_EQ(j["residuals"][0]["x"], 0.5);
  EXPECT_EQ(j["vmax_ci"].size(), 2u);
}

// The points could be fitted, so status 2 is due to the arguments: an unknown model, an unknown or
// repeated column, a wrong number of starting values or one that is no number, straight-line
// options given with a model, and --columns without a model.
TEST_F(FitModel, ArgumentsThatDoNotFit) {
  for (std::initializer_list<std::string_view> args : {
           std::initializer_list<std::string_view>{"fit", "--model", "hill"},
           {"fit", "--model", "michaelis-menten", "--columns", "s,k"},
           {"fit", "--model", "michaelis-menten", "--columns", "s,s"},
           {"fit", "--model", "michaelis-menten", "--start", "1"},
           {"fit", "--model", "michaelis-menten", "--start", "1,x"},
           {"fit", "--model", "michaelis-menten", "--origin"},
           {"fit", "--model", "arrhenius", "--predict-x", "1"},
           {"fit", "--columns", "s,v"},
       }) {
    const CommandRun r = runCommand(args, "1 2\n2 3\n4 3.5\n");
    EXPECT_EQ(r.status, 2) << r.err;
  }
}

// The enzyme picture: the curve, the residuals, and the Lineweaver-Burk
// view with the fit's line and the straight line of the reciprocals.
TEST_F(FitModel, DrawsTheEnzymePicture) {
  // The names contain spaces, brackets and a slash, so the header must be split at its comma for
  // the axis labels to come out whole.
  const CommandRun r = runCommand({"fit", "--model", "michaelis-menten", "--svg", "mm.svg"},
                                  "[S] (mM),v (uM/min)\n0.5 1.25\n1 1.7\n2 2.2\n4 2.5\n8 2.76\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in("mm.svg");
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  // Counts plain text, not a pattern, so the brackets and parentheses in the labels need no
  // escaping.
  const auto count = [&](const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = svg.find(needle); at != std::string::npos; at = svg.find(needle, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("class=\"panel\""), 3u);
  // Five points in each of the three panels.
  EXPECT_EQ(count("<circle class=\"point\""), 15u);
  // The fitted model is drawn twice, as the curve itself and as its straight line in the
  // reciprocal view. The line fitted to the reciprocals has a class of its own, so the two cannot
  // be confused.
  EXPECT_EQ(count("class=\"curve\""), 2u);
  EXPECT_EQ(count("class=\"line-fit\""), 1u);
  // The reciprocal axis takes its label from the header's name with "1/" put before it.
  EXPECT_EQ(count(">1/[S] (mM)</text>"), 1u);
  EXPECT_EQ(count(">Lineweaver-Burk"), 1u);
}

}  // namespace
}  // namespace titralon::test
