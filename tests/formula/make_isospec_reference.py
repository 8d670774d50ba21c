#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes tests/formula/isospec_fine_reference.h: the fine structure of some
formulas as IsoSpec (Debian's python3-isospec) gives it, with the isotope
masses and abundances of scripts/isotope_data/natural_isotopes.tsv.

    tests/formula/make_isospec_reference.py > tests/formula/isospec_fine_reference.h

Every peak of at least 1E-3 of the largest (IsoSpec's threshold generator,
relative), sorted by mass, the mass to 9 decimals and the probability to 12
significant digits.
"""
import os
import re
import sys

import IsoSpecPy

THRESHOLD = 1e-3
FORMULAS = ["C8H10N4O2", "CHBr3", "C2H6OS", "SnCl4", "HgI2", "C60", "C254H377N65O75S6",
            "C10000", "Fe2Se3Mo", "C100H150N30O30S2Xe2", "UF6", "C6H5Br3Cl", "KReO4In"]

here = os.path.dirname(os.path.abspath(__file__))
table = {}
for line in open(os.path.join(here, "..", "..", "scripts", "isotope_data", "natural_isotopes.tsv"),
                 encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    z, symbol, a, mass, abundance = line.rstrip("\n").split("\t")
    table.setdefault(symbol, []).append((int(a), float(mass), float(abundance)))

print("// SPDX-License-Identifier: MIT")
print("#pragma once")
print()
print("// The fine structure of some formulas as IsoSpec gives it with the same")
print("// isotopes, every peak of at least 1E-3 of the largest, sorted by mass")
print("// (written by tests/formula/make_isospec_reference.py).")
print()
print("namespace titralon::test {")
print()
print("struct ReferencePeak {")
print("  const char* formula;")
print("  double mass;")
print("  double probability;")
print("};")
print()
print("// clang-format off")
print("inline constexpr ReferencePeak kIsoSpecFineReference[] = {")
for formula in FORMULAS:
    counts = {}
    for symbol, count in re.findall(r"([A-Z][a-z]?)(\d*)", formula):
        counts[symbol] = counts.get(symbol, 0) + (int(count) if count else 1)
    symbols = list(counts)
    iso = IsoSpecPy.IsoThreshold(
        THRESHOLD, absolute=False,
        atomCounts=[counts[s] for s in symbols],
        isotopeMasses=[[i[1] for i in sorted(table[s])] for s in symbols],
        isotopeProbabilities=[[i[2] for i in sorted(table[s])] for s in symbols])
    peaks = sorted(zip(iso.masses, iso.probs))
    for mass, prob in peaks:
        print(f'    {{"{formula}", {mass:.9f}, {prob:.12g}}},')
print("};")
print("// clang-format on")
print()
print("}  // namespace titralon::test")
