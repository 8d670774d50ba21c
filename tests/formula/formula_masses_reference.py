#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes formula_masses_reference.h: formulas of the command line's grammar
with their element counts, charge, average mass and monoisotopic mass,
worked out apart from the program.

- Element counts: each formula rewritten into the syntax of Debian's
  python3-periodictable (groups in ( ), a hydrate as "CuSO4 5H2O", a label
  as C[13]) and counted by its formula parser.
- Average mass: the counts times the CIAAW standard atomic weights of
  standard_atomic_weights.tsv (the conventional value of an interval); a
  label counts its nuclide's mass.
- Monoisotopic mass: the counts times the mass of each element's most
  abundant isotope in periodictable's tables (an older mass evaluation,
  within some 1e-5 u of AME2020; the test allows for it).
- Charge: read from the text by a pattern of its own.

Run as tests/formula/formula_masses_reference.py (needs clang-format).
"""
import os
import re
import subprocess

import periodictable as pt

HERE = os.path.dirname(os.path.abspath(__file__))

FORMULAS = [
    "H2O", "C6H12O6", "CH3COOH", "C8H10N4O2", "NaCl", "Ti4", "Ca3(PO4)2",
    "[Cu(NH3)4]SO4", "K4[Fe(CN)6]", "{[(CH2)2]3}2", "Al2(SO4)3", "Mg(OH)2",
    "CuSO4\u00b75H2O", "CaCl2.2H2O", "Na2CO3*10H2O", "2H2O", "FeSO4.7H2O",
    "KAl(SO4)2\u00b712H2O", "CoCl2.6H2O", "UO2(NO3)2.6H2O", "Ba(ClO4)2",
    "[13C]H4", "[13C]6H12O6", "C[13C]H6", "CD3OD", "D2O", "T2O", "[15N]H3",
    "[18O]2", "C2H5[2H]", "NH4+", "Cl-", "Fe2+", "Fe^2+", "Fe^3+", "SO4^2-",
    "PO4^3-", "[Fe(CN)6]^4-", "C254H377N65O75S6", "C1000000", "(C1000000)1000",
    "Gd2O3", "ZrO2", "Lu2O3", "ArHe", "Pb(C2H5)4", "Tl2SO4", "Li2CO3",
    "B10H14", "SiO2", "Br2", "I2", "Hg2Cl2", "PtCl4^2-", "Os3(CO)12",
    "Dy2O3", "W(CO)6", "Rb2SO4", "CsI", "La2O3", "U3O8", "ThO2", "Pa2O5",
]

weights = {}
for line in open(os.path.join(HERE, "standard_atomic_weights.tsv"), encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    fields = line.rstrip("\n").split("\t")
    if fields[1] != "-":
        weights[fields[0]] = float(fields[2] if fields[1].startswith("[") else fields[1])


def charge_of(text):
    m = re.search(r"\^(\d*)([+-])$", text)
    if m:
        return (int(m.group(1) or 1)) * (1 if m.group(2) == "+" else -1), text[: m.start()]
    m = re.search(r"([+-])$", text)
    if m:
        return (1 if m.group(1) == "+" else -1), text[:-1]
    return 0, text


def periodictable_syntax(text):
    text = re.sub(r"\[(\d+)([A-Z][a-z]?)\]", r"\2[\1]", text)  # [13C] -> C[13]
    text = text.replace("[", "(").replace("]", ")").replace("{", "(").replace("}", ")")
    # "(" + "C[13]" survived the group rewrite as C(13): put the labels back.
    text = re.sub(r"([A-Z][a-z]?)\((\d+)\)", r"\1[\2]", text)
    return re.sub("[.*\u00b7]", " ", text)


def most_abundant(element):
    natural = [(element[a].abundance, a) for a in element.isotopes if element[a].abundance]
    return element[max(natural)[1]].mass


rows = []
for formula in FORMULAS:
    charge, neutral = charge_of(formula)
    atoms = pt.formula(periodictable_syntax(neutral)).atoms
    counts, average, mono = [], 0.0, 0.0
    for atom, count in atoms.items():
        if atom.symbol == "D" or atom.symbol == "T" or hasattr(atom, "element"):
            element = atom.element
            name = f"[{atom.isotope}{element.symbol}]"
            average += count * atom.mass
            mono += count * atom.mass
        else:
            name = atom.symbol
            average += count * weights[atom.symbol]
            mono += count * most_abundant(atom)
        counts.append(f"{name}{int(count)}")
    rows.append((formula, " ".join(counts), charge, average, mono))

out = [
    "// SPDX-License-Identifier: MIT",
    "#pragma once",
    "// Written by tests/formula/formula_masses_reference.py from python3-periodictable's",
    "// formula parser and isotope masses and the CIAAW weights of",
    "// standard_atomic_weights.tsv; do not edit.",
    "",
    "namespace titralon::test {",
    "",
    "struct ReferenceFormula {",
    "  const char* formula;",
    "  const char* counts;  // each element or label with its count, in periodictable's order",
    "  int charge;",
    "  double averageMass;",
    "  double monoisotopicMass;",
    "};",
    "",
    "inline constexpr ReferenceFormula kReferenceFormulas[] = {",
]
for formula, counts, charge, average, mono in rows:
    text = formula.replace("\u00b7", "\\xC2\\xB7\" \"")
    out.append(f'    {{"{text}", "{counts}", {charge}, {average!r}, {mono!r}}},')
out += ["};", "", "}  // namespace titralon::test", ""]
target = os.path.join(HERE, "formula_masses_reference.h")
open(target, "w", encoding="utf-8").write("\n".join(out))
# In the project's format, as every header is checked to be.
subprocess.run(["clang-format", "-i", target], check=True)
print(f"{len(rows)} formulas written")
