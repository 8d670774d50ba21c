#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reference isotope patterns of the isotope screen, computed with mpmath.

Writes tests/formula/accurate_isotope_references.h: for molecules of every
size the screen takes (small ones, peptides and proteins, Br and Cl beyond
where single precision holds their probabilities, counts whose mass parts
pass 32767), the ten lowest nominal masses and their abundances relative to
the lowest, exactly (mpmath at 100 digits) from the isotope screen's own
table of single-precision masses and abundances:

- a combination of c 13C, h 2H, o 18O, m 15N, l 37Cl and b 81Br atoms has the
  nominal mass round(part 1) + round(part 2), each part summed in double and
  rounded to the nearest whole number, halves to even:
  part 1 = (nC - c) 12 + c 13.003355 + (nH - h) 1.007825 + h 2.014
           + (nO - o) 15.994915,
  part 2 = o 17.99916 + (nN - m) 14.003074 + m 15.000108 + (nCl - l) 34.96885
           + l 36.965904 + (nBr - b) 78.918335 + b 80.91629 + nI 126.90447
           + nP 30.97376 + nF 18.9984;
- and the probability C(nC, c) 0.989^(nC - c) 0.011^c x ... (the product over
  the six elements, C(n, k) exact for every k).

No heavy isotope lowers the nominal mass, so the walk stops each loop at its
first pass whose lightest combination lies above the mass bound.

    python3 scripts/isotope_references.py [OUTPUT | --check STORED]
