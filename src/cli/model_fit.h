// SPDX-License-Identifier: MIT
#pragma once

// `titralon fit --model NAME`: a kinetic model fitted to measured points
// read by the strict point reader.

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "cli/kinetic_models.h"
#include "cli/record.h"

namespace titralon::cli {

struct ModelOptions {
  const KineticModel* model = nullptr;
  // The file's columns in order, by the model's names; "sd" for the
  // weights; "x" (first and second order) for the fraction reacted, read as
  // c = 1 - x.
  std::vector<std::string> columns;
  double level = 0.95;
  std::optional<std::vector<double>> start;
  bool residuals = false;
  std::string svg;
};

// The options as typed: the model's name, --columns ("v,s"; empty for the
// default order), --sd, --start ("500,1e4"); a usage error when they do
// not fit the model.
ModelOptions modelOptionsOf(const std::string& name, const std::string& columns, bool sd,
                            const std::string& start);

// The fields in order, for the TSV columns (after `file`).
std::vector<std::string> modelFields(const ModelOptions& o);

// Reads the points and fits; a fit that does not converge fails the input
// after its fields (status among them) are added.
void fitModelRecord(const ModelOptions& o, std::istream& in, Format format, Record& r);

}  // namespace titralon::cli
