// SPDX-License-Identifier: MIT
// Fitting a kinetic model from the command line.
#include "cli/model_fit.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "cli/calibration.h"
#include "cli/commands.h"
#include "cli/fit_numbers.h"
#include "cli/point_table.h"
#include "cli/svg_plot.h"

namespace titralon::cli {

namespace {

// Empty parts are kept, so "a,,b" gives three parts and an empty text gives one empty part.
// Callers that compare names or counts therefore notice a stray comma. Only blanks are trimmed,
// not tabs.
std::vector<std::string> splitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(',', start);
    std::string part = text.substr(start, end == std::string::npos ? end : end - start);
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    parts.push_back(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

std::string joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::string_view n : names) text += (text.empty() ? "" : ",") + std::string(n);
  return text;
}

// Decides both whether modelOptionsOf takes "x" in place of "c" and whether readModelData turns a
// fraction into 1 - x, so the two stay in step. A model added here needs "c" as its last column.
bool rateLaw(const KineticModel& m) {
  return m.name == "first-order" || m.name == "second-order";
}

// Singular leaves the switch for the last return, which also gives a value outside the enum a
// text.
const char* statusText(FitStatus s) {
  switch (s) {
    case FitStatus::Converged:
      return "converged";
    case FitStatus::IterationLimit:
      return "iteration_limit";
    case FitStatus::Singular:
      break;
  }
  return "singular";
}

struct Read {
  ModelData data;
  std::vector<double> sd;  // empty without weights
  // The x axis first, then the y axis; plotModel reads them by these places.
  std::vector<std::string> labels;
};

// Relies on o.columns having passed modelOptionsOf: each independent column is then there, and so
// is either the measured column or "x", so the value() calls below find something.
Read readModelData(const ModelOptions& o, std::istream& in) {
  const PointTable table = readPointTable(in, o.columns.size());
  Read read;
  const KineticModel& m = *o.model;
  // The model lists its measured quantity last and the independent ones before it. The file may
  // have them in another order, which is why each is looked up by name.
  const std::size_t independent = m.columns.size() - 1;
  // The place of a named column in the file; none when it is not there.
  const auto columnOf = [&](std::string_view name) -> std::optional<std::size_t> {
    const auto at = std::find(o.columns.begin(), o.columns.end(), name);
    if (at == o.columns.end()) return std::nullopt;
    return static_cast<std::size_t>(at - o.columns.begin());
  };
  const std::optional<std::size_t> measured = columnOf(m.columns.back());
  const std::optional<std::size_t> fraction =
      rateLaw(m) ? columnOf("x") : std::optional<std::size_t>();
  const std::optional<std::size_t> sd = columnOf("sd");
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::vector<double> x;
    for (std::size_t c = 0; c < independent; ++c)
      x.push_back(table.columns[columnOf(m.columns[c]).value()][i]);
    read.data.x.push_back(std::move(x));
    // A fraction of 0.25 is stored as c = 0.75. An sd given for x holds for c unchanged, since 1 -
    // x only mirrors and shifts the values.
    read.data.y.push_back(measured ? table.columns[*measured][i]
                                   : 1.0 - table.columns[fraction.value()][i]);
    if (sd) {
      const double s = table.columns[*sd][i];
      // Written as !(s > 0.0) so that a NaN fails too. The second test stops an sd too small to
      // square: 1e-200 squared underflows to 0 and the weight would be infinite. An sd of 0.5
      // gives the weight 4.
      if (!(s > 0.0) || !std::isfinite(1.0 / (s * s)))
        failInput("point " + std::to_string(i + 1) + ": the sd " + fitNumber(s, Format::Json) +
                  " is not positive");
      read.sd.push_back(s);
      read.data.w.push_back(1.0 / (s * s));
    }
  }
  // Names of the axes from the header, by the columns they head.
  const auto label = [&](std::string_view name, const char* fallback) {
    const std::optional<std::size_t> c = columnOf(name);
    return c && *c < table.labels.size() && !table.labels[*c].empty() ? table.labels[*c]
                                                                      : std::string(fallback);
  };
  const bool enzyme = m.enzyme;
  const bool temperature = m.name == "arrhenius" || m.name == "eyring";
  // When the file holds x, the y label is fixed as "1 - x" whatever the header says, because the
  // stored values are no longer those of that column.
  read.labels = {label(m.columns[0], enzyme        ? "[S]"
                                     : temperature ? "T (K)"
                                                   : "t"),
                 measured ? label(m.columns.back(), enzyme        ? "v"
                                                    : temperature ? "k"
                                                                  : "c")
                          : std::string("1 - x")};
  return read;
}

