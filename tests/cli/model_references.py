#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The reference values of `titralon fit --model`: scipy.optimize.curve_fit
# (Levenberg-Marquardt; sigma the sd column when there is one, the standard
# errors scaled by the residual variance, absolute_sigma=False) on data sets
# made here with a fixed seed and written with 4 significant digits, as a
# person would type them. Writes data/model_reference_points.tsv (case,
# options, points) and data/model_references.tsv (case, field, value):
#
#   tests/cli/model_references.py     (Debian: python3-scipy)
import os

import numpy as np
from scipy.optimize import curve_fit

HERE = os.path.dirname(os.path.abspath(__file__))
R = 8.314462618
KB = 1.380649e-23
H = 6.62607015e-34


def mm(x, vmax, km):
    return vmax * x / (km + x)


def competitive(X, vmax, km, ki):
    s, i = X
    return vmax * s / (km * (1 + i / ki) + s)


def arrhenius(t, ea, a):
    return a * np.exp(-ea / (R * t))


def eyring(t, dh, ds):
    return KB * t / H * np.exp(ds / R - dh / (R * t))


def first(t, k, c0):
    return c0 * np.exp(-k * t)


def second(t, k, c0):
    return c0 / (1 + k * c0 * t)


def typed(v):
    return "%.4g" % v


rng = np.random.RandomState(20270104)
S = np.array([0.1, 0.2, 0.4, 0.8, 1.5, 3.0, 6.0, 10.0])
T = np.array([283.15, 293.15, 303.15, 313.15, 323.15, 333.15])
TIME = np.array([0.0, 1.0, 2.0, 4.0, 6.0, 9.0, 12.0, 16.0])

cases = []  # name, model, options, columns (as typed), function, independent, p0, sd


def add(name, model, options, xs, y, func, p0, sd=None):
    cols = [[typed(v) for v in x] for x in xs] + [[typed(v) for v in y]]
    if sd is not None:
        cols.append([typed(v) for v in sd])
    cases.append((name, model, options, cols, func, len(xs), p0, sd is not None))


v = mm(S, 2.4, 1.1) * (1 + 0.03 * rng.standard_normal(S.size))
add("michaelis-menten", "michaelis-menten", "", [S], v, mm, [2.0, 1.0])
sd = 0.02 + 0.04 * mm(S, 2.4, 1.1)
v = mm(S, 2.4, 1.1) + sd * rng.standard_normal(S.size)
add("michaelis-menten sd", "michaelis-menten", "--sd", [S], v, mm, [2.0, 1.0], sd)
s2 = np.tile([0.2, 0.5, 1.0, 2.0, 5.0], 3)
i2 = np.repeat([0.0, 0.5, 1.5], 5)
v = competitive((s2, i2), 3.0, 0.8, 0.6) * (1 + 0.03 * rng.standard_normal(s2.size))
add("competitive", "competitive", "", [s2, i2], v, competitive, [2.5, 1.0, 1.0])
k = arrhenius(T, 52000.0, 3.0e7) * (1 + 0.04 * rng.standard_normal(T.size))
add("arrhenius", "arrhenius", "", [T], k, arrhenius, [50000.0, 1e7])
add("eyring", "eyring", "", [T], k, eyring, [50000.0, -100.0])
c = first(TIME, 0.21, 1.5) + 0.01 * rng.standard_normal(TIME.size)
add("first-order", "first-order", "", [TIME], c, first, [0.2, 1.4])
c = second(TIME, 0.35, 2.0) + 0.01 * rng.standard_normal(TIME.size)
add("second-order", "second-order", "", [TIME], c, second, [0.3, 1.9])

rows = []
for name, model, options, cols, func, nx, p0, weighted in cases:
    values = [np.array([float(v) for v in col]) for col in cols]
    x = values[0] if nx == 1 else tuple(values[:nx])
    y = values[nx]
    sigma = values[nx + 1] if weighted else None
    p, cov = curve_fit(func, x, y, p0=p0, sigma=sigma, absolute_sigma=False, method="lm",
                       xtol=1e-15, ftol=1e-15, gtol=1e-15, maxfev=100000)
    params = {"michaelis-menten": ["vmax", "km"], "competitive": ["vmax", "km", "ki"],
              "arrhenius": ["ea", "a"], "eyring": ["dh", "ds"], "first-order": ["k", "c0"],
              "second-order": ["k", "c0"]}[model]
    resid = (y - func(x, *p)) / (sigma if weighted else 1.0)
    df = y.size - len(p)
    rows.append((name, "s_yx", repr(float(np.sqrt(np.sum(resid**2) / df)))))
    for j, pname in enumerate(params):
        rows.append((name, pname, repr(float(p[j]))))
        rows.append((name, pname + "_se", repr(float(np.sqrt(cov[j, j])))))

data = os.path.join(HERE, "data")
with open(os.path.join(data, "model_reference_points.tsv"), "w") as f:
    f.write("# Written by tests/cli/model_references.py: case, model and options, points\n"
            "# (values separated by blanks, points by ';').\n")
    for name, model, options, cols, *_ in cases:
        points = ";".join(" ".join(col[i] for col in cols) for i in range(len(cols[0])))
        f.write("%s\t--model %s%s\t%s\n" % (name, model, " " + options if options else "", points))
with open(os.path.join(data, "model_references.tsv"), "w") as f:
    f.write("# Written by tests/cli/model_references.py: case, field, value.\n")
    for row in rows:
        f.write("%s\t%s\t%s\n" % row)
