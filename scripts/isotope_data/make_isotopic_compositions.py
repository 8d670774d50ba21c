#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes src/formula/isotopic_compositions.cpp from natural_isotopes.tsv.

    scripts/isotope_data/make_isotopic_compositions.py > src/formula/isotopic_compositions.cpp

The table is the data file's, element by element in order of atomic number,
each element's isotopes by mass number; nothing is computed but the order.
tests/formula/isotopic_compositions_test.py checks the result against other
isotope tables.
"""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
rows = []
for line in open(os.path.join(here, "natural_isotopes.tsv"), encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    z, symbol, a, mass, abundance = line.rstrip("\n").split("\t")
    rows.append((int(z), int(a), symbol, mass, abundance))
rows.sort()

print("// SPDX-License-Identifier: MIT")
print("// The isotopes of every element, from scripts/isotope_data/natural_isotopes.tsv")
print("// (written by scripts/isotope_data/make_isotopic_compositions.py).")
print('#include "formula/isotopic_compositions.h"')
print()
print("#include <cstddef>")
print()
print("namespace titralon::formula {")
print()
print("namespace {")
print()
print("// clang-format off")
print("constexpr NaturalIsotope kNaturalIsotopes[] = {")
for z, a, symbol, mass, abundance in rows:
    if "." not in mass:
        mass += ".0"
    print(f'    {{"{symbol}", {a}, {mass}, {abundance}}},')
print("};")
print("// clang-format on")
print()
print("}  // namespace")
print()
print("std::span<const NaturalIsotope> naturalIsotopes() {")
print("  return kNaturalIsotopes;")
print("}")
print()
print("std::optional<std::span<const NaturalIsotope>> isotopesOf(std::string_view symbol) {")
print("  const std::span<const NaturalIsotope> all = kNaturalIsotopes;")
print("  std::size_t first = 0;")
print("  while (first < all.size() && all[first].symbol != symbol) ++first;")
print("  if (first == all.size()) return std::nullopt;")
print("  std::size_t end = first + 1;")
print("  while (end < all.size() && all[end].symbol == symbol) ++end;")
print("  return all.subspan(first, end - first);")
print("}")
print()
print("}  // namespace titralon::formula")