// What makes the enzyme data define no curve, before any iteration.
std::optional<std::string> noCurve(const KineticModel& m, const ModelData& d) {
  std::set<double> x, y;
  for (std::size_t i = 0; i < d.y.size(); ++i) {
    x.insert(d.x[i][0]);
    y.insert(d.y[i]);
  }
  // This test comes before the two below, so a single enzyme point is reported as too few points
  // and not as equal [S] values.
  if (d.y.size() < m.parameters.size()) return std::nullopt;  // the fit says why
  if (m.enzyme && x.size() < 2 && !d.y.empty())
    return "all [S] values are equal: no curve can be fitted";
  if (m.enzyme && y.size() < 2 && !d.y.empty())
    return "all v values are equal: no curve can be fitted";
  return std::nullopt;
}

// fitModelRecord gets here only with a converged fit. At least one point is needed, since the
// lowest and highest x are dereferenced.
void plotModel(const ModelOptions& o, const Read& read, const ModelFit& fit) {
  const KineticModel& m = *o.model;
  const ModelData& d = read.data;
  PlotPanel main;
  main.xLabel = read.labels[0];
  main.yLabel = read.labels[1];
  main.height = 360.0;
  for (std::size_t i = 0; i < d.y.size(); ++i) {
    main.x.push_back(d.x[i][0]);
    main.y.push_back(d.y[i]);
  }
  main.sd = read.sd;
  const auto [lo, hi] = std::minmax_element(main.x.begin(), main.x.end());
  // The Arrhenius and Eyring laws divide by the temperature, so their curves start at the lowest
  // measured one. The others are drawn from 0, or from the lowest x if that is negative.
  const bool fromZero = m.name != "arrhenius" && m.name != "eyring";
  const double xLow = fromZero ? std::min(0.0, *lo) : *lo, xHigh = *hi;
  // One curve for each inhibitor concentration.
  std::set<double> inhibitors;
  // Rows without a second value count as concentration 0 and share one curve. The set drops
  // repeats: 0, 0, 5, 5 gives two curves.
  for (const std::vector<double>& x : d.x) inhibitors.insert(x.size() > 1 ? x[1] : 0.0);
  for (double inhibitor : inhibitors) {
    PlotCurve c;
    constexpr int kSteps = 120;
    for (int i = 0; i <= kSteps; ++i) {
      // The row always has two values, even for a model with one independent variable, whose value
      // function must then ignore the second. Both ends are included: a range of 0 to 60 gives 121
      // points, 0.5 apart.
      const std::vector<double> x{xLow + (xHigh - xLow) * i / kSteps, inhibitor};
      c.x.push_back(x[0]);
      c.y.push_back(m.value(x, fit.p));
    }
    main.curves.push_back(std::move(c));
  }
  PlotPanel residuals;
  residuals.xLabel = main.xLabel;
  residuals.yLabel = "residual";
  residuals.height = 190.0;
  residuals.zeroLine = true;
  for (std::size_t i = 0; i < d.y.size(); ++i) {
    residuals.x.push_back(d.x[i][0]);
    // Plain differences, not scaled by weight or leverage as the standardized values in the record
    // are.
    residuals.y.push_back(d.y[i] - m.value(d.x[i], fit.p));
  }
  std::vector<PlotPanel> panels{main, residuals};
  if (m.enzyme) {
    // The Lineweaver-Burk view: 1/v on 1/[S], the fitted curve as its
    // lines, and the straight line of the reciprocals dashed.
    PlotPanel lb;
    lb.title = "Lineweaver-Burk: the fit (solid), the straight line of 1/v on 1/[S] (dashed)";
    lb.xLabel = "1/" + main.xLabel;
    lb.yLabel = "1/" + main.yLabel;
    lb.height = 340.0;
    for (std::size_t i = 0; i < d.y.size(); ++i) {
      // A zero has no reciprocal, so such a point appears only in the panels above. If no point is
      // left, this panel is still added, without curves.
      if (d.x[i][0] == 0.0 || d.y[i] == 0.0) continue;
      lb.x.push_back(1.0 / d.x[i][0]);
      lb.y.push_back(1.0 / d.y[i]);
    }
    if (!lb.x.empty()) {
      const double uHigh = *std::max_element(lb.x.begin(), lb.x.end());
      for (double inhibitor : inhibitors) {
        const std::vector<double> x{1.0 / uHigh, inhibitor};
        // 1/v is a straight line in 1/[S] for either model.
        const double at = 1.0 / m.value(x, fit.p);
        // As [S] grows, v nears the first parameter, so 1/p[0] is the value at 1/[S] = 0 for every
        // inhibitor concentration. With a limiting rate of 100 and a half-saturation of 5, the
        // line runs from 0.01 at 0 to 0.02 at 0.2. A model whose first parameter is something else
        // would break this.
        const double intercept = 1.0 / fit.p[0];
        lb.curves.push_back({{0.0, uHigh}, {intercept, at}});
      }
      // Points at different inhibitor concentrations lie on different lines, so one line through
      // all the reciprocals is drawn only for the model without an inhibitor.
      if (m.name == "michaelis-menten") {
        const CalibrationResult line = fitCalibrationLine(LineData{lb.x, lb.y, {}, false});
        if (line.line)
          lb.curves.push_back(
              {{0.0, uHigh},
               {line.line->intercept, line.line->intercept + line.line->slope * uHigh},
               true});
      }
    }
    panels.push_back(std::move(lb));
  }
  writeSvgFile(o.svg, svgOf(panels));
}

}  // namespace

