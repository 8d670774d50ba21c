#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The reference values of `titralon fit` for the calibration line: statsmodels
# (OLS and WLS, conf_int, get_prediction, the influence of each point), the
# calibration formula of the standard error of x0 written out here, and, for
# lines far from the origin (Julian dates, Unix time, x near 1E+6), the same
# quantities in mpmath at 50 digits from the doubles the program reads. Writes data/fit_reference_points.tsv (the
# data sets as typed, with the options of the command) and
# data/fit_references.tsv (case, field, value):
#
#   tests/cli/fit_references.py     (Debian: python3-statsmodels, -scipy, -mpmath)
import math
import os

import mpmath as mp
import numpy as np
import scipy.stats
import statsmodels.api as sm

HERE = os.path.dirname(os.path.abspath(__file__))

CAL_X = ["0", "2", "4", "6", "8", "10"]
CAL_Y = ["0.0031", "0.1212", "0.2478", "0.3619", "0.4893", "0.6021"]
SD = ["0.002", "0.003", "0.004", "0.006", "0.007", "0.009"]
POS_X = ["0.5", "1", "2", "5", "10", "20"]
POS_Y = ["0.052", "0.098", "0.211", "0.49", "1.03", "1.98"]

# name, options, columns of values as typed, weighting, origin, level,
# predict-x (y0, replicates), predict-y (x0), lod, residuals, exact (mpmath)
CASES = [
    ("calibration", "--predict-x 0.3 --replicates 3 --predict-y 5 --lod --residuals",
     [CAL_X, CAL_Y], None, False, 0.95, (0.3, 3), 5.0, True, True, False),
    ("level", "--level 0.99 --predict-x 0.45 --predict-y 1",
     [CAL_X, CAL_Y], None, False, 0.99, (0.45, 1), 1.0, False, False, False),
    ("origin", "--origin --predict-x 0.3 --predict-y 5 --lod --residuals",
     [CAL_X, CAL_Y], None, True, 0.95, (0.3, 1), 5.0, True, True, False),
    ("sd", "--sd --predict-x 0.3 --predict-y 5 --residuals",
     [CAL_X, CAL_Y, SD], "sd", False, 0.95, (0.3, 1), 5.0, False, True, False),
    ("sd origin", "--sd --origin --predict-x 0.3 --predict-y 5",
     [CAL_X, CAL_Y, SD], "sd", True, 0.95, (0.3, 1), 5.0, False, False, False),
    ("1/x", "--weights 1/x --predict-x 0.5 --replicates 2 --predict-y 3 --residuals",
     [POS_X, POS_Y], "1/x", False, 0.95, (0.5, 2), 3.0, False, True, False),
    ("1/x2", "--weights 1/x2 --predict-x 0.5 --predict-y 3",
     [POS_X, POS_Y], "1/x2", False, 0.95, (0.5, 1), 3.0, False, False, False),
    ("1/y2", "--weights 1/y2 --predict-x 0.5 --predict-y 3",
     [POS_X, POS_Y], "1/y2", False, 0.95, (0.5, 1), 3.0, False, False, False),
    ("julian dates", "--predict-x 0.4 --predict-y 2460000.555",
     [["2460000.%02d" % (50 + i) for i in range(10)],
      ["0.1", "0.15", "0.19", "0.26", "0.3", "0.34", "0.41", "0.44", "0.5", "0.56"]],
     None, False, 0.95, (0.4, 1), 2460000.555, False, False, True),
    ("unix time", "--predict-y 1700000300",
     [[str(1700000000 + 60 * i) for i in range(10)],
      ["20.1", "20.4", "20.4", "20.9", "21.2", "21.2", "21.6", "21.9", "22.1", "22.3"]],
     None, False, 0.95, None, 1700000300.0, False, False, True),
    ("near 1E+6", "--lod", [["1000001", "1000002", "1000003", "1000004", "1000005"],
                            ["2", "4", "5", "4", "5"]], None, False, 0.95, None, None, True,
     False, True),
]


def weights_of(kind, x, y, cols):
    if kind is None:
        return np.ones(len(x))
    if kind == "sd":
        sd = np.array([float(v) for v in cols[2]])
        return 1.0 / sd**2
    return {"1/x": 1.0 / x, "1/x2": 1.0 / x**2, "1/y2": 1.0 / y**2}[kind]


