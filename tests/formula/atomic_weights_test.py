#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Today's atomic weights and label masses against independent tables.

Reads kAtomicWeights and kRadioactiveLabels from src/formula/atomic_weights.h
and atomic_weights.cpp and checks:

- every element up to Og, in the order of atomic number, with the symbol of
  the stored CIAAW table (tests/formula/standard_atomic_weights.tsv);
- an element with a standard atomic weight has it, digit for digit (for an
  interval, the conventional value), and names no isotope;
- an element without one names an isotope, and its mass is that isotope's
  in the isotope data of Debian's python3-periodictable within 2e-4 u (an
  older mass evaluation; beyond Lr, where both evaluations extrapolate and
  give uncertainties of some 5e-4 u, within 1e-3 u; the superheavy ones it
  lacks are only checked for a mass within 0.5 u of the mass number);
- the label nuclides that are not natural, 3H and 14C, have masses that
  agree with periodictable's within 5e-5 u (the natural ones come from the
  natural-isotope table, which isotopic_compositions_test.py checks).

Exits 77 (skipped) when the package is missing.
"""
import re
import sys

try:
    import periodictable
except ImportError:
    print("python3-periodictable is missing: scripts/setup.sh test installs it")
    sys.exit(77)

header, source, reference = sys.argv[1:4]
text = open(header, encoding="utf-8").read()
table = text[text.index("kAtomicWeights{{"):]
table = table[: table.index("}};")]
entries = re.findall(r'\{"([A-Z][a-z]?)", ([0-9.]+)(?:, (\d+))?\}', table)

rows = []
for line in open(reference, encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    fields = line.rstrip("\n").split("\t")
    rows.append(fields)

failures = []
if len(entries) != 118 or len(rows) != 118:
    failures.append(f"expected 118 elements, read {len(entries)} and {len(rows)}")
for (symbol, weight, mass_number), row in zip(entries, rows):
    if symbol != row[0]:
        failures.append(f"{symbol}: the reference has {row[0]} at its place")
        continue
    if row[1] == "-":
        if not mass_number:
            failures.append(f"{symbol}: no standard atomic weight, yet no isotope named")
            continue
        a = int(mass_number)
        element = getattr(periodictable, symbol)
        reference_mass = element[a].mass if a in element.isotopes else 0
        if reference_mass:
            tolerance = 2e-4 if element.number <= 103 else 1e-3
            if abs(reference_mass - float(weight)) > tolerance:
                failures.append(f"{symbol}-{a}: {weight} u, the reference gives {reference_mass} u")
        elif abs(float(weight) - a) > 0.5:
            failures.append(f"{symbol}-{a}: {weight} u is far from its mass number")
        continue
    expected = row[2] if row[1].startswith("[") else row[1]
    if mass_number:
        failures.append(f"{symbol}: has a standard atomic weight, yet names an isotope")
    if float(weight) != float(expected):
        failures.append(f"{symbol}: {weight}, the CIAAW gives {expected}")

code = open(source, encoding="utf-8").read()
labels = re.findall(r"\{(\d+), (\d+), ([0-9.]+)\}", code[code.index("kRadioactiveLabels[]"):])
if sorted((int(z), int(a)) for z, a, _ in labels) != [(1, 3), (6, 14)]:
    failures.append(f"expected the label nuclides 3H and 14C, read {labels}")
for z, a, mass in labels:
    element = periodictable.elements[int(z)]
    reference_mass = element[int(a)].mass
    if abs(reference_mass - float(mass)) > 5e-5:
        failures.append(f"{element.symbol}-{a}: {mass} u, the reference gives {reference_mass} u")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(entries)} elements and {len(labels)} labels checked, {len(failures)} failures")
sys.exit(1 if failures else 0)
