// SPDX-License-Identifier: MIT
// Numbers with a fixed number of decimals.
#include "cli/fixed_decimals.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace titralon::cli {

namespace {

// The whole part and the decimals of a count of 10^-Decimals, after the sign:
// the divisions by a constant cost a multiplication.
template <int Decimals>
char* writeUnits(char* p, char* end, std::uint64_t units) {
  constexpr std::uint64_t kScale = [] {
    std::uint64_t s = 1;
    for (int i = 0; i < Decimals; ++i) s *= 10;
    return s;
  }();
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  p = std::to_chars(p, end, units / kScale).ptr;
  *p++ = '.';
  auto fraction = static_cast<unsigned>(units % kScale);
  int i = Decimals;
  for (; i >= 2; i -= 2, fraction /= 100) {
    const std::size_t pair = fraction % 100;
    p[i - 2] = kPairs[2 * pair];
    p[i - 1] = kPairs[2 * pair + 1];
  }
  if (i == 1) p[0] = static_cast<char>('0' + fraction);
  return p + Decimals;
}

char* writeUnits(int decimals, char* p, char* end, std::uint64_t units) {
  switch (decimals) {
    case 1:
      return writeUnits<1>(p, end, units);
    case 2:
      return writeUnits<2>(p, end, units);
    case 3:
      return writeUnits<3>(p, end, units);
    case 4:
      return writeUnits<4>(p, end, units);
    case 5:
      return writeUnits<5>(p, end, units);
    default:
      return writeUnits<6>(p, end, units);
  }
}

}  // namespace

FixedDecimals::FixedDecimals(double value, int decimals) {
  // A batch writes eight of these per formula: integer arithmetic where it
  // is sure, std::to_chars (correct, and several times slower) where not.
  // Below 1e5 the product with 10^decimals (at most 10^6) is within 1e-5 of
  // exact, so its rounding is the exact value's unless that lies within
  // 1e-4 of a half.
  static constexpr std::uint64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  const double magnitude = std::fabs(value);
  if (decimals >= 1 && decimals <= 6 && magnitude < 1e5) {
    const double scaled = magnitude * static_cast<double>(kScales[decimals]);
    auto units = static_cast<std::uint64_t>(scaled);  // truncated
    const double rest = scaled - static_cast<double>(units);
    if (std::fabs(rest - 0.5) > 1e-4) {
      if (rest > 0.5) ++units;
      char* p = text_;
      if (std::signbit(value)) *p++ = '-';
      size_ = static_cast<std::size_t>(writeUnits(decimals, p, text_ + 32, units) - text_);
      return;
    }
  }
  const auto result =
      std::to_chars(text_, text_ + sizeof text_, value, std::chars_format::fixed, decimals);
  size_ = static_cast<std::size_t>(result.ptr - text_);
}

std::string sixDecimals(double value) {
  return std::string(FixedDecimals(value, 6).view());
}

std::string fixedDecimals(double value, int decimals) {
  return std::string(FixedDecimals(value, decimals).view());
}

}  // namespace titralon::cli
