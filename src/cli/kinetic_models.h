// SPDX-License-Identifier: MIT
#pragma once

// The non-linear models that the kinetics screens' straight lines stand in
// for (Lineweaver-Burk, ln k against 1/T, the integrated rate laws), fitted
// to the data as measured by weighted least squares (Levenberg-Marquardt,
// started from the straight line of the same data).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace titralon::cli {

// The gas constant, Boltzmann's and Planck's constants (SI, exact).
inline constexpr double kGasConstant = 8.314462618;  // J/(mol K)
inline constexpr double kBoltzmann = 1.380649e-23;   // J/K
inline constexpr double kPlanck = 6.62607015e-34;    // J s

struct KineticModel {
  std::string_view name;  // as --model names it
  // The columns in their default order, the measured quantity last
  // ("s", "v"); and how the help names them.
  std::vector<std::string_view> columns;
  std::vector<std::string_view> parameters;  // field names: "vmax", "km"
  // The model's value at the point's independent values x (one or two) and
  // its derivatives by each parameter.
  double (*value)(std::span<const double> x, std::span<const double> p);
  void (*gradient)(std::span<const double> x, std::span<const double> p, std::span<double> g);
  bool enzyme = false;  // the Lineweaver-Burk view applies
};

// The model of that name, or null.
const KineticModel* findModel(std::string_view name);
const std::vector<KineticModel>& kineticModels();

// The points: rows of independent values, the measured values, and weights
// (empty: all 1).
struct ModelData {
  std::vector<std::vector<double>> x;  // x[i]: point i's independent values
  std::vector<double> y;
  std::vector<double> w;
};

enum class FitStatus { Converged, IterationLimit, Singular };

struct ModelFit {
  FitStatus status = FitStatus::Singular;
  std::string message;          // why, when the status is not converged
  std::vector<double> p;        // the parameters (empty when singular from the start)
  std::vector<double> se;       // their standard errors (empty with df = 0 or singular)
  std::vector<double> inverse;  // (J'WJ)^-1, row by row, at the parameters
  std::vector<double> start;    // where the iterations started
  int iterations = 0;
  int df = 0;
  double ssRes = 0.0;         // sum w (y - f)^2
  std::optional<double> syx;  // sqrt(ssRes / df)
};

inline constexpr int kMaxIterations = 500;

// The starting values from the model's straight line (the screens' way of
// fitting it); none when the line gives no usable start.
std::optional<std::vector<double>> linearisedStart(const KineticModel& model,
                                                   const ModelData& data);

// Fits the model from `start` (the linearised start when empty).
ModelFit fitModel(const KineticModel& model, const ModelData& data,
                  std::optional<std::vector<double>> start = std::nullopt);

}  // namespace titralon::cli
