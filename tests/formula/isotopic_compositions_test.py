#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The natural-isotope table against independent isotope tables.

Reads kNaturalIsotopes from src/formula/isotopic_compositions.cpp (one
{"Symbol", massNumber, mass, abundance} entry a line) and checks:

- the values the table is known by: 13C 0.0107, 2H 0.000115, 17O 0.00038,
  18O 0.00205, 115In 0.9571, 187Re 0.626, 40K 0.000117;
- each element's abundances add up to 1 (within 1e-9);
- each mass agrees exactly with the monoisotopic table's Ame2020 mass where
  both hold the isotope (src/formula/monoisotopic_table.h);
- against the periodictable package (Debian's python3-periodictable: the
  IUPAC 1997 compositions and an older mass evaluation): the same isotopes
  for every element that has natural ones, abundances within 0.006 (the
  compositions moved by at most some 0.0055 since), masses within 5e-5 u;
- against IsoSpec's own table (Debian's python3-isospec): the same isotopes,
  masses within 4e-5 u, abundances within 0.001.

A mistyped digit in a mass or an abundance fails one of these. Exits 77
(skipped) when a package is missing; scripts/setup.sh test installs them.
"""
import re
import sys

try:
    import periodictable
    from IsoSpecPy import PeriodicTbl
except ImportError as e:
    print(f"{e.name} is missing: scripts/setup.sh test installs python3-periodictable,"
          " python3-isospec and python3-cffi")
    sys.exit(77)

source, monoisotopic = sys.argv[1], sys.argv[2]
text = open(source, encoding="utf-8").read()
entries = re.findall(r'\{"([A-Z][a-z]?)", (\d+), ([0-9.]+), ([0-9.]+)\}', text)
table = {}
for symbol, a, mass, abundance in entries:
    table.setdefault(symbol, []).append((int(a), float(mass), float(abundance)))
mono = {(s, int(a)): float(m) for s, a, m in re.findall(
    r'\{"([A-Z][a-z]?)", (\d+), ([0-9.]+)\}', open(monoisotopic, encoding="utf-8").read())}

failures = []
def fail(message):
    failures.append(message)

if len(table) != 90:
    fail(f"expected 90 elements, read {len(table)}")
known = {("C", 13): 0.0107, ("H", 2): 0.000115, ("O", 17): 0.00038, ("O", 18): 0.00205,
         ("In", 115): 0.9571, ("Re", 187): 0.626, ("K", 40): 0.000117}
for (symbol, a), value in known.items():
    got = {iso[0]: iso[2] for iso in table.get(symbol, [])}.get(a)
    if got != value:
        fail(f"{a}{symbol}: abundance {got}, expected {value}")

for symbol, isotopes in table.items():
    if abs(sum(i[2] for i in isotopes) - 1) > 1e-9:
        fail(f"{symbol}: abundances add up to {sum(i[2] for i in isotopes)}")
    numbers = [i[0] for i in isotopes]
    if numbers != sorted(set(numbers)):
        fail(f"{symbol}: isotopes not in rising order: {numbers}")
    for a, mass, abundance in isotopes:
        if (symbol, a) in mono and mono[(symbol, a)] != mass:
            fail(f"{a}{symbol}: {mass} u, the monoisotopic table has {mono[(symbol, a)]} u")

    element = getattr(periodictable, symbol)
    natural = {a: element[a] for a in element.isotopes if element[a].abundance}
    if natural:
        if sorted(natural) != numbers:
            fail(f"{symbol}: isotopes {numbers}, periodictable has {sorted(natural)}")
        for a, mass, abundance in isotopes:
            if a not in natural:
                continue
            if abs(natural[a].mass - mass) > 5e-5:
                fail(f"{a}{symbol}: {mass} u, periodictable {natural[a].mass} u")
            if abs(natural[a].abundance / 100 - abundance) > 0.006:
                fail(f"{a}{symbol}: abundance {abundance}, periodictable"
                     f" {natural[a].abundance / 100}")
    elif len(isotopes) != 1 or isotopes[0][2] != 1:
        fail(f"{symbol}: no natural isotope in periodictable, so one isotope of abundance 1")

    if symbol in PeriodicTbl.symbol_to_masses:
        iso_numbers = [int(a) for a in PeriodicTbl.symbol_to_massNo[symbol]]
        iso_masses = PeriodicTbl.symbol_to_masses[symbol]
        iso_probs = PeriodicTbl.symbol_to_probs[symbol]
        if iso_numbers != numbers:
            fail(f"{symbol}: isotopes {numbers}, IsoSpec has {iso_numbers}")
            continue
        for (a, mass, abundance), m, p in zip(isotopes, iso_masses, iso_probs):
            if abs(m - mass) > 4e-5:
                fail(f"{a}{symbol}: {mass} u, IsoSpec {m} u")
            if abs(p - abundance) > 0.001:
                fail(f"{a}{symbol}: abundance {abundance}, IsoSpec {p}")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(entries)} isotopes of {len(table)} elements checked, {len(failures)} failures")
sys.exit(1 if failures else 0)
