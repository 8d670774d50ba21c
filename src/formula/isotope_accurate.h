// SPDX-License-Identifier: MIT
#pragma once

// The isotope pattern as the screen shows it, from one engine that both the
// screen and the command line call: the single-precision enumeration where
// its values are right, and the same pattern worked out in double precision
// (probabilities as logarithms) where single precision overflows, underflows
// or loses the result.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "formula/isotope_pattern.h"

namespace titralon::formula {

// One nominal mass and its summed probability relative to the lightest
// combination's (which is 1), in double precision.
struct AccuratePeak {
  std::int64_t mass = 0;
  double weight = 0;
};

// The lowest masses (at least the ten lowest, or all there are) of the same
// combinations the enumeration weighs, with the same nominal masses (each
// part rounded to the nearest whole number, halves to even, but without the
// 16-bit limit), from the same isotope table; each combination's probability
// is worked out as a logarithm, C(n, k) included for every k, and summed in
// double relative to the lightest combination. In rising order. Nothing for
// counts it does not take: a negative count, one beyond 1E+6, or a lightest
// mass of 0 or below (the screen's free slot), where the single-precision
// enumeration alone defines the result.
std::optional<std::vector<AccuratePeak>> accurateLowestPeaks(const IsotopeCounts& counts);

// What the screen's table shows: the lowest masses (at most ten) with their
// abundance relative to the lowest (100 for the lowest itself), lowest first.
struct ShownPattern {
  std::vector<Peak> rows;  // mass and relative abundance; rows[0].abundance is 100
  // How many relative abundances (rows 2 on) come from the accurate engine.
  std::size_t accurateRows = 0;
};

// The pattern as the screen shows it. Where the single-precision enumeration
// finishes, each relative abundance is its value where that is within 1E-5 of
// the accurate one (what its own roundings leave), else the accurate value
// rounded to single precision;
// where it raises Overflow or DivisionByZero for counts the accurate engine
// takes, or finds other masses, the rows are the accurate ones. Where the
// accurate engine takes no such counts, the enumeration's rows and conditions
// stand. Nothing when Esc abandoned the calculation. With no combination at
// all there is one row, mass 0.
std::optional<ShownPattern> shownIsotopePattern(const IsotopeCounts& counts,
                                                EnumerationHooks& hooks);

}  // namespace titralon::formula
