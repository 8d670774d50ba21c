// SPDX-License-Identifier: MIT
// titralon fit [FILE|-]: the calibration line of measured points, with its
// intervals, predictions, limits, residuals and picture.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>

#include "cli/calibration.h"
#include "cli/commands.h"
#include "cli/fit_numbers.h"
#include "cli/model_fit.h"
#include "cli/point_table.h"
#include "cli/svg_plot.h"
#include "shell/text_file.h"

namespace titralon::cli {

namespace {

// Declares the options of the fit command and returns the function that runs it. CLI11 fills one
// shared FitOptions; the returned function refuses combinations that do not belong together,
// announces the columns and fills one record inside Output::run. Without a model the input goes
// through readInput, readPointTable and weightsOf to fitCalibrationLine, and every later figure,
// interval and picture is derived from that one line. With a model, runModel hands the same input
// to fitModelRecord. The columns announced up front and the fields written later must be kept in
// step, since they are chosen by the same options in two places.
constexpr const char* kUsage =
    "Usage: titralon [--json|--tsv] fit [OPTIONS] [FILE|-]\n"
    "       titralon [--json|--tsv] fit --model M [--sd] [--columns LIST] [FILE|-]\n"
    "\n"
    "The least-squares line y = m*x + b of points read from FILE or, without\n"
    "one or with -, from standard input, computed in double from the values as\n"
    "typed. The input is either a data-point file as the rate constants,\n"
    "enzyme kinetics and least-squares line calculators save it (a first line\n"
    "of the count, or of the count and two header values, then two numbers a\n"
    "point), or lines of x and y (x, y and sd with --sd) separated by blanks,\n"
    "commas or tabs, the first line perhaps a header in which no token is a\n"
    "number (its names label the picture's axes). A byte-order mark, CR, LF or\n"
    "CR LF line ends, blank lines and lines starting with # are passed over;\n"
    "any other line that does not hold exactly the columns asked for is an\n"
    "error naming its line, and nothing is fitted.\n"
    "\n"
    "Options:\n"
    "  --sd               a third column: the standard deviation of each y; the\n"
    "                     fit is weighted with w = 1/sd^2\n"
    "  --weights W        1/x, 1/x2 or 1/y2: the weights w of the fit\n"
    "  --origin           the line y = m*x through the origin\n"
    "  --level P          the confidence level of the intervals (0.95)\n"
    "  --predict-x Y0     x0 = (Y0 - b)/m for a measured Y0, with\n"
    "                       x0_se = s_yx/|m| * sqrt(1/(M*w0) + 1/sum(w)\n"
    "                               + (Y0 - y_mean)^2 / (m^2 * sxx))\n"
    "                     (through the origin sqrt(1/(M*w0) + Y0^2/(m^2*sum(w*x^2))))\n"
    "  --replicates M     Y0 is the mean of M measurements (1)\n"
    "  --predict-y X0     y0 = m*X0 + b, y0_ci for the line's mean there and\n"
    "                     y0_pi for one new measurement (of weight w0)\n"
    "  --lod              lod = 3.3 * s_yx / |m| and loq = 10 * s_yx / |m| (the\n"
    "                     limits of detection and quantification from the\n"
    "                     residual standard deviation and the slope; unweighted)\n"
    "  --residuals        every point's residual and standardised residual\n"
    "  --svg FILE         the points, the line, its confidence band and the\n"
    "                     residuals as a picture (SVG)\n"
    "\n"
    "Fields: file; n; df (n - 2, through the origin n - 1); slope, intercept,\n"
    "slope_se, intercept_se (standard errors, s_yx^2 * (X'WX)^-1);\n"
    "slope_ci, intercept_ci ([low, high] at --level, Student's t with df\n"
    "degrees of freedom); r2 (about the mean, through the origin about 0);\n"
    "s_yx = sqrt(sum(w*r^2)/df); x_mean, y_mean (weighted); sxx =\n"
    "sum(w*(x - x_mean)^2); sigma, the least-squares line calculator's standard\n"
    "deviation of the slope, sqrt(sum(r^2)/(n - 1)/sxx): the divisor n - 1 in\n"
    "place of slope_se's n - 2 (unweighted lines with an intercept only);\n"
    "x0, x0_se, x0_ci; y0, y0_ci, y0_pi; lod, loq; residuals, a list of x, y,\n"
    "fitted, residual and standardized (sqrt(w)*r / (s_yx*sqrt(1 - h)), h the\n"
    "point's leverage). w0, the weight of a new measurement, is 1 without\n"
    "weights, the weighting at x0 (or Y0) with --weights, and with --sd the\n"
    "weight of the point nearest in y (in x for --predict-y).\n"
    "JSON and TSV give each number as the shortest text that reads back to the\n"
    "same double, plain text to 7 significant digits; a number that is not\n"
    "defined is empty (null). In TSV a list is one cell, its values separated by\n"
    "';', the fields of a residual by ','.\n"
    "\n"
    "  --model M          in place of the line, a kinetic model fitted to the data\n"
    "                     as measured (weighted non-linear least squares,\n"
    "                     Levenberg-Marquardt started from the model's straight\n"
    "                     line); the columns and parameters:\n"
    "    michaelis-menten  s v    vmax km     v = vmax s / (km + s)\n"
    "    competitive       s i v  vmax km ki  v = vmax s / (km (1 + i/ki) + s)\n"
    "    arrhenius         t k    ea a        k = a exp(-ea / (R t))\n"
    "    eyring            t k    dh ds       k = kB t/h exp(ds/R - dh / (R t))\n"
    "    first-order       t c    k c0        c = c0 exp(-k t)\n"
    "    second-order      t c    k c0        1/c = 1/c0 + k t\n"
    "                     (t in kelvin for arrhenius and eyring, ea and dh in J/mol,\n"
    "                     ds in J/(mol K); R = 8.314462618 J/(mol K))\n"
    "  --columns LIST     the file's columns in order, by those names and sd\n"
    "                     (v,s for the enzyme screens' files; x,t for the rate\n"
    "                     constants', x the fraction reacted, read as c = 1 - x)\n"
    "  --start LIST       the starting values of the parameters, in their order\n"
    "With --model, --sd is a last column of standard deviations (w = 1/sd^2), and\n"
    "the fields are file, model, n, df, each parameter with P_se and P_ci (from\n"
    "s_yx^2 (J'WJ)^-1 and Student's t with df = n - parameters), s_yx,\n"
    "iterations, status (converged, iteration_limit or singular: anything but\n"
    "converged is an error) and, with --residuals, residuals. --svg draws the\n"
    "curve, the residuals and, for the enzyme models, the Lineweaver-Burk view.\n";

// CLI11 writes into these fields through references while it parses, so they hold the typed values
// only once the function returned by declareFit runs. The initial values are the defaults of
// options that were not given.
struct FitOptions {
  std::string file = "-";
  bool sd = false;
  std::string weights;
  bool origin = false;
  double level = 0.95;
  // Optional, because every number is a possible Y0 or X0: 0 is a request for a prediction, only
  // an empty value means none.
  std::optional<double> predictX, predictY;
  double replicates = 1.0;
  bool lod = false;
  bool residuals = false;
  std::string svg;
  std::string model, columns, start;
};

// Where the weight of a point comes from: nowhere, the third column, or the point's own x or y.
enum class Weighting { None, Sd, InverseX, InverseX2, InverseY2 };

// The sd flag wins here, but declareFit already makes the two options exclude each other, so no
// typed weighting is dropped silently. The text must match exactly; anything else is a usage error
// before any input is read.
Weighting weightingOf(const FitOptions& o) {
  if (o.sd) return Weighting::Sd;
  if (o.weights.empty()) return Weighting::None;
  if (o.weights == "1/x") return Weighting::InverseX;
  if (o.weights == "1/x2") return Weighting::InverseX2;
  if (o.weights == "1/y2") return Weighting::InverseY2;
  throw UsageError{"--weights: '" + o.weights + "' is none of 1/x, 1/x2, 1/y2"};
}

// The weight of a measurement at (x, y) under a weighting by x or y.
std::optional<double> weightAt(Weighting weighting, double x, double y) {
  double w = 1.0;
  switch (weighting) {
    case Weighting::None:
    case Weighting::Sd:
      // Weights from standard deviations belong to points, not to a formula in x and y. weightsOf
      // and fitLine deal with that case themselves and do not come here for it.
      return 1.0;
    case Weighting::InverseX:
      w = 1.0 / x;
      break;
    case Weighting::InverseX2:
      w = 1.0 / (x * x);
      break;
    case Weighting::InverseY2:
      w = 1.0 / (y * y);
      break;
  }
  // Refuses what the fit cannot use: x = 0 gives an infinite 1/x, x = -2 gives -0.5, and y = 1e200
  // under 1/y2 overflows in the square and gives 0.
  if (!std::isfinite(w) || w <= 0.0) return std::nullopt;
  return w;
}

// One weight a point, in the order of the table, so that an index into the columns is also an
// index into the weights. The empty vector stands for an unweighted fit. The first bad point ends
// the fit with its 1-based number.
std::vector<double> weightsOf(Weighting weighting, const PointTable& t) {
  std::vector<double> w;
  if (weighting == Weighting::None) return w;
  const std::vector<double>& x = t.columns[0];
  const std::vector<double>& y = t.columns[1];
  for (std::size_t i = 0; i < x.size(); ++i) {
    std::optional<double> wi;
    if (weighting == Weighting::Sd) {
      const double sd = t.columns[2][i];
      // An sd of 0.1 gives the weight 100. The second test catches an sd that is positive but too
      // small: 1e-200 squared is 0 in double, and its inverse is infinite. A NaN fails the first
      // comparison.
      if (sd > 0.0 && std::isfinite(1.0 / (sd * sd))) wi = 1.0 / (sd * sd);
      if (!wi)
        failInput("point " + std::to_string(i + 1) + ": the sd " + fitNumber(sd, Format::Json) +
                  " is not positive");
    } else {
      wi = weightAt(weighting, x[i], y[i]);
      if (!wi)
        failInput("point " + std::to_string(i + 1) +
                  ": the weight is not a positive number at x = " + fitNumber(x[i], Format::Json) +
                  ", y = " + fitNumber(y[i], Format::Json));
    }
    w.push_back(*wi);
  }
  return w;
}

// The weight of the point whose value in `by` is nearest `value`.
double nearestWeight(const std::vector<double>& by, const std::vector<double>& w, double value) {
  // Starts from the first point, so both vectors must hold at least one value and be of equal
  // length. The comparison is strict, so of two points equally near the earlier one counts: for 1
  // and 3 around the value 2 it is the weight of 1.
  std::size_t best = 0;
  for (std::size_t i = 1; i < by.size(); ++i)
    if (std::abs(by[i] - value) < std::abs(by[best] - value)) best = i;
  return w[best];
}

std::string intervalText(const std::optional<double>& se, double value, double t, Format f) {
  // Gives "low;high", the form of a list of two. Without a standard error, or when either end is
  // not finite, the whole interval is empty rather than half filled.
  if (!se) return {};
  const Interval i = intervalOf(value, *se, t);
  const std::string low = fitNumber(i.low, f), high = fitNumber(i.high, f);
  return low.empty() || high.empty() ? std::string() : low + ";" + high;
}

void addInterval(Record& r, std::string_view name, const std::optional<double>& se, double value,
                 double t, Format f) {
  // An undefined interval is written as an empty number, so the field is still there and comes out
  // as null in JSON, not as an empty list.
  const std::string text = intervalText(se, value, t, f);
  if (text.empty())
    r.number(name, {});
  else
    r.list(name, text);
}

std::string readInput(const FitOptions& o, std::istream& in) {
  if (o.file != "-") {
    // Read as the program reads every file: a regular file, not too large.
    std::optional<std::string> text = readWholeFile(o.file);
    // The reason is the fixed text of ENOENT, whatever errno holds at this point.
    if (!text) failInput("cannot read the file: " + std::string(std::strerror(ENOENT)));
    // The return type is not the optional itself, so without the move the whole file text would be
    // copied.
    return std::move(*text);
  }
  std::string text;
  char piece[1 << 16];
  // The last piece is usually short: read then reports failure although characters arrived, and
  // gcount keeps the loop going once more. An input of 70000 bytes comes as 65536 and then 4464;
  // the next read delivers nothing and ends the loop.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    // Tested after each piece, so an endless input is stopped at most one piece past the limit.
    // The shift by 20 turns bytes into the MB of the message.
    if (text.size() > kMaxFileBytes)
      failInput("more than " + std::to_string(kMaxFileBytes >> 20) + " MB on standard input");
  }
  return text;
}

// The picture: the points (with their sd), the line over the points' x, its
// confidence band, and the residuals in a panel below.
std::vector<PlotPanel> linePanels(const CalibrationLine& l, const LineData& data,
                                  const PointTable& table, bool sd, double t) {
  PlotPanel main;
  // A file without a header has no labels, and a header may leave one empty; either way the axis
  // falls back to its plain name.
  main.xLabel = !table.labels.empty() && !table.labels[0].empty() ? table.labels[0] : "x";
  main.yLabel = table.labels.size() > 1 && !table.labels[1].empty() ? table.labels[1] : "y";
  main.height = 380.0;
  main.x.assign(data.x.begin(), data.x.end());
  main.y.assign(data.y.begin(), data.y.end());
  // The third column exists only when the table was read with sd, so the flag must be the one
  // given to readPointTable.
  if (sd) main.sd = table.columns[2];
  // Dereferencing both iterators needs at least one point. fitLine calls this only after a line
  // was found, which rules out an empty table.
  const auto [lo, hi] = std::minmax_element(data.x.begin(), data.x.end());
  // A line through the origin is drawn from there: with points from 2 to 8 it starts at 0, while a
  // line with an intercept starts at 2.
  const double xLow = l.origin ? std::min(0.0, *lo) : *lo;
  const double xHigh = *hi;
  // Two ends are enough for a straight line. The weight 1.0 stands for a new measurement and has
  // no part in y0 = m*x + b.
  main.curves.push_back({{xLow, xHigh}, {predictY(l, xLow, 1.0).y0, predictY(l, xHigh, 1.0).y0}});
  // Without a residual standard deviation there is no band, only the points and the line. The same
  // test guards the dereference of meanSe in the loop.
  if (l.syx) {
    constexpr int kSteps = 60;
    // The band is curved, so it is sampled. Counting up to and including kSteps gives 61 places
    // with both ends among them; from 0 to 30 they lie 0.5 apart.
    for (int i = 0; i <= kSteps; ++i) {
      const double x = xLow + (xHigh - xLow) * i / kSteps;
      const Prediction p = predictY(l, x, 1.0);
      const Interval band = intervalOf(p.y0, *p.meanSe, t);
      main.bandX.push_back(x);
      main.bandLow.push_back(band.low);
      main.bandHigh.push_back(band.high);
    }
  }
  PlotPanel residuals;
  residuals.xLabel = main.xLabel;
  residuals.yLabel = "residual";
  residuals.height = 200.0;
  residuals.zeroLine = true;
  for (const Residual& r : residualsOf(l, data)) {
    residuals.x.push_back(r.x);
    residuals.y.push_back(r.residual);
  }
  return {main, residuals};
}

void fitLine(const FitOptions& o, Weighting weighting, std::istream& in, Format f, Record& r) {
  // The input is taken in whole before parsing, so the size limit applies before any line is
  // looked at.
  std::istringstream text(readInput(o, in));
  const PointTable table = readPointTable(text, o.sd ? 3 : 2);
  const std::vector<double> w = weightsOf(weighting, table);
  const LineData data{table.columns[0], table.columns[1], w, o.origin};
  const CalibrationResult result = fitCalibrationLine(data);
  // Without a line nothing has been written but the file name. Through the origin the x values
  // fail only when all are 0, as sum(w*x^2) is then 0; with an intercept it is enough that they
  // are equal.
  if (!result.line)
    failInput(result.reason == NoCalibration::AllXEqual
                  ? (o.origin ? "all x values are 0: no line can be drawn"
                              : "all x values are equal: no line can be drawn")
                  : "fewer than two points: no line can be drawn");
  const CalibrationLine& l = *result.line;
  // Two points and an intercept leave df = 0, for which there is no quantile. The 0.0 is a
  // placeholder: addInterval uses t only where a standard error exists.
  const double t = l.df > 0 ? tQuantile(o.level, l.df) : 0.0;
  r.number("n", std::to_string(l.n));
  r.number("df", std::to_string(l.df));
  r.number("slope", fitNumber(l.slope, f));
  r.number("intercept", fitNumber(l.intercept, f));
  r.number("slope_se", fitNumber(l.slopeSe, f));
  r.number("intercept_se", fitNumber(l.interceptSe, f));
  addInterval(r, "slope_ci", l.slopeSe, l.slope, t, f);
  addInterval(r, "intercept_ci", l.interceptSe, l.intercept, t, f);
  r.number("r2", fitNumber(l.r2, f));
  r.number("s_yx", fitNumber(l.syx, f));
  r.number("x_mean", fitNumber(l.xMean, f));
  r.number("y_mean", fitNumber(l.yMean, f));
  r.number("sxx", fitNumber(l.sxx, f));
  r.number("sigma", fitNumber(l.sigma, f));
  if (o.predictX) {
    const double y0 = *o.predictX;
    // A weighting by x needs x0 before its weight can be known, so the prediction is made twice:
    // first with weight 1 for x0 alone, then with the real weight for the standard error. With y =
    // 2x + 1 and Y0 = 9, x0 is 4, and w0 becomes 0.25 under 1/x or 0.0625 under 1/x2.
    double x0 = predictX(l, y0, o.replicates, 1.0).x0;
    double w0 = 1.0;
    if (weighting == Weighting::Sd) {
      // The measured quantity is Y0, so the nearest point is looked for among the y values.
      w0 = nearestWeight(table.columns[1], w, y0);
    } else if (weighting != Weighting::None) {
      const std::optional<double> at = weightAt(weighting, x0, y0);
      // An x0 of 0 or below has no weight under 1/x, although every point of the table had one.
      if (!at) failInput("--predict-x: the weight is not a positive number at x0");
      w0 = *at;
    }
    const InversePrediction p = predictX(l, y0, o.replicates, w0);
    x0 = p.x0;
    r.number("x0", fitNumber(x0, f));
    r.number("x0_se", fitNumber(p.se, f));
    addInterval(r, "x0_ci", p.se, x0, t, f);
  }
  if (o.predictY) {
    const double x0 = *o.predictY;
    // The weighting 1/y2 needs the y on the line at X0, so it is worked out ahead of w0, as x0 is
    // for --predict-x.
    const double yAt = predictY(l, x0, 1.0).y0;
    double w0 = 1.0;
    if (weighting == Weighting::Sd) {
      // Here X0 is the given quantity, so the nearest point is looked for in x.
      w0 = nearestWeight(table.columns[0], w, x0);
    } else if (weighting != Weighting::None) {
      const std::optional<double> at = weightAt(weighting, x0, yAt);
      if (!at) failInput("--predict-y: the weight is not a positive number at x0");
      w0 = *at;
    }
    const Prediction p = predictY(l, x0, w0);
    r.number("y0", fitNumber(p.y0, f));
    addInterval(r, "y0_ci", p.meanSe, p.y0, t, f);
    // Both intervals are centred on y0. This one uses the standard error of a new measurement, the
    // only one of the two that w0 is meant for.
    addInterval(r, "y0_pi", p.newSe, p.y0, t, f);
  }
  if (o.lod) {
    // The absolute value keeps the limits positive on a falling line. With s_yx = 0.02 and a slope
    // of -0.5, lod is 0.132 and loq 0.4. A slope of 0 gives no finite quotient, which fitNumber
    // turns into an empty value.
    const std::optional<double> lod =
        l.syx ? std::optional<double>(3.3 * *l.syx / std::abs(l.slope)) : std::nullopt;
    const std::optional<double> loq =
        l.syx ? std::optional<double>(10.0 * *l.syx / std::abs(l.slope)) : std::nullopt;
    r.number("lod", fitNumber(lod, f));
    r.number("loq", fitNumber(loq, f));
  }
  if (o.residuals) {
    // One text holds the whole list: ';' parts the points and ',' the name=value fields of a
    // point. An undefined standardized residual leaves its name with nothing after the sign.
    std::string list;
    for (const Residual& res : residualsOf(l, data)) {
      if (!list.empty()) list += ';';
      list += "x=" + fitNumber(res.x, f) + ",y=" + fitNumber(res.y, f) +
              ",fitted=" + fitNumber(res.fitted, f) + ",residual=" + fitNumber(res.residual, f) +
              ",standardized=" + fitNumber(res.standardized, f);
    }
    r.list("residuals", list);
  }
  // Last on purpose in the order of steps: any failure above leaves before a picture is written.
  if (!o.svg.empty()) writeSvgFile(o.svg, svgOf(linePanels(l, data, table, o.sd, t)));
}

// fit --model: a kinetic model in place of the line.
int runModel(const FitOptions& o, const Streams& streams) {
  // The replicates are recognised by value, so an explicit 1, which equals the default, is let
  // through. The other options show by being set.
  if (!o.weights.empty() || o.origin || o.predictX || o.predictY || o.lod || o.replicates != 1.0)
    throw UsageError{
        "--model: --weights, --origin, --predict-x, --predict-y, --replicates and --lod "
        "belong to the line"};
  // The range check of the option lets 0 and 1 themselves pass, and they are refused here. Written
  // as a negation so that a NaN is refused too.
  if (!(o.level > 0.0 && o.level < 1.0))
    throw UsageError{"--level: a confidence level between 0 and 1, such as 0.95"};
  // The options must be complete before modelFields sees them, since the columns are announced
  // from them ahead of the fit.
  ModelOptions m = modelOptionsOf(o.model, o.columns, o.sd, o.start);
  m.level = o.level;
  m.residuals = o.residuals;
  m.svg = o.svg;
  Output output(streams, "fit");
  std::vector<std::string> columns{"file"};
  for (std::string& field : modelFields(m)) columns.push_back(std::move(field));
  output.setColumns(columns);
  output.run(o.file, [&](Record& r) {
    // Set before the input is read, so that a failure while reading or fitting finds the record
    // already named.
    r.text("file", o.file);
    std::istringstream text(readInput(o, streams.in));
    fitModelRecord(m, text, streams.format, r);
  });
  return output.finish();
}

}  // namespace

