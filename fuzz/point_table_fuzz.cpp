// SPDX-License-Identifier: MIT
// The strict point reader of `fit` on any bytes: either it names the line
// (or the count) that does not fit, or every column holds one finite number
// a point; the line and the models are then fitted to whatever was read,
// which must not crash whatever the numbers.

#include <cmath>
#include <sstream>
#include <string>

#include "cli/calibration.h"
#include "cli/kinetic_models.h"
#include "cli/output.h"
#include "cli/point_table.h"
#include "fuzz_support.h"

namespace cli = titralon::cli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  titralon::fuzz::Bytes in(data, size);
  const std::uint8_t choice = in.take();
  const std::size_t columns = 2 + choice % 3;
  std::istringstream text{std::string(in.rest())};
  cli::PointTable table;
  try {
    table = cli::readPointTable(text, columns);
  } catch (const cli::InputError& e) {
    FUZZ_CHECK(e.message.starts_with("line ") || e.message == "more than 25 points" ||
                   e.message == "the file ends before all its data are read",
               "an error that names no line: " + e.message);
    return 0;
  }
  FUZZ_CHECK(table.columns.size() == columns, "not the columns asked for");
  for (const std::vector<double>& column : table.columns) {
    FUZZ_CHECK(column.size() == table.size(), "columns of different lengths");
    for (const double v : column) FUZZ_CHECK(std::isfinite(v), "a value that is not finite");
  }
  FUZZ_CHECK(!table.pointFile || columns == 2, "a data-point file read into other columns");
  const cli::LineData line{
      table.columns[0], table.columns[1],
      columns == 3 ? std::span<const double>(table.columns[2]) : std::span<const double>(),
      columns == 4};
  const cli::CalibrationResult fit = cli::fitCalibrationLine(line);
  if (fit.line) {
    cli::predictX(*fit.line, table.columns[1].empty() ? 0.0 : table.columns[1][0], 1.0, 1.0);
    cli::predictY(*fit.line, table.columns[0].empty() ? 0.0 : table.columns[0][0], 1.0);
    cli::residualsOf(*fit.line, line);
  }
  if (columns == 4) return 0;
  const std::size_t others[] = {0, 2, 3, 4, 5};
  const cli::KineticModel& model = cli::kineticModels()[columns == 3 ? 1 : others[choice / 3 % 5]];
  cli::ModelData points;
  const std::size_t independent = model.columns.size() - 1;
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::vector<double> x;
    for (std::size_t c = 0; c < independent; ++c) x.push_back(table.columns[c][i]);
    points.x.push_back(std::move(x));
    points.y.push_back(table.columns[independent][i]);
  }
  const cli::ModelFit modelFit = cli::fitModel(model, points);
  FUZZ_CHECK(
      modelFit.status == cli::FitStatus::Singular || modelFit.p.size() == model.parameters.size(),
      "a fit without its parameters");
  return 0;
}
