#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The Python form of the fine structure: IsoSpecPy (Debian's python3-isospec)
over the formulas of standard input, one a line, with the isotope masses and
abundances of scripts/isotope_data/natural_isotopes.tsv, every peak of at
least THRESHOLD of the largest; one line a peak: formula, mass, probability,
sorted by mass, as `titralon --tsv isotopes --fine -` writes them.

    bench/isotope_comparison/peer.py [THRESHOLD] < formulas.txt
"""
import os
import re
import sys

import IsoSpecPy

threshold = float(sys.argv[1]) if len(sys.argv) > 1 else 1e-3
here = os.path.dirname(os.path.abspath(__file__))
table = {}
for line in open(os.path.join(here, "..", "..", "scripts", "isotope_data", "natural_isotopes.tsv"),
                 encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    z, symbol, a, mass, abundance = line.rstrip("\n").split("\t")
    table.setdefault(symbol, []).append((int(a), float(mass), float(abundance)))
for isotopes in table.values():
    isotopes.sort()

out = sys.stdout
out.write("formula\tmass\tprobability\n")
for line in sys.stdin:
    formula = line.strip()
    if not formula:
        continue
    counts = {}
    for symbol, n in re.findall(r"([A-Z][a-z]?)(\d*)", formula):
        counts[symbol] = counts.get(symbol, 0) + (int(n) if n else 1)
    symbols = list(counts)
    iso = IsoSpecPy.IsoThreshold(
        threshold, absolute=False,
        atomCounts=[counts[s] for s in symbols],
        isotopeMasses=[[i[1] for i in table[s]] for s in symbols],
        isotopeProbabilities=[[i[2] for i in table[s]] for s in symbols])
    for mass, prob in sorted(zip(iso.masses, iso.probs)):
        out.write(f"{formula}\t{mass:.6f}\t{prob:.7g}\n")