Run declareFit(CLI::App& command) {
  // Shared, because CLI11 keeps references to the fields and parses after this function has
  // returned. The returned function holds a copy of the pointer and so keeps them alive.
  auto o = std::make_shared<FitOptions>();
  command.add_option("FILE", o->file);
  CLI::Option* sd = command.add_flag("--sd", o->sd);
  command.add_option("--weights", o->weights)->excludes(sd);
  command.add_flag("--origin", o->origin);
  command.add_option("--level", o->level)->check(CLI::Range(0.0, 1.0));
  command.add_option("--predict-x", o->predictX);
  command.add_option("--replicates", o->replicates)->check(CLI::PositiveNumber);
  command.add_option("--predict-y", o->predictY);
  command.add_flag("--lod", o->lod);
  command.add_flag("--residuals", o->residuals);
  command.add_option("--svg", o->svg);
  command.add_option("--model", o->model);
  command.add_option("--columns", o->columns);
  command.add_option("--start", o->start);
  command.footer(kUsage);
  // Every usage check comes before Output is made, so a wrong combination of options ends the
  // command without reading input.
  return [o](const Streams& streams) {
    if (!o->model.empty()) return runModel(*o, streams);
    if (!o->columns.empty() || !o->start.empty())
      throw UsageError{"--columns and --start belong to --model"};
    const Weighting weighting = weightingOf(*o);
    if (!(o->level > 0.0 && o->level < 1.0))
      throw UsageError{"--level: a confidence level between 0 and 1, such as 0.95"};
    // Tested on the resolved weighting, so it covers both --sd and --weights.
    if (o->lod && weighting != Weighting::None)
      throw UsageError{"--lod: the limits are those of an unweighted line"};
    Output output(streams, "fit");
    // These are the fields fitLine always writes, in its order. The insertions below repeat its
    // conditions; a field added there needs its column here.
    std::vector<std::string> columns{
        "file",         "n",  "df",   "slope",  "intercept", "slope_se", "intercept_se", "slope_ci",
        "intercept_ci", "r2", "s_yx", "x_mean", "y_mean",    "sxx",      "sigma"};
    if (o->predictX) columns.insert(columns.end(), {"x0", "x0_se", "x0_ci"});
    if (o->predictY) columns.insert(columns.end(), {"y0", "y0_ci", "y0_pi"});
    if (o->lod) columns.insert(columns.end(), {"lod", "loq"});
    if (o->residuals) columns.emplace_back("residuals");
    output.setColumns(columns);
    output.run(o->file, [&](Record& r) {
      r.text("file", o->file);
      fitLine(*o, weighting, streams.in, streams.format, r);
    });
    return output.finish();
  };
}

}  // namespace titralon::cli
