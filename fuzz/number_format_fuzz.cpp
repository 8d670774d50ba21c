// SPDX-License-Identifier: MIT
// The standard number format and "####.#" for any float bit pattern. A
// finite value prints as at most 13 characters (sign, 7 digits, point,
// E+dd) of digits, sign, point, E and blanks only, and its digits are the
// exact decimal value rounded by the 8th digit, checked against the exact
// expansion printf gives. "####.#" is 6 characters, or "%" and the whole
// rounded value when it does not fit. Infinity and not-a-number print as
// " INF", "-INF" and " NAN", right-aligned in "####.#".

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "shell/number_format.h"

namespace {

// The 7 significant digits of |v| by the 8th-digit rule, from the exact
// expansion: value = digits x 10^exponent, trailing zeros dropped.
titralon::Decimal7 exactDecimal7(float v) {
  if (v == 0) return {0, 0, false};
  char buf[200];
  std::snprintf(buf, sizeof buf, "%.130e", std::fabs(static_cast<double>(v)));
  std::uint64_t digits = static_cast<std::uint64_t>(buf[0] - '0');
  for (int i = 2; i <= 7; ++i) digits = digits * 10 + static_cast<std::uint64_t>(buf[i] - '0');
  int exponent = std::atoi(std::strchr(buf, 'e') + 1) - 6;
  if (buf[8] >= '5') ++digits;
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  return {static_cast<std::uint32_t>(digits), exponent, v < 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::uint32_t bits;
  std::memcpy(&bits, data, 4);
  float v;
  std::memcpy(&v, &bits, 4);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", bits);
  if (!std::isfinite(v)) {
    // No digits: the sign place and a word, in the same fields.
    const std::string word = std::isnan(v) ? " NAN" : v < 0 ? "-INF" : " INF";
    FUZZ_CHECK(titralon::formatNumber(v) == word, hex);
    FUZZ_CHECK(titralon::formatFixed41(v) == "  " + word, hex);
    return 0;
  }

  const std::string text = titralon::formatNumber(v);
  FUZZ_CHECK(text.size() <= 13, std::string(hex) + " printed as [" + text + "]");
  FUZZ_CHECK(text.find_first_not_of(" -+.0123456789E") == std::string::npos,
             std::string(hex) + " printed as [" + text + "]");
  FUZZ_CHECK(text[0] == (v < 0 ? '-' : ' '), std::string(hex) + " printed as [" + text + "]");
  const titralon::Decimal7 d = titralon::toDecimal7(v);
  const titralon::Decimal7 expected = exactDecimal7(v);
  FUZZ_CHECK(d.digits == expected.digits && d.exponent == expected.exponent &&
                 d.negative == expected.negative,
             std::string(hex) + ": digits " + std::to_string(d.digits) + "E" +
                 std::to_string(d.exponent) + ", expected " + std::to_string(expected.digits) +
                 "E" + std::to_string(expected.exponent));
  // Read back, the text is the value to 7 digits.
  const double back = std::strtod(text.c_str(), nullptr);
  FUZZ_CHECK(std::fabs(back - v) <= 5.0001e-7 * std::fabs(static_cast<double>(v)),
             std::string(hex) + " printed as [" + text + "]");

  // "####.#" fits up to 9999.9, or -999.9 with its sign.
  const std::string fixed = titralon::formatFixed41(v);
  const bool fits = v >= 0 ? static_cast<double>(v) < 9999.95 : static_cast<double>(v) > -999.95;
  FUZZ_CHECK(fits ? fixed.size() == 6 && fixed[0] != '%' : fixed.size() > 7 && fixed[0] == '%',
             std::string(hex) + " as [" + fixed + "]");
  const std::string body = fixed[0] == '%' ? fixed.substr(1) : fixed;
  FUZZ_CHECK(body.find_first_not_of(" -.0123456789") == std::string::npos && body.size() >= 3 &&
                 body[body.size() - 2] == '.',
             std::string(hex) + " as [" + fixed + "]");
  // Rounded to one decimal, half away from zero, from the exact value.
  char exact[200];
  std::snprintf(exact, sizeof exact, "%.130f", std::fabs(static_cast<double>(v)));
  const double shown = std::fabs(std::strtod(body.c_str(), nullptr));
  const double truth = std::strtod(exact, nullptr);
  FUZZ_CHECK(std::fabs(shown - truth) <= 0.05 + 1e-7 * truth,
             std::string(hex) + " as [" + fixed + "]");
  return 0;
}
