// SPDX-License-Identifier: MIT
#pragma once

// The standard number format in which numbers are printed.

#include <cstdint>
#include <string>

namespace titralon {

// A number rounded to at most 7 significant digits (9 in a data file, see
// toDecimal): magnitude = digits * 10^exponent, digits without trailing
// zeros; zero is {0, 0}.
struct Decimal7 {
  std::uint32_t digits = 0;
  int exponent = 0;
  bool negative = false;
  friend bool operator==(const Decimal7&, const Decimal7&) = default;
};

// Rounds the exact decimal value of the float to 7 significant digits by its
// 8th digit alone: 5-9 round up, 0-4 down. 1.29999995f gives {13, -1}.
// Infinity and NaN have no digits: they give zero digits with their sign.
Decimal7 toDecimal7(float value);

// The same rounding to `significant` digits (7 to 9): by the digit after the
// last one kept alone. toDecimal(1000000.5f, 8) gives {10000005, -1}.
Decimal7 toDecimal(float value, int significant);

// Lays out the digits: a blank or minus sign, then plain notation while
// |exponent| <= 7 and the digits end at most 7 places left of the point
// (".0000001", "1234567"), else scientific ("1.234568E+07", "1.5E-07").
// No zero before the decimal point; no trailing blank. Digits rounded to 8 or
// 9 places (toDecimal) stay plain up to 8 or 9 places likewise: ".33333334",
// "12345678".
std::string layoutStandard(const Decimal7& d, int significant = 7);

// The standard number format without the blank that printing adds after it:
// formatNumber(0.5f) is " .5", formatNumber(-0.5f) is "-.5". Infinity is
// " INF" or "-INF", not-a-number " NAN".
std::string formatNumber(float value);

// The standard number format as a data file writes it, so that it reads back
// as the same single-precision value: formatNumber where that reads back,
// otherwise the same layout with just as many more digits as it needs, at
// most 9 (which every float reads back from). 1000000.5f gives " 1000000.5"
// where formatNumber gives " 1000001", 1/3f " .33333334" for " .3333333";
// 0.1f gives " .1" as formatNumber does.
std::string formatNumberReadingBack(float value);

// The fixed format "####.#": six characters, right-aligned, one decimal
// rounded half away from zero; a zero before the point below 1 ("   0.5");
// a value that does not fit is printed whole after "%" ("%12345.6").
// Infinity and not-a-number as in formatNumber, right-aligned: "  -INF".
std::string formatFixed41(float value);

}  // namespace titralon