"""

import struct
import sys

try:
    from mpmath import mp, mpf, binomial
except ImportError:
    print("python3-mpmath is missing: scripts/setup.sh test installs it")
    sys.exit(77)

mp.dps = 100


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


# (light mass, light abundance, heavy mass, heavy abundance), as stored in single precision.
C = (12.0, f32(0.989), f32(13.003355), f32(0.011))
H = (f32(1.007825), f32(0.99985), f32(2.014), f32(0.00015))
N = (f32(14.003074), f32(0.9963), f32(15.000108), f32(0.0037))
O = (f32(15.994915), f32(0.99762), f32(17.99916), f32(0.002))
CL = (f32(34.96885), f32(0.7577), f32(36.965904), f32(0.2423))
BR = (f32(78.918335), f32(0.5069), f32(80.91629), f32(0.4931))
F_MASS, P_MASS, I_MASS = f32(18.9984), f32(30.97376), f32(126.90447)


def round_half_even(x):
    return int(round(x))  # Python's round is to nearest, halves to even


def pattern(nC, nH, nO, nN, nCl, nBr, nI, nF, nP):
    def part1(c, h, o):
        return ((nC - c) * C[0] + c * C[2] + (nH - h) * H[0] + h * H[2] + (nO - o) * O[0])

    def part2(o, m, l, b):
        return (o * O[2] + (nN - m) * N[0] + m * N[2] + (nCl - l) * CL[0] + l * CL[2] +
                (nBr - b) * BR[0] + b * BR[2] + nI * I_MASS + nP * P_MASS + nF * F_MASS)

    def mass(c, h, o, m, l, b):
        return round_half_even(float(part1(c, h, o))) + round_half_even(float(part2(o, m, l, b)))

    cache = {}

    def prob(element, n, k):
        key = (element, n, k)
        if key not in cache:
            light, heavy = mpf(element[1]), mpf(element[3])
            cache[key] = binomial(n, k) * light ** (n - k) * heavy ** k
        return cache[key]

    lightest = mass(0, 0, 0, 0, 0, 0)
    heaviest = mass(nC, nH, nO, nN, nCl, nBr)
    bound = lightest + 9
    while True:
        sums = {}
        for c in range(nC + 1):
            if mass(c, 0, 0, 0, 0, 0) > bound:
                break
            for h in range(nH + 1):
                if mass(c, h, 0, 0, 0, 0) > bound:
                    break
                for o in range(nO + 1):
                    if mass(c, h, o, 0, 0, 0) > bound:
                        break
                    p1 = prob(C, nC, c) * prob(H, nH, h) * prob(O, nO, o)
                    for m in range(nN + 1):
                        if mass(c, h, o, m, 0, 0) > bound:
                            break
                        for l in range(nCl + 1):
                            if mass(c, h, o, m, l, 0) > bound:
                                break
                            p2 = p1 * prob(N, nN, m) * prob(CL, nCl, l)
                            for b in range(nBr + 1):
                                M = mass(c, h, o, m, l, b)
                                if M > bound:
                                    break
                                sums[M] = sums.get(M, 0) + p2 * prob(BR, nBr, b)
        if len(sums) >= 10 or bound >= heaviest:
            break
        bound = lightest + 2 * (bound - lightest) + 1
    masses = sorted(sums)[:10]
    lowest = sums[masses[0]]
    return [(M, sums[M] * 100 / lowest) for M in masses]


# C, H, O, N, Cl, Br, I, F, P
MOLECULES = [
    ("ethanol", (2, 6, 1, 0, 0, 0, 0, 0, 0)),
    ("CHBr3", (1, 1, 0, 0, 0, 3, 0, 0, 0)),
    ("CCl4", (1, 0, 0, 0, 4, 0, 0, 0, 0)),
    ("caffeine", (8, 10, 2, 4, 0, 0, 0, 0, 0)),
    ("C60", (60, 0, 0, 0, 0, 0, 0, 0, 0)),
    ("C150", (150, 0, 0, 0, 0, 0, 0, 0, 0)),
    ("insulin", (257, 383, 77, 65, 0, 0, 0, 0, 0)),
    ("C300", (300, 0, 0, 0, 0, 0, 0, 0, 0)),
    ("H300", (0, 300, 0, 0, 0, 0, 0, 0, 0)),
    ("H2000", (0, 2000, 0, 0, 0, 0, 0, 0, 0)),
    ("C200H400O50N50Cl20Br20", (200, 400, 50, 50, 20, 20, 0, 0, 0)),
    ("peptide 3.4 kDa", (150, 240, 45, 42, 0, 0, 0, 0, 0)),
    ("myoglobin", (769, 1212, 218, 210, 0, 0, 0, 0, 0)),
    ("protein 100 kDa", (4500, 7000, 1300, 1200, 0, 0, 0, 0, 0)),
    ("C3000", (3000, 0, 0, 0, 0, 0, 0, 0, 0)),
    ("Br135", (0, 0, 0, 0, 0, 135, 0, 0, 0)),
    ("Br153", (0, 0, 0, 0, 0, 153, 0, 0, 0)),
    ("Br170", (0, 0, 0, 0, 0, 170, 0, 0, 0)),
    ("Br100Cl60", (0, 0, 0, 0, 60, 100, 0, 0, 0)),
    ("C10H2Br400", (10, 2, 0, 0, 0, 400, 0, 0, 0)),
    ("Cl300", (0, 0, 0, 0, 300, 0, 0, 0, 0)),
    ("C100F200P20I10", (100, 0, 0, 0, 0, 0, 10, 200, 20)),
]


def sweep_molecules():
    """Realistic molecules at random: peptides and proteins of 0.5 to 110 kDa,
    halogenated organics, and polybrominated and polychlorinated ones."""
    import random
    rng = random.Random(20270104)
    out = []
    for i in range(60):
        kind = i % 3
        if kind == 0:
            n = int(10 ** rng.uniform(0.7, 3))  # residues
            counts = (int(4.9 * n * rng.uniform(0.95, 1.05)), int(7.7 * n * rng.uniform(0.95, 1.05)),
                      int(1.5 * n * rng.uniform(0.9, 1.1)), int(1.35 * n * rng.uniform(0.9, 1.1)),
                      0, 0, 0, 0, 0)
            name = "peptide of %d residues" % n
        elif kind == 1:
            counts = (rng.randint(1, 40), rng.randint(0, 60), rng.randint(0, 8), rng.randint(0, 6),
                      rng.randint(0, 12), rng.randint(0, 8), rng.randint(0, 3), rng.randint(0, 12),
                      rng.randint(0, 2))
            name = "organic halide"
        else:
            counts = (rng.randint(0, 60), rng.randint(0, 20), 0, 0, rng.randint(0, 150),
                      rng.randint(0, 250), 0, 0, 0)
            name = "polyhalide"
        out.append(("sweep %d: %s" % (i, name), counts))
    return out


def main():
    lines = [
        "// SPDX-License-Identifier: MIT",
        "#pragma once",
        "",
        "// Generated by scripts/isotope_references.py (mpmath at 100 digits); do not",
        "// edit. The ten lowest nominal masses of each molecule and their abundances",
        "// relative to the lowest, exactly, from the isotope screen's own table.",
        "",
        "#include <array>",
        "#include <initializer_list>",
        "#include <string_view>",
        "#include <utility>",
        "",
        "// clang-format off",
        "namespace titralon::test::references {",
        "",
        "struct IsotopeReference {",
        "  std::string_view name;",
        "  std::array<int, 9> counts;  // C, H, O, N, Cl, Br, I, F, P",
        "  std::initializer_list<std::pair<long long, double>> masses;  // lowest first",
        "};",
        "",
        "inline const IsotopeReference kIsotopeReferences[] = {",
    ]
    for name, counts in MOLECULES + sweep_molecules():
        rows = pattern(*counts)
        lines.append('    {"%s",' % name)
        lines.append("     {%s}," % ", ".join(str(c) for c in counts))
        lines.append("     {%s}}," % ", ".join("{%d, %s}" % (M, repr(float(r))) for M, r in rows))
    lines += ["};", "", "}  // namespace titralon::test::references", "// clang-format on", ""]
    out = "\n".join(lines)
    if len(sys.argv) > 2 and sys.argv[1] == "--check":
        with open(sys.argv[2]) as f:
            if f.read() != out:
                print("%s differs from what this script computes: run it again" % sys.argv[2])
                sys.exit(1)
        return
    target = sys.argv[1] if len(sys.argv) > 1 else "tests/formula/accurate_isotope_references.h"
    with open(target, "w") as f:
        f.write(out)


if __name__ == "__main__":
    main()
