#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reference values for the printed-digits sweeps, computed with mpmath.

Writes tests/math/printed_digits_references.h: realistic inputs of the
quadratic equation (item 18), the weak acid with a strong base (item 10) and
with a weak base (item 11), and the least-squares lines of items 15, 17 and
19, each with its results computed exactly (mpmath at 200 bits) from the
single-precision values the program stores, and rounded once to double. The program's own code never computes these values.

    python3 scripts/printed_digits_references.py [OUTPUT]
    python3 scripts/printed_digits_references.py --check STORED

With OUTPUT '-' the header goes to standard output. --check compares the
stored header with what this script computes now (a test runs it) and exits
77, skipped, where python3-mpmath is missing (scripts/setup.sh test installs
it).
"""

import random
import struct
import sys

try:
    import mpmath
    from mpmath import mp, mpf
except ImportError:
    print("python3-mpmath is missing: scripts/setup.sh test installs it")
    sys.exit(77)

mp.prec = 200


def f32(x):
    """A double (or int) rounded to single precision, as a C cast does."""
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def single(x):
    """An exact mpmath value as a double (rounded once, to nearest), or None
    where it does not exist or lies beyond the single-precision range."""
    if not mpmath.isfinite(x):
        return None
    d = float(x)
    if abs(d) > 3.4028234663852886e38:
        return None
    return d


def exact(x):
    """A C++ double literal of an exact result: the tests take its 7 digits, and
    the float nearest it."""
    if x is None:
        return "kNone"
    return repr(float(x))


def text(x):
    """A C++ float literal that reads back as the same single-precision value."""
    if x is None:
        return "kNone"
    if x == 0:
        return "0.0f"
    t = "%.9g" % x
    if "." not in t and "e" not in t:
        t += ".0"
    return t + "f"


def real_roots(a, b, c):
    """The roots (plus, minus) of a x^2 + b x + c with the textbook signs."""
    a, b, c = mpf(a), mpf(b), mpf(c)
    d = b * b - 4 * a * c
    if d < 0:
        return None
    s = mpmath.sqrt(d)
    return (-b + s) / (2 * a), (-b - s) / (2 * a)


KW = f32(1e14)  # the reciprocal ion product as the program stores it


def quadratic_cases(rng):
    out = []
    while len(out) < 2000:
        a = f32(rng.choice([1.0, 2.0, -1.0]) if rng.random() < 0.4 else
                rng.choice([-1, 1]) * 10 ** rng.uniform(-2, 2))
        b = f32(rng.choice([-1, 1]) * 10 ** rng.uniform(-6, 4))
        c = f32(rng.choice([-1, 1]) * 10 ** rng.uniform(-10, 4))
        d = mpf(b) ** 2 - 4 * mpf(a) * mpf(c)
        if d >= 0:
            plus, minus = real_roots(a, b, c)
            out.append((a, b, c, False, single(plus), single(minus)))
        else:
            real = -mpf(b) / (2 * mpf(a))
            imaginary = mpmath.sqrt(-d) / (2 * mpf(a))
            out.append((a, b, c, True, single(real), single(imaginary)))
    return out


def strong_base_cases(rng):
    out = []
    for _ in range(1000):
        ka = f32(10 ** rng.uniform(-12, -2))
        acid = f32(10 ** rng.uniform(-4, 0))
        hydroxide = f32(acid * rng.uniform(1.01, 10))
        k = mpf(f32(ka * KW))
        acid_m, hyd_m = mpf(acid), mpf(hydroxide)
        a, b, c = k, -(k * acid_m + k * hyd_m + 1), k * acid_m * hyd_m
        d = b * b - 4 * a * c
        s = mpmath.sqrt(d)
        plus, minus = (-b + s) / (2 * a), (-b - s) / (2 * a)
        out.append((ka, acid, hydroxide, single(plus), single(plus / (acid_m - plus)),
                    single(minus), single(minus / (acid_m - minus))))
    return out


def weak_base_cases(rng):
    out = []
    while len(out) < 1000:
        ka = f32(10 ** rng.uniform(-12, -2))
        kb = f32(10 ** rng.uniform(-12, -2))
        acid = f32(10 ** rng.uniform(-4, 0))
        base = f32(10 ** rng.uniform(-4, 0))
        k = mpf(f32(ka * kb * KW))
        if abs(k - 1) < mpf("1e-3"):
            continue  # a = K - 1 near 0: no quadratic to speak of
        acid_m, base_m = mpf(acid), mpf(base)
        roots = real_roots(k - 1, -k * (acid_m + base_m), k * acid_m * base_m)
        plus, minus = roots
        out.append((ka, kb, acid, base, single(minus), single(plus)))
    return out


def fit_of(points):
    """The exact least-squares line (m, b, sigma) of the stored points."""
    n = len(points)
    xs = [mpf(x) for x, _ in points]
    ys = [mpf(y) for _, y in points]
    mx, my = sum(xs) / n, sum(ys) / n
    sxx = sum((x - mx) ** 2 for x in xs)
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    m = sxy / sxx
    b = my - m * mx
    ssr = sum((y - m * x - b) ** 2 for x, y in zip(xs, ys))
    sigma = mpmath.sqrt(ssr / (n - 1)) / mpmath.sqrt(sxx)
    return m, b, sigma


def fit_cases(rng):
    """Point sets of the three kinds of use, with an x and a y to evaluate."""
    out = []
    for i in range(1500):
        kind = i % 5
        n = rng.randint(3, 25)
        if kind == 0:  # item 19: a yearly trend (CO2 ppm against the year)
            start = rng.randint(1960, 2015)
            slope = rng.uniform(0.5, 3.0)
            pts = [(f32(start + j), f32(315 + slope * (start + j - 1960) + rng.gauss(0, 0.3)))
                   for j in range(n)]
            item = 19
        elif kind == 1:  # item 19: an Eyring plot, ln(k/T) against 1/T
            ea = rng.uniform(40e3, 120e3)
            ts = sorted(rng.uniform(278, 368) for _ in range(n))
            pts = [(f32(1 / t), f32(30.0 - ea / (8.314 * t) - 5.7 + rng.gauss(0, 0.02)))
                   for t in ts]
            item = 19
        elif kind == 2:  # item 19: a calibration line, absorbance against concentration
            slope = 10 ** rng.uniform(-1, 3)
            pts = [(f32(j * 10 ** rng.uniform(-3, 0)), 0.0) for j in range(1, n + 1)]
            pts = [(x, f32(slope * x + rng.gauss(0, 0.002 * slope))) for x, _ in pts]
            item = 19
        elif kind == 3:  # item 15: first-order kinetics, ln(1/(1-x)) against t in s
            k = 10 ** rng.uniform(-5, -1)
            step = rng.choice([10, 30, 60, 300, 600])
            t0 = rng.choice([0, 0, 3600, 86400])
            pts = [(f32(t0 + j * step), f32(k * j * step * (1 + rng.gauss(0, 0.01))))
                   for j in range(n)]
            item = 15
        else:  # item 17: Lineweaver-Burk, 1/v against 1/[S]
            km = 10 ** rng.uniform(-5, -2)
            vmax = 10 ** rng.uniform(-3, 1)
            ss = sorted(km * 10 ** rng.uniform(-1, 1) for _ in range(n))
            pts = []
            for s in ss:
                v = vmax * s / (km + s) * (1 + rng.gauss(0, 0.01))
                pts.append((f32(1 / f32(s)), f32(1 / f32(v))))
            item = 17
        if len(set(x for x, _ in pts)) < 2:
            continue
        m, b, sigma = fit_of(pts)
        x0 = f32(pts[0][0] + (pts[-1][0] - pts[0][0]) * rng.uniform(-0.5, 1.5))
        y0 = f32(pts[0][1] + (pts[-1][1] - pts[0][1]) * rng.uniform(-0.5, 1.5))
        y_at = m * mpf(x0) + b
        x_at = (mpf(y0) - b) / m if m != 0 else None
        out.append((item, pts, single(m), single(b), single(sigma), x0, single(y_at), y0,
                    single(x_at) if x_at is not None else None))
    return out


def main():
    rng = random.Random(20270104)
    lines = [
        "// SPDX-License-Identifier: MIT",
        "#pragma once",
        "",
        "// Generated by scripts/printed_digits_references.py (mpmath at 200 bits);",
        "// do not edit. Realistic inputs (single-precision values) and their exact",
        "// results (rounded once to double); kNone where the result does not exist.",
        "",
        "#include <initializer_list>",
        "#include <limits>",
        "#include <utility>",
        "",
        "// clang-format off",
        "namespace titralon::test::references {",
        "",
        "inline constexpr double kNone = -std::numeric_limits<double>::infinity();  // no such result",
        "",
        "struct Quadratic {",
        "  float a, b, c;",
        "  bool complex;",
        "  double first, second;  // the plus and minus roots, or the real and imaginary parts",
        "};",
        "struct StrongBase {",
        "  float ka, acid, hydroxide;",
        "  double plus, plusRatio, minus, minusRatio;",
        "};",
        "struct WeakBase {",
        "  float ka, kb, acid, base;",
        "  double minus, plus;",
        "};",
        "struct Fit {",
        "  int item;",
        "  std::initializer_list<std::pair<float, float>> points;",
        "  double m, b, sigma;",
        "  float x0;",
        "  double yAtX0;  // item 19's \"When x=\" evaluation",
        "  float y0;",
        "  double xAtY0;  // and \"When y=\"",
        "};",
        "",
        "inline const Quadratic kQuadratics[] = {",
    ]
    for a, b, c, cx, first, second in quadratic_cases(rng):
        lines.append("    {%s, %s, %s, %s, %s, %s}," % (text(a), text(b), text(c),
                                                    "true" if cx else "false", exact(first),
                                                    exact(second)))
    lines += ["};", "", "inline const StrongBase kStrongBases[] = {"]
    for row in strong_base_cases(rng):
        lines.append("    {" + ", ".join([text(v) for v in row[:3]] + [exact(v) for v in row[3:]]) + "},")
    lines += ["};", "", "inline const WeakBase kWeakBases[] = {"]
    for row in weak_base_cases(rng):
        lines.append("    {" + ", ".join([text(v) for v in row[:4]] + [exact(v) for v in row[4:]]) + "},")
    lines += ["};", "", "inline const Fit kFits[] = {"]
    for item, pts, m, b, sigma, x0, y_at, y0, x_at in fit_cases(rng):
        p = ", ".join("{%s, %s}" % (text(x), text(y)) for x, y in pts)
        lines.append("    {%d, {%s}, %s, %s, %s, %s, %s, %s, %s}," %
                     (item, p, exact(m), exact(b), exact(sigma), text(x0), exact(y_at), text(y0),
                      exact(x_at)))
    lines += ["};", "", "}  // namespace titralon::test::references", "// clang-format on", ""]
    out = "\n".join(lines)
    if len(sys.argv) > 2 and sys.argv[1] == "--check":
        with open(sys.argv[2]) as f:
            if f.read() != out:
                print("%s differs from what this script computes: run it again" % sys.argv[2])
                sys.exit(1)
        return
    target = sys.argv[1] if len(sys.argv) > 1 else "tests/math/printed_digits_references.h"
    if target == "-":
        sys.stdout.write(out)
    else:
        with open(target, "w") as f:
            f.write(out)


if __name__ == "__main__":
    main()
