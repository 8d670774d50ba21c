// SPDX-License-Identifier: MIT
// The kinetic models and their Levenberg-Marquardt fit.
#include "cli/kinetic_models.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cli/calibration.h"

namespace titralon::cli {

namespace {

using Span = std::span<const double>;
using Out = std::span<double>;

// v = vmax [S] / (km + [S])
double michaelisMenten(Span x, Span p) {
  return p[0] * x[0] / (p[1] + x[0]);
}
// g follows the order of p, as normalOf pairs g[j] with parameter j. At vmax 10, km 2 and [S] 2, d
// is 4 and g is {0.5, -1.25}.
void michaelisMentenGradient(Span x, Span p, Out g) {
  const double d = p[1] + x[0];
  g[0] = x[0] / d;
  g[1] = -p[0] * x[0] / (d * d);
}

// v = vmax [S] / (km (1 + [I]/ki) + [S])
double competitive(Span x, Span p) {
  return p[0] * x[0] / (p[1] * (1.0 + x[1] / p[2]) + x[0]);
}
void competitiveGradient(Span x, Span p, Out g) {
  // The inhibitor multiplies km by a, so d is the denominator of competitive. The derivative by ki
  // goes through a, whose own derivative is -[I]/ki^2, and is 0 at a point without inhibitor.
  const double a = 1.0 + x[1] / p[2];
  const double d = p[1] * a + x[0];
  g[0] = x[0] / d;
  g[1] = -p[0] * x[0] * a / (d * d);
  g[2] = p[0] * x[0] * p[1] * x[1] / (p[2] * p[2] * d * d);
}

// k = a exp(-ea / (R T))
double arrhenius(Span x, Span p) {
  return p[1] * std::exp(-p[0] / (kGasConstant * x[0]));
}
void arrheniusGradient(Span x, Span p, Out g) {
  const double e = std::exp(-p[0] / (kGasConstant * x[0]));
  g[0] = -p[1] * e / (kGasConstant * x[0]);
  g[1] = e;
}

// k = (kB T / h) exp(ds / R) exp(-dh / (R T))
double eyring(Span x, Span p) {
  return kBoltzmann * x[0] / kPlanck * std::exp(p[1] / kGasConstant - p[0] / (kGasConstant * x[0]));
}
void eyringGradient(Span x, Span p, Out g) {
  const double k = eyring(x, p);
  g[0] = -k / (kGasConstant * x[0]);
  g[1] = k / kGasConstant;
}

// c = c0 exp(-k t)
double firstOrder(Span x, Span p) {
  return p[1] * std::exp(-p[0] * x[0]);
}
void firstOrderGradient(Span x, Span p, Out g) {
  const double e = std::exp(-p[0] * x[0]);
  g[0] = -p[1] * x[0] * e;
  g[1] = e;
}

// 1/c = 1/c0 + k t, so c = c0 / (1 + k c0 t)
double secondOrder(Span x, Span p) {
  return p[1] / (1.0 + p[0] * p[1] * x[0]);
}
void secondOrderGradient(Span x, Span p, Out g) {
  const double d = 1.0 + p[0] * p[1] * x[0];
  g[0] = -p[1] * p[1] * x[0] / (d * d);
  // The quotient rule leaves (d - k c0 t) / d^2, and d - k c0 t is exactly 1.
  g[1] = 1.0 / (d * d);
}

// A straight line through the points (u, v), unweighted; none without one.
std::optional<CalibrationLine> lineOf(const std::vector<double>& u, const std::vector<double>& v) {
  const CalibrationResult r = fitCalibrationLine(LineData{u, v, {}, false});
  return r.line;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper middle
// value: {1, 2, 3, 4} gives 3. An empty list gives 1.0, which keeps a start for km or ki off zero.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 1.0 : v[v.size() / 2];
}

// Solves the symmetric positive definite system A x = b in place by Cholesky
// decomposition; false when A is not positive definite.
template <std::size_t N>
bool choleskySolve(std::array<std::array<double, N>, N> a, std::span<double> b, std::size_t n) {
  // Builds the factor L in the lower triangle of a, a column at a time. a is a copy, so callers
  // can use their matrix again. b is not touched until the whole factor exists, so a false return
  // leaves it as it was.
  for (std::size_t j = 0; j < n; ++j) {
    double d = a[j][j];
    for (std::size_t k = 0; k < j; ++k) d -= a[j][k] * a[j][k];
    // Written as a negation so that a NaN pivot fails as well as a zero or negative one.
    if (!(d > 0.0)) return false;
    a[j][j] = std::sqrt(d);
    for (std::size_t i = j + 1; i < n; ++i) {
      double s = a[i][j];
      for (std::size_t k = 0; k < j; ++k) s -= a[i][k] * a[j][k];
      a[i][j] = s / a[j][j];
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    double s = b[i];
    for (std::size_t k = 0; k < i; ++k) s -= a[i][k] * b[k];
    b[i] = s / a[i][i];
  }
  // Back substitution with the transpose of L, reading a[k][i] because only the lower triangle
  // holds the factor. The test i-- > 0 counts from n-1 down to 0 without letting the unsigned
  // index wrap inside the body.
  for (std::size_t i = n; i-- > 0;) {
    double s = b[i];
    for (std::size_t k = i + 1; k < n; ++k) s -= a[k][i] * b[k];
    b[i] = s / a[i][i];
  }
  return true;
}

// Sizes the fixed arrays of the fit. normalOf and fitModel index them up to the model's parameter
// count without a check, so a model with more parameters needs this raised.
constexpr std::size_t kMaxParameters = 3;
using Matrix = std::array<std::array<double, kMaxParameters>, kMaxParameters>;

struct Normal {
  Matrix a{};                              // J'WJ
  std::array<double, kMaxParameters> g{};  // J'W r
  double ss = 0.0;                         // sum w r^2
  bool finite = true;
};

double weightOf(const ModelData& d, std::size_t i) {
  return d.w.empty() ? 1.0 : d.w[i];
}

double sumOfSquares(const KineticModel& m, const ModelData& d, Span p) {
  double ss = 0.0;
  for (std::size_t i = 0; i < d.y.size(); ++i) {
    const double r = d.y[i] - m.value(d.x[i], p);
    ss += weightOf(d, i) * r * r;
  }
  // A trial step that overflows or gives NaN becomes infinity, which fitModel turns down against a
  // finite sum and answers with a larger lambda.
  return std::isfinite(ss) ? ss : INFINITY;
}

// One pass over the points adds up what a step needs at p. The residual is measured minus model,
// so J'W r points downhill and fitModel adds the solved step to p.
Normal normalOf(const KineticModel& m, const ModelData& d, Span p) {
  Normal n;
  const std::size_t np = m.parameters.size();
  std::array<double, kMaxParameters> g{};
  for (std::size_t i = 0; i < d.y.size(); ++i) {
    const double w = weightOf(d, i);
    const double r = d.y[i] - m.value(d.x[i], p);
    m.gradient(d.x[i], p, std::span<double>(g.data(), np));
    for (std::size_t j = 0; j < np; ++j) {
      n.g[j] += w * g[j] * r;
      for (std::size_t k = 0; k < np; ++k) n.a[j][k] += w * g[j] * g[k];
    }
    n.ss += w * r * r;
  }
  for (std::size_t j = 0; j < np; ++j) {
    n.finite = n.finite && std::isfinite(n.g[j]);
    for (std::size_t k = 0; k < np; ++k) n.finite = n.finite && std::isfinite(n.a[j][k]);
  }
  n.finite = n.finite && std::isfinite(n.ss);
  return n;
}

// Whether J'WJ, scaled to unit diagonal, is far enough from singular for
// every parameter to be determined.
bool determined(const Matrix& a, std::size_t n) {
  Matrix c{};
  // A zero diagonal means the parameter changes no point's value, such as ki when every [I] is 0.
  // This check has to precede the scaling, which divides by the diagonal.
  for (std::size_t j = 0; j < n; ++j)
    if (!(a[j][j] > 0.0)) return false;
  for (std::size_t j = 0; j < n; ++j)
    for (std::size_t k = 0; k < n; ++k) c[j][k] = a[j][k] / std::sqrt(a[j][j] * a[k][k]);
  // The smallest pivot of the Cholesky decomposition of the correlation
  // matrix: near 0 when one parameter's effect is that of the others.
  for (std::size_t j = 0; j < n; ++j) {
    double d = c[j][j];
    for (std::size_t k = 0; k < j; ++k) d -= c[j][k] * c[j][k];
    // d is the share of this parameter's effect that the earlier ones cannot imitate. Two
    // parameters with a scaled term of 0.9 leave 1 - 0.81 = 0.19, which passes.
    if (!(d > 1e-12)) return false;
    c[j][j] = std::sqrt(d);
    for (std::size_t i = j + 1; i < n; ++i) {
      double s = c[i][j];
      for (std::size_t k = 0; k < j; ++k) s -= c[i][k] * c[j][k];
      c[i][j] = s / c[j][j];
    }
  }
  return true;
}

}  // namespace

// The table is built on the first call and kept, so the pointers from findModel stay valid. The
// order of parameter names is the order of p, g and the start values, and must change together
// with them.
const std::vector<KineticModel>& kineticModels() {
  static const std::vector<KineticModel> models{
      {"michaelis-menten",
       {"s", "v"},
       {"vmax", "km"},
       michaelisMenten,
       michaelisMentenGradient,
       true},
      {"competitive",
       {"s", "i", "v"},
       {"vmax", "km", "ki"},
       competitive,
       competitiveGradient,
       true},
      {"arrhenius", {"t", "k"}, {"ea", "a"}, arrhenius, arrheniusGradient, false},
      {"eyring", {"t", "k"}, {"dh", "ds"}, eyring, eyringGradient, false},
      {"first-order", {"t", "c"}, {"k", "c0"}, firstOrder, firstOrderGradient, false},
      {"second-order", {"t", "c"}, {"k", "c0"}, secondOrder, secondOrderGradient, false},
  };
  return models;
}

const KineticModel* findModel(std::string_view name) {
  for (const KineticModel& m : kineticModels())
    if (m.name == name) return &m;
  return nullptr;
}

std::optional<std::vector<double>> linearisedStart(const KineticModel& model, const ModelData& d) {
  std::vector<double> u, v;
  const auto finite = [](const std::vector<double>& p) {
    return std::all_of(p.begin(), p.end(), [](double q) { return std::isfinite(q); });
  };
  std::vector<double> start;
  if (model.name == "michaelis-menten" || model.name == "competitive") {
    std::vector<double> s, vs, is;
    for (std::size_t i = 0; i < d.y.size(); ++i) {
      if (d.x[i][0] == 0.0 || d.y[i] == 0.0) continue;
      s.push_back(d.x[i][0]);
      vs.push_back(d.y[i]);
      if (model.name == "competitive") is.push_back(d.x[i][1]);
    }
    if (model.name == "michaelis-menten") {
      // Lineweaver-Burk: 1/v = 1/vmax + (km/vmax) (1/[S]).
      for (std::size_t i = 0; i < s.size(); ++i) {
        u.push_back(1.0 / s[i]);
        v.push_back(1.0 / vs[i]);
      }
      // Intercept 0.1 and slope 0.2 give vmax 10 and km 2. Scatter can make either one zero or
      // negative, which would give a meaningless start, so the largest rate plus a tenth and the
      // median [S] serve instead.
      const std::optional<CalibrationLine> line = lineOf(u, v);
      if (line && line->intercept > 0.0 && line->slope > 0.0)
        start = {1.0 / line->intercept, line->slope / line->intercept};
      else
        start = {1.1 * *std::max_element(d.y.begin(), d.y.end()), median(s)};
    } else {
      // 1/v = 1/vmax + (km/vmax) (1/[S]) + (km/(vmax ki)) ([I]/[S]): three
      // coefficients by the normal equations.
      Matrix a{};
      std::array<double, 3> b{};
      for (std::size_t i = 0; i < s.size(); ++i) {
        const std::array<double, 3> row{1.0, 1.0 / s[i], is[i] / s[i]};
        for (std::size_t j = 0; j < 3; ++j) {
          b[j] += row[j] / vs[i];
          for (std::size_t k = 0; k < 3; ++k) a[j][k] += row[j] * row[k];
        }
      }
      const bool solved = choleskySolve<3>(a, b, 3);
      // b now holds 1/vmax, km/vmax and km/(vmax ki). For 0.1, 0.2 and 0.05 the start is vmax 10,
      // km 2 and ki 0.2 / 0.05 = 4.
      if (solved && b[0] > 0.0 && b[1] > 0.0 && b[2] > 0.0) {
        start = {1.0 / b[0], b[1] / b[0], b[1] / b[2]};
      } else {
        // Points without inhibitor are left out of the median, since the model divides by ki and
        // cannot start from 0.
        std::vector<double> inhibitor;
        for (double i : is)
          if (i > 0.0) inhibitor.push_back(i);
        start = {1.1 * *std::max_element(d.y.begin(), d.y.end()), median(s), median(inhibitor)};
      }
    }
  } else {
    // Points where the logarithm or reciprocal does not exist drop out of the line only; the fit
    // in fitModel still uses them.
    for (std::size_t i = 0; i < d.y.size(); ++i) {
      const double t = d.x[i][0], y = d.y[i];
      if (model.name == "arrhenius" || model.name == "eyring") {
        if (t <= 0.0 || y <= 0.0) continue;
        u.push_back(1.0 / t);
        v.push_back(model.name == "arrhenius" ? std::log(y) : std::log(y / t));
      } else if (model.name == "first-order") {
        if (y <= 0.0) continue;
        u.push_back(t);
        v.push_back(std::log(y));
      } else {
        if (y == 0.0) continue;
        u.push_back(t);
        v.push_back(1.0 / y);
      }
    }
    const std::optional<CalibrationLine> line = lineOf(u, v);
    if (!line) return std::nullopt;
    // The intercept of the eyring line is ln(kB/h) + ds/R, so ln(kB/h) comes off before the
    // scaling by R. The second-order line has slope k and intercept 1/c0.
    const double m = line->slope, b = line->intercept;
    if (model.name == "arrhenius")
      start = {-m * kGasConstant, std::exp(b)};
    else if (model.name == "eyring")
      start = {-m * kGasConstant, (b - std::log(kBoltzmann / kPlanck)) * kGasConstant};
    else if (model.name == "first-order")
      start = {-m, std::exp(b)};
    else
      start = {m, 1.0 / b};
  }
  // Catches exp(b) overflowing and 1/b at a zero intercept.
  if (!finite(start)) return std::nullopt;
  return start;
}

ModelFit fitModel(const KineticModel& model, const ModelData& d,
                  std::optional<std::vector<double>> start) {
  ModelFit fit;
  const std::size_t np = model.parameters.size();
  const std::size_t n = d.y.size();
  // Converted before the subtraction, because the unsigned difference would wrap: 2 points and 3
  // parameters give -1.
  fit.df = static_cast<int>(n) - static_cast<int>(np);
  if (n < np) {
    fit.message = "fewer points than parameters: no curve can be fitted";
    return fit;
  }
  if (!start) start = linearisedStart(model, d);
  if (!start) {
    fit.message = "the straight line of the data gives no start: no curve can be fitted";
    return fit;
  }
  fit.start = *start;
  std::vector<double> p = *start;
  // Checked before the first step, so a failure here returns with p empty and the default status
  // Singular.
  Normal normal = normalOf(model, d, p);
  if (!normal.finite || !determined(normal.a, np)) {
    fit.message = "the data do not determine every parameter: no curve can be fitted";
    return fit;
  }
  double lambda = 1e-3;
  bool converged = false;
  std::vector<double> trial(np);
  while (!converged && fit.iterations < kMaxIterations) {
    if (normal.ss == 0.0) {
      converged = true;
      break;
    }
    ++fit.iterations;
    bool stepped = false;
    while (!stepped) {
      Matrix a = normal.a;
      std::array<double, kMaxParameters> delta = normal.g;
      // A small lambda gives nearly the Gauss-Newton step, a large one a short step along the
      // scaled gradient. Multiplying the diagonal keeps the damping independent of each
      // parameter's units.
      for (std::size_t j = 0; j < np; ++j) a[j][j] *= 1.0 + lambda;
      const bool solved = choleskySolve<kMaxParameters>(a, delta, np);
      double change = 0.0;
      for (std::size_t j = 0; j < np; ++j) {
        trial[j] = p[j] + (solved ? delta[j] : 0.0);
        change = std::max(change, std::abs(delta[j]) / (std::abs(p[j]) + 1e-300));
      }
      const double ss = solved ? sumOfSquares(model, d, trial) : INFINITY;
      if (ss <= normal.ss) {
        const double before = normal.ss;
        p = trial;
        normal = normalOf(model, d, p);
        // The floor keeps lambda from shrinking to 0, from which multiplying by 10 could not raise
        // it.
        lambda = std::max(lambda / 10.0, 1e-15);
        stepped = true;
        // Converged when the step no longer changes the parameters, or the
        // sum of squares no longer falls.
        if (change < 1e-13 || before - ss <= 1e-15 * before) converged = true;
      } else {
        lambda *= 10.0;
        if (lambda > 1e20) {
          // No step lowers the sum of squares: the minimum, to rounding.
          converged = true;
          break;
        }
      }
    }
  }
  fit.p = p;
  fit.ssRes = normal.ss;
  // The end point can be singular though the start was not. p and ssRes are then filled, while
  // inverse, se and syx stay empty.
  if (!normal.finite || !determined(normal.a, np)) {
    fit.status = FitStatus::Singular;
    fit.message = "the data do not determine every parameter: no curve can be fitted";
    return fit;
  }
  // Reaching the limit is not an early return: the inverse and errors below are still worked out
  // at the last parameters.
  if (!converged) {
    fit.status = FitStatus::IterationLimit;
    fit.message = "no convergence in " + std::to_string(kMaxIterations) + " iterations";
  } else {
    fit.status = FitStatus::Converged;
  }
  // (J'WJ)^-1 column by column; the covariance is s^2 times it.
  fit.inverse.assign(np * np, 0.0);
  // Solving against unit vector j gives column j of the inverse, stored row by row at k * np + j.
  for (std::size_t j = 0; j < np; ++j) {
    std::array<double, kMaxParameters> e{};
    e[j] = 1.0;
    choleskySolve<kMaxParameters>(normal.a, e, np);
    for (std::size_t k = 0; k < np; ++k) fit.inverse[k * np + j] = e[k];
  }
  // With df 0 the division has no meaning, so syx stays unset and se empty. Otherwise ss 8 with df
  // 2 gives s = 2, and a diagonal term of 0.25 gives a standard error of 2 * 0.5 = 1.
  if (fit.df > 0) {
    fit.syx = std::sqrt(normal.ss / fit.df);
    for (std::size_t j = 0; j < np; ++j)
      fit.se.push_back(*fit.syx * std::sqrt(fit.inverse[j * np + j]));
  }
  return fit;
}

}  // namespace titralon::cli
