// SPDX-License-Identifier: MIT
#pragma once

// The isotope pattern worked out exactly as described, with nothing hoisted:
// six nested loops, the coefficient at the head of every pass (asking for Esc
// at every head that polls), every power and both mass parts for every
// combination, and a search of slots 1 to n + 1 for every combination. The
// tests compare the fast enumeration with it bit for bit; the benchmark
// measures both.

#include <optional>
#include <vector>

#include "formula/isotope_pattern.h"
#include "formula/isotope_table.h"
#include "shell/checked.h"

namespace titralon::literal {

using namespace titralon::formula;

// The coefficient at a loop head; Esc is looked for where it polls.
inline float headCoefficient(float n, double k, EnumerationHooks& hooks, bool& escaped) {
  const float b = binomialCoefficient(n, static_cast<std::int64_t>(k));
  if (coefficientPollsKeyboard(static_cast<std::int64_t>(k)) && hooks.escapePressed())
    escaped = true;
  return b;
}

inline std::optional<PeakList> enumeratePeaks(const IsotopeCounts& n, EnumerationHooks& hooks) {
  const double nC = n.carbon, nH = n.hydrogen, nO = n.oxygen, nN = n.nitrogen, nCl = n.chlorine,
               nBr = n.bromine, nI = n.iodine, nP = n.phosphorus, nF = n.fluorine;
  std::vector<Peak> slot(1);  // slots 1 to n + 1; the last one is free
  std::size_t used = 0;
  bool escaped = false;
  for (double c = 0; c <= nC; c += 1) {
    const double bC = headCoefficient(n.carbon, c, hooks, escaped);
    if (escaped) return std::nullopt;
    hooks.carbonPass(static_cast<std::int64_t>(c));
    for (double h = 0; h <= nH; h += 1) {
      const double bH = headCoefficient(n.hydrogen, h, hooks, escaped);
      if (escaped) return std::nullopt;
      for (double o = 0; o <= nO; o += 1) {
        const double bO = headCoefficient(n.oxygen, o, hooks, escaped);
        if (escaped) return std::nullopt;
        for (double m = 0; m <= nN; m += 1) {
          const double bN = headCoefficient(n.nitrogen, m, hooks, escaped);
          if (escaped) return std::nullopt;
          for (double l = 0; l <= nCl; l += 1) {
            const double bCl = headCoefficient(n.chlorine, l, hooks, escaped);
            if (escaped) return std::nullopt;
            for (double b = 0; b <= nBr; b += 1) {
              const double bBr = headCoefficient(n.bromine, b, hooks, escaped);
              if (escaped) return std::nullopt;
              const int part1 = toInt16((nC - c) * kCarbon.lightMass + c * kCarbon.heavyMass +
                                        (nH - h) * kHydrogen.lightMass + h * kHydrogen.heavyMass +
                                        (nO - o) * kOxygen.lightMass);
              const int part2 = toInt16(o * kOxygen.heavyMass + (nN - m) * kNitrogen.lightMass +
                                        m * kNitrogen.heavyMass + (nCl - l) * kChlorine.lightMass +
                                        l * kChlorine.heavyMass + (nBr - b) * kBromine.lightMass +
                                        b * kBromine.heavyMass + nI * kIodine.lightMass +
                                        nP * kPhosphorus.lightMass + nF * kFluorine.lightMass);
              const float mass = static_cast<float>(part1 + part2);
              const float p1 = toSingle(checkedPower(kCarbon.lightAbundance, nC - c) *
                                        checkedPower(kCarbon.heavyAbundance, c) *
                                        checkedPower(kHydrogen.lightAbundance, nH - h) *
                                        checkedPower(kHydrogen.heavyAbundance, h) *
                                        checkedPower(kOxygen.lightAbundance, nO - o) * bC * bH);
              const float p2 =
                  toSingle(checkedPower(kOxygen.heavyAbundance, o) *
                           checkedPower(kNitrogen.lightAbundance, nN - m) *
                           checkedPower(kNitrogen.heavyAbundance, m) *
                           checkedPower(kChlorine.lightAbundance, nCl - l) *
                           checkedPower(kChlorine.heavyAbundance, l) *
                           checkedPower(kBromine.lightAbundance, nBr - b) *
                           checkedPower(kBromine.heavyAbundance, b) * bO * bN * bCl * bBr);
              const float p = toSingle(static_cast<double>(p1) * p2);
              bool matched = false;
              for (std::size_t s = 0; s <= used; ++s) {
                if (slot[s].mass != mass) continue;
                slot[s].abundance = toSingle(static_cast<double>(slot[s].abundance) + p);
                matched = true;
              }
              if (!matched) {
                slot[used] = {mass, p};
                ++used;
                slot.push_back({});
              }
            }
          }
        }
      }
    }
  }
  PeakList list;
  list.slots.assign(slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(used));
  list.freeSlotAbundance = slot[used].abundance;
  return list;
}

// Repeated passes over neighbouring slots, swapping a pair whose first mass
// is greater, until a pass swaps nothing.
inline void sortPeaks(PeakList& peaks) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t s = 0; s + 1 < peaks.slots.size(); ++s) {
      if (peaks.slots[s].mass > peaks.slots[s + 1].mass) {
        std::swap(peaks.slots[s], peaks.slots[s + 1]);
        swapped = true;
      }
    }
  }
}

}  // namespace titralon::literal
