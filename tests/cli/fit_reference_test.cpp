// SPDX-License-Identifier: MIT
// titralon fit against values computed elsewhere: statsmodels and mpmath
// (tests/cli/fit_references.py, stored as tables) and the certified values
// of NIST's linear regression data sets.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/command_line.h"
#include "cli/command_run.h"
#include "cli/reference_table.h"

namespace titralon::test {
namespace {

const std::string kData = TITRALON_FIT_DATA;

// The relative difference, or the absolute one for a reference of 0.
double differenceOf(double value, double reference) {
  const double scale = std::abs(reference) > 0.0 ? std::abs(reference) : 1.0;
  return std::abs(value - reference) / scale;
}

// The significant digits on which two numbers agree (the log relative error).
double digitsOf(double value, double reference) {
  const double d = differenceOf(value, reference);
  return d == 0.0 ? 17.0 : -std::log10(d);
}

TEST(FitReferences, MeetStatsmodelsAndMpmath) {
  std::map<std::string, nlohmann::json> results;
  for (const std::vector<std::string>& row : tableOf("fit_reference_points.tsv")) {
    ASSERT_EQ(row.size(), 3u);
    std::string input;
    for (const std::string& point : split(row[2], ';')) input += point + "\n";
    std::vector<std::string> args{"--json", "fit"};
    for (const std::string& option : split(row[1], ' '))
      if (!option.empty()) args.push_back(option);
    const CommandRun r = runCommand(args, input);
    EXPECT_EQ(r.status, 0) << row[0] << r.out;
    results[row[0]] = nlohmann::json::parse(r.out);
  }
  int compared = 0;
  for (const std::vector<std::string>& row : tableOf("fit_references.tsv")) {
    ASSERT_EQ(row.size(), 3u);
    SCOPED_TRACE(row[0] + " " + row[1]);
    const nlohmann::json& result = results.at(row[0]);
    std::vector<double> expected;
    for (const std::string& v : split(row[2], ';')) expected.push_back(std::stod(v));
    std::vector<double> got;
    if (row[1].starts_with("residuals.")) {
      const nlohmann::json& r = result.at("residuals").at(std::stoul(row[1].substr(10)));
      for (const char* key : {"x", "y", "fitted", "residual", "standardized"})
        got.push_back(r.at(key).get<double>());
    } else if (result.at(row[1]).is_array()) {
      for (const nlohmann::json& v : result.at(row[1])) got.push_back(v.get<double>());
    } else {
      got.push_back(result.at(row[1]).get<double>());
    }
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      // A residual of a point on the line is compared with the line's scale.
      const double tolerance = row[1].starts_with("residuals.") && i == 3 ? 1e-9 : 1e-10;
      const double scale = row[1].starts_with("residuals.") && i == 3
                               ? std::max(std::abs(expected[i]), std::abs(expected[1]))
                               : std::abs(expected[i]);
      EXPECT_LE(std::abs(got[i] - expected[i]), tolerance * std::max(scale, 1e-300))
          << got[i] << " " << expected[i];
    }
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

// A NIST data set: the data (columns y x as the source has them) and the
// certified values.
struct Strd {
  std::string xy;  // lines "x y"
  std::map<std::string, double> certified;
};

Strd strdOf(const std::string& name) {
  std::ifstream in(kData + "/strd/" + name);
  EXPECT_TRUE(in) << name;
  Strd s;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, key, value;
    words >> first;
    if (first == "#") {
      if (words >> key && key == "certified" && words >> key >> value)
        s.certified[key] = std::stod(value);
      continue;
    }
    std::string x;
    if (!first.empty() && words >> x) s.xy += x + " " + first + "\n";
  }
  return s;
}

TEST(FitReferences, MeetNistCertifiedValues) {
  struct Case {
    const char* file;
    bool origin;
  } cases[] = {{"Norris.txt", false}, {"NoInt1.txt", true}, {"NoInt2.txt", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Strd s = strdOf(c.file);
    std::vector<std::string> args{"--json", "fit"};
    if (c.origin) args.emplace_back("--origin");
    const CommandRun r = runCommand(args, s.xy);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    std::map<std::string, std::string> fields{
        {"B1", "slope"}, {"B1_sd", "slope_se"}, {"residual_sd", "s_yx"}, {"r2", "r2"}};
    if (!c.origin) {
      fields["B0"] = "intercept";
      fields["B0_sd"] = "intercept_se";
    }
    for (const auto& [certified, field] : fields) {
      SCOPED_TRACE(field);
      ASSERT_TRUE(s.certified.count(certified));
      // The certified values carry 15 digits; the fit must meet at least 9
      // (it meets about 13 or more).
      EXPECT_GE(digitsOf(j.at(field).get<double>(), s.certified.at(certified)), 12.0)
          << j.at(field).get<double>() << " " << s.certified.at(certified);
    }
  }
}

}  // namespace
}  // namespace titralon::test