def weight_at(kind, x0, y0, x, y, w, by_y):
    """The weight of a new measurement: 1 unweighted, the weighting at the
    point for 1/x, 1/x2, 1/y2, and for sd the nearest point's."""
    if kind is None:
        return 1.0
    if kind == "sd":
        ref = y if by_y else x
        target = y0 if by_y else x0
        return w[int(np.argmin(np.abs(ref - target)))]
    return {"1/x": 1.0 / x0, "1/x2": 1.0 / x0**2, "1/y2": 1.0 / y0**2}[kind]


def statsmodels_case(case, rows):
    name, _, cols, kind, origin, level, px, py, lod, resid, _ = case
    x = np.array([float(v) for v in cols[0]])
    y = np.array([float(v) for v in cols[1]])
    w = weights_of(kind, x, y, cols)
    X = x[:, None] if origin else sm.add_constant(x)
    res = sm.WLS(y, X, weights=w).fit()
    n = len(x)
    df = int(res.df_resid)
    alpha = 1.0 - level
    ci = res.conf_int(alpha)
    slope_i = 0 if origin else 1
    out = {
        "n": n, "df": df,
        "slope": res.params[slope_i],
        "intercept": 0.0 if origin else res.params[0],
        "slope_se": res.bse[slope_i],
        "slope_ci": tuple(ci[slope_i]),
        "r2": res.rsquared,
        "s_yx": math.sqrt(res.scale),
    }
    if not origin:
        out["intercept_se"] = res.bse[0]
        out["intercept_ci"] = tuple(ci[0])
    xm = np.sum(w * x) / np.sum(w)
    ym = np.sum(w * y) / np.sum(w)
    sxx = np.sum(w * (x - xm) ** 2)
    out.update({"x_mean": xm, "y_mean": ym, "sxx": sxx})
    if kind is None and not origin:
        out["sigma"] = math.sqrt(res.ssr / (n - 1) / sxx)
    m, b, s = out["slope"], out["intercept"], out["s_yx"]
    t = scipy.stats.t.ppf(1.0 - alpha / 2.0, df)
    if px:
        y0, reps = px
        x0 = (y0 - b) / m
        w0 = weight_at(kind, x0, y0, x, y, w, True)
        if origin:
            spread = y0**2 / (m**2 * np.sum(w * x**2))
        else:
            spread = 1.0 / np.sum(w) + (y0 - ym) ** 2 / (m**2 * sxx)
        se = s / abs(m) * math.sqrt(1.0 / (reps * w0) + spread)
        out.update({"x0": x0, "x0_se": se, "x0_ci": (x0 - t * se, x0 + t * se)})
    if py is not None:
        x0 = py
        w0 = weight_at(kind, x0, b + m * x0, x, y, w, False)
        exog = np.array([[x0]]) if origin else np.array([[1.0, x0]])
        frame = res.get_prediction(exog, weights=np.array([w0])).summary_frame(alpha)
        out["y0"] = float(frame["mean"].iloc[0])
        out["y0_ci"] = (float(frame["mean_ci_lower"].iloc[0]), float(frame["mean_ci_upper"].iloc[0]))
        out["y0_pi"] = (float(frame["obs_ci_lower"].iloc[0]), float(frame["obs_ci_upper"].iloc[0]))
    if lod:
        out["lod"] = 3.3 * s / abs(m)
        out["loq"] = 10.0 * s / abs(m)
    if resid:
        fitted = res.fittedvalues
        r = y - fitted
        if kind is None:
            standardized = sm.OLS(y, X).fit().get_influence().resid_studentized_internal
        else:
            # The weighted hat matrix: H = W^1/2 X (X'WX)^-1 X' W^1/2.
            sw = np.sqrt(w)
            A = X * sw[:, None]
            h = np.diag(A @ np.linalg.inv(A.T @ A) @ A.T)
            standardized = sw * r / (s * np.sqrt(1.0 - h))
        out["residuals"] = [(x[i], y[i], fitted[i], r[i], standardized[i]) for i in range(n)]
    for field, value in out.items():
        rows.append((name, field, value))


