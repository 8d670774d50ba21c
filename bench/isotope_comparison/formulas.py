#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes N formulas (default 1,000), one a line, for the isotope comparison:
molecules of 1 to 10,000 atoms, the sizes spread evenly on a log scale; most
of them C, H, N, O and S in the proportions of proteins, some with halogens
and phosphorus, some with a few atoms of elements with many isotopes (Fe,
Se, Sn, Hg, Mo, Zn, ...). The same formulas every time (a fixed seed).

    bench/isotope_comparison/formulas.py [N] > formulas.txt
"""
import math
import random
import sys

count = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
rng = random.Random(20270104)
PROTEIN = [("C", 0.32), ("H", 0.50), ("N", 0.085), ("O", 0.092), ("S", 0.003)]
HALOGENS = ["Cl", "Br", "F", "I", "P"]
METALS = ["Fe", "Se", "Sn", "Hg", "Mo", "Zn", "Cu", "K", "Si", "B", "Ni", "Pt"]

for _ in range(count):
    atoms = max(1, int(round(math.exp(rng.uniform(0, math.log(10000))))))
    counts = {}
    for symbol, share in PROTEIN:
        n = int(round(atoms * share * rng.uniform(0.7, 1.3)))
        if n:
            counts[symbol] = n
    kind = rng.random()
    if kind < 0.2:
        for symbol in rng.sample(HALOGENS, rng.randint(1, 2)):
            counts[symbol] = rng.randint(1, max(1, min(12, atoms // 4 + 1)))
    elif kind < 0.3:
        for symbol in rng.sample(METALS, rng.randint(1, 2)):
            counts[symbol] = rng.randint(1, 4)
    if not counts:
        counts["C"] = 1
    total = sum(counts.values())
    if total > 10000:  # at most 10,000 atoms
        counts = {s: max(1, n * 10000 // total) for s, n in counts.items()}
        while sum(counts.values()) > 10000:
            counts["H"] -= 1
    print("".join(f"{s}{n}" for s, n in counts.items()))