// Checks everything that depends on the model, so later code can index by its columns and
// parameters. The level, residuals and svg members keep their defaults here.
ModelOptions modelOptionsOf(const std::string& name, const std::string& columns, bool sd,
                            const std::string& start) {
  ModelOptions o;
  o.model = findModel(name);
  if (!o.model) {
    std::vector<std::string_view> names;
    for (const KineticModel& m : kineticModels()) names.push_back(m.name);
    throw UsageError{"--model: '" + name + "' is none of " + joined(names)};
  }
  const KineticModel& m = *o.model;
  if (columns.empty()) {
    for (std::string_view c : m.columns) o.columns.emplace_back(c);
    if (sd) o.columns.emplace_back("sd");
  } else {
    o.columns = splitCommas(columns);
    std::vector<std::string> expected(m.columns.begin(), m.columns.end());
    std::vector<std::string> got = o.columns;
    // Only the copy is renamed; o.columns keeps "x", which tells readModelData to convert.
    // Comparing sorted lists allows any order but refuses missing, unknown and repeated names:
    // "t,x" becomes t,c and passes, while "t,x,c" becomes t,c,c and fails.
    if (rateLaw(m)) std::replace(got.begin(), got.end(), std::string("x"), std::string("c"));
    const bool hasSd = std::find(got.begin(), got.end(), "sd") != got.end();
    // Naming an sd column turns weighting on even without --sd, while --sd with a column list that
    // lacks "sd" is refused.
    if (hasSd || sd) expected.emplace_back("sd");
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    if (got != expected)
      throw UsageError{"--columns: '" + columns + "' does not name each of " + joined(m.columns) +
                       (rateLaw(m) ? " (or x for c)" : "") + (sd || hasSd ? ",sd" : "") + " once"};
  }
  if (!start.empty()) {
    std::vector<double> values;
    for (const std::string& v : splitCommas(start)) {
      const std::optional<double> value = numberOfToken(v);
      if (!value) throw UsageError{"--start: '" + v + "' is not a number"};
      values.push_back(*value);
    }
    // Start values are matched to parameters by position, so the count must agree exactly.
    if (values.size() != m.parameters.size())
      throw UsageError{"--start: " + std::to_string(m.parameters.size()) + " values, for " +
                       joined(m.parameters)};
    o.start = values;
  }
  return o;
}