def mpmath_case(case, rows):
    name, _, cols, _, _, level, px, py, lod, _, _ = case
    mp.mp.dps = 50
    # The values as the program holds them, the doubles nearest the typed
    # decimals (2460000.51 is 2460000.50999999977648258209228515625), in
    # exact arithmetic: what is left is the program's own rounding.
    x = [mp.mpf(float(v)) for v in cols[0]]
    y = [mp.mpf(float(v)) for v in cols[1]]
    n = len(x)
    xm = sum(x) / n
    ym = sum(y) / n
    sxx = sum((a - xm) ** 2 for a in x)
    sxy = sum((a - xm) * (c - ym) for a, c in zip(x, y))
    syy = sum((c - ym) ** 2 for c in y)
    m = sxy / sxx
    b = ym - m * xm
    ss = sum((c - b - m * a) ** 2 for a, c in zip(x, y))
    df = n - 2
    s = mp.sqrt(ss / df)
    se_m = s / mp.sqrt(sxx)
    se_b = s * mp.sqrt(1 / mp.mpf(n) + xm**2 / sxx)
    t = mp.mpf(scipy.stats.t.ppf(1.0 - (1.0 - level) / 2.0, df))
    out = {"n": n, "df": df, "slope": m, "intercept": b, "slope_se": se_m, "intercept_se": se_b,
           "slope_ci": (m - t * se_m, m + t * se_m), "intercept_ci": (b - t * se_b, b + t * se_b),
           "r2": 1 - ss / syy, "s_yx": s, "x_mean": xm, "y_mean": ym, "sxx": sxx,
           "sigma": mp.sqrt(ss / (n - 1) / sxx)}
    if px:
        y0, reps = mp.mpf(float(px[0])), px[1]
        x0 = (y0 - b) / m
        se = s / abs(m) * mp.sqrt(1 / mp.mpf(reps) + 1 / mp.mpf(n) + (y0 - ym) ** 2 / (m**2 * sxx))
        out.update({"x0": x0, "x0_se": se, "x0_ci": (x0 - t * se, x0 + t * se)})
    if py is not None:
        x0 = mp.mpf(float(py))
        y0 = b + m * x0
        spread = 1 / mp.mpf(n) + (x0 - xm) ** 2 / sxx
        mean_se, new_se = s * mp.sqrt(spread), s * mp.sqrt(1 + spread)
        out.update({"y0": y0, "y0_ci": (y0 - t * mean_se, y0 + t * mean_se),
                    "y0_pi": (y0 - t * new_se, y0 + t * new_se)})
    if lod:
        out["lod"] = 3.3 * s / abs(m)
        out["loq"] = 10 * s / abs(m)
    for field, value in out.items():
        rows.append((name, field, value))


def text(v):
    if isinstance(v, int):
        return str(v)
    if isinstance(v, mp.mpf):
        return mp.nstr(v, 20, min_fixed=-5, max_fixed=5)
    return repr(float(v))


def main():
    rows = []
    for case in CASES:
        (mpmath_case if case[-1] else statsmodels_case)(case, rows)
    data = os.path.join(HERE, "data")
    with open(os.path.join(data, "fit_reference_points.tsv"), "w") as f:
        f.write("# Written by tests/cli/fit_references.py: case, options, points (values\n"
                "# separated by blanks, points by ';').\n")
        for case in CASES:
            points = ";".join(" ".join(col[i] for col in case[2]) for i in range(len(case[2][0])))
            f.write("%s\t%s\t%s\n" % (case[0], case[1], points))
    with open(os.path.join(data, "fit_references.tsv"), "w") as f:
        f.write("# Written by tests/cli/fit_references.py: case, field, value (an interval\n"
                "# low;high; a residual's x, y, fitted, residual, standardized).\n")
        for name, field, value in rows:
            if field == "residuals":
                for i, r in enumerate(value):
                    f.write("%s\tresiduals.%d\t%s\n" % (name, i, ";".join(text(v) for v in r)))
            elif isinstance(value, tuple):
                f.write("%s\t%s\t%s;%s\n" % (name, field, text(value[0]), text(value[1])))
            else:
                f.write("%s\t%s\t%s\n" % (name, field, text(value)))


main()
