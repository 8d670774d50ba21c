#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The monoisotopic table against an independent isotope table.

Reads kMonoisotopicTable from src/formula/monoisotopic_table.h (one
{"Symbol", massNumber, mass} entry a line) and checks each element against
the isotope data of the periodictable package (an older atomic mass
evaluation and the IUPAC natural abundances):

- an element with natural abundances has its most abundant isotope;
- an element without any has its longest-lived isotope, by the half-lives of
  the nuclear data tables (NUBASE2020): 222Rn 3.82 d, 209Po 124 y,
  210At 8.1 h, 223Fr 22.0 min, 226Ra 1600 y, 227Ac 21.8 y;
- the mass agrees with the package's within 5e-5 u: the evaluations differ
  by some 1e-5 u at most, a mistyped digit by far more.

Exits 77 (skipped) when the package is missing; scripts/setup.sh test
installs it.
"""
import re
import sys

try:
    import periodictable
except ImportError:
    print("python3-periodictable is missing: scripts/setup.sh test installs it")
    sys.exit(77)

LONGEST_LIVED = {"Rn": 222, "Po": 209, "At": 210, "Fr": 223, "Ra": 226, "Ac": 227}
TOLERANCE = 5e-5

header = open(sys.argv[1], encoding="utf-8").read()
table = header[header.index("kMonoisotopicTable"):]
entries = re.findall(r'\{"([A-Z][a-z]?)", (\d+), ([0-9.]+)\}', table)
failures = []
if len(entries) != 90:
    failures.append(f"expected 90 entries, read {len(entries)}")
for symbol, mass_number, mass in entries:
    element = getattr(periodictable, symbol)
    mass_number, mass = int(mass_number), float(mass)
    natural = [(element[a].abundance, a) for a in element.isotopes if element[a].abundance]
    expected = max(natural)[1] if natural else LONGEST_LIVED.get(symbol)
    if expected != mass_number:
        failures.append(f"{symbol}: isotope {mass_number}, expected {expected}")
        continue
    reference = element[mass_number].mass
    if abs(reference - mass) > TOLERANCE:
        failures.append(f"{symbol}-{mass_number}: {mass} u, the reference gives {reference} u")
for failure in failures:
    print("FAIL:", failure)
print(f"{len(entries)} isotopes checked, {len(failures)} failures")
sys.exit(1 if failures else 0)