// The names must match those fitModelRecord adds: in TSV a column without its field stays empty,
// and a field without a column is not written.
std::vector<std::string> modelFields(const ModelOptions& o) {
  std::vector<std::string> fields{"model", "n", "df"};
  for (std::string_view p : o.model->parameters) {
    fields.emplace_back(p);
    fields.push_back(std::string(p) + "_se");
    fields.push_back(std::string(p) + "_ci");
  }
  fields.insert(fields.end(), {"s_yx", "iterations", "status"});
  if (o.residuals) fields.emplace_back("residuals");
  return fields;
}

void fitModelRecord(const ModelOptions& o, std::istream& in, Format f, Record& r) {
  const KineticModel& m = *o.model;
  // Added before the points are read, so a record whose input fails to read still names the model.
  r.text("model", m.name);
  const Read read = readModelData(o, in);
  const ModelData& d = read.data;
  ModelFit fit;
  if (const std::optional<std::string> why = noCurve(m, d)) {
    fit.message = *why;
    fit.df = static_cast<int>(d.y.size()) - static_cast<int>(m.parameters.size());
  } else {
    fit = fitModel(m, d, o.start);
  }
  r.number("n", std::to_string(d.y.size()));
  r.number("df", std::to_string(fit.df));
  // A fit stopped at the iteration limit still reports its last values; only its status and the
  // failure at the end set it apart.
  const bool values = fit.status != FitStatus::Singular && !fit.p.empty();
  // There is no t distribution for zero or fewer degrees of freedom, so tQuantile is not asked.
  const double t = fit.df > 0 ? tQuantile(o.level, fit.df) : 0.0;
  for (std::size_t j = 0; j < m.parameters.size(); ++j) {
    const std::string name(m.parameters[j]);
    const bool se = values && j < fit.se.size();
    r.number(name, values ? fitNumber(fit.p[j], f) : std::string());
    r.number(name + "_se", se ? fitNumber(fit.se[j], f) : std::string());
    if (se) {
      const Interval i = intervalOf(fit.p[j], fit.se[j], t);
      r.list(name + "_ci", fitNumber(i.low, f) + ";" + fitNumber(i.high, f));
    } else {
      // An empty number becomes null in JSON, whereas an empty list would become [].
      r.number(name + "_ci", {});
    }
  }
  r.number("s_yx", values ? fitNumber(fit.syx, f) : std::string());
  r.number("iterations", std::to_string(fit.iterations));
  r.text("status", statusText(fit.status));
  if (o.residuals && values) {
    std::string list;
    for (std::size_t i = 0; i < d.y.size(); ++i) {
      const double fitted = m.value(d.x[i], fit.p);
      if (!list.empty()) list += ';';
      // Semicolons part the points and commas the name=value pairs, the form from which the JSON
      // writer builds one object per point.
      list += "x=" + fitNumber(d.x[i][0], f);
      if (d.x[i].size() > 1) list += ",i=" + fitNumber(d.x[i][1], f);
      // Standardised by s_y/x and the point's leverage h = w g' (J'WJ)^-1 g.
      const std::size_t np = m.parameters.size();
      std::vector<double> g(np);
      m.gradient(d.x[i], fit.p, g);
      const double w = d.w.empty() ? 1.0 : d.w[i];
      double h = 0.0;
      for (std::size_t j = 0; j < np; ++j)
        for (std::size_t k = 0; k < np; ++k) h += w * g[j] * fit.inverse[j * np + k] * g[k];
      const double residual = d.y[i] - fitted;
      std::optional<double> standardized;
      // At leverage 1 the divisor would be 0, so the value stays unset. With w = 4, residual 0.3,
      // s_y/x 0.5 and h = 0.36 it is 0.6 / (0.5 * 0.8) = 1.5.
      if (fit.syx && *fit.syx > 0.0 && h < 1.0)
        standardized = std::sqrt(w) * residual / (*fit.syx * std::sqrt(1.0 - h));
      list += ",y=" + fitNumber(d.y[i], f) + ",fitted=" + fitNumber(fitted, f) +
              ",residual=" + fitNumber(residual, f) + ",standardized=" + fitNumber(standardized, f);
    }
    r.list("residuals", list);
  }
  // Throws, so it must follow the last field added, and no plot is written for a fit that did not
  // converge.
  if (fit.status != FitStatus::Converged) failInput(fit.message);
  if (!o.svg.empty()) plotModel(o, read, fit);
}

}  // namespace titralon::cli
