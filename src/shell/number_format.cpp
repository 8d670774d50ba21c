// SPDX-License-Identifier: MIT
// The standard number format: at most 7 significant digits, shortest form.
#include "shell/number_format.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "shell/input_fields.h"

namespace titralon {

namespace {
// Enough digits that the expansion of every float is exact (at most 112
// significant digits, for the smallest normal numbers with a full mantissa).
constexpr int kExactDigits = 120;

// Infinity and not-a-number have no digits: a sign place and a word.
std::string nonFinite(float value) {
  if (std::isnan(value)) return " NAN";
  return value < 0.0f ? "-INF" : " INF";
}
}  // namespace

namespace {

// The first `count` significant digits of the exact decimal expansion of a
// positive, finite float (count 8 to 10: the digits kept and the one that
// rounds them), and the power of ten of the first.
struct Leading {
  std::uint64_t digits;  // 10^(count - 1) to 10^count - 1
  int exp10;
};

Leading leadingByPrintf(double magnitude, int count) {
  char buf[kExactDigits + 16];
  // printf rather than std::to_chars: both C libraries the program is built
  // with (glibc, musl) print the exact decimal expansion at any precision, so
  // the digits are the same, and some C++ libraries still lack a floating
  // to_chars. The program never changes LC_NUMERIC, so the point is '.'.
  std::snprintf(buf, sizeof buf, "%.*e", kExactDigits, magnitude);
  // buf holds "d.ddd...de[+-]xx": the exact expansion, so every digit is true.
  std::uint64_t digits = static_cast<std::uint64_t>(buf[0] - '0');
  for (int i = 2; i <= count; ++i) digits = digits * 10 + static_cast<std::uint64_t>(buf[i] - '0');
  return {digits, std::atoi(buf + kExactDigits + 3)};
}

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Wide;

// The same digits by integer arithmetic, where 128 bits hold the numbers:
// magnitude = m x 2^e exactly, and the first `count` digits are
// floor(m x 2^e / 10^(exp10 - count + 1)). Printing the whole expansion
// costs some microseconds; this, a division. Nothing where the numbers do not
// fit (the smallest and the largest magnitudes).
std::optional<Leading> leadingByIntegers(float magnitude, int count) {
  // magnitude = m x 2^e from its bits; a subnormal goes the printf way.
  // (memcpy rather than std::bit_cast, which the browser build's C++ library lacks.)
  std::uint32_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>(bits >> 23);
  if (biased == 0) return std::nullopt;
  const std::uint32_t m = (bits & 0x7fffffu) | 0x800000u;
  const int e = biased - 150;
  static constexpr auto kPowers = [] {
    std::array<Wide, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
  }();
  // Whether x << s keeps every bit.
  const auto shiftFits = [](Wide x, int s) { return s < 128 && (s == 0 || (x >> (128 - s)) == 0); };
  // floor(m x 2^e / 10^q); nothing when a number needs more than 128 bits.
  const auto leading = [&](int q) -> std::optional<Wide> {
    Wide num = m, den = 1;
    if (std::abs(q) >= static_cast<int>(kPowers.size())) return std::nullopt;
    const Wide power = kPowers[static_cast<std::size_t>(std::abs(q))];
    if (q >= 0) {
      den = power;
    } else {
      if (power > ~Wide{0} / m) return std::nullopt;
      num *= power;
    }
    if (e >= 0) {
      if (!shiftFits(num, e)) return std::nullopt;
      num <<= e;
    } else if (q <= 0) {
      return -e >= 128 ? Wide{0} : num >> -e;  // the divisor is 2^-e: a shift divides
    } else {
      if (!shiftFits(den, -e)) return std::nullopt;
      den <<= -e;
    }
    if (num >> 64 == 0 && den >> 64 == 0)
      return static_cast<std::uint64_t>(num) / static_cast<std::uint64_t>(den);
    return num / den;
  };
  const Wide low = kPowers[static_cast<std::size_t>(count - 1)];
  const Wide high = kPowers[static_cast<std::size_t>(count)];
  // magnitude lies in [2^(e + 23), 2^(e + 24)): the power of ten of its first
  // digit is floor((e + 23) x log10 2) or one more (1233 / 4096 is log10 2
  // closely enough for every exponent of a float).
  int exp10 = ((e + 23) * 1233) >> 12;
  for (int tries = 0; tries < 3; ++tries) {
    const std::optional<Wide> t = leading(exp10 - (count - 1));
    if (!t) return std::nullopt;
    if (*t >= high) {
      ++exp10;
    } else if (*t < low) {
      --exp10;
    } else {
      return Leading{static_cast<std::uint64_t>(*t), exp10};
    }
  }
  return std::nullopt;
}
#else
std::optional<Leading> leadingByIntegers(float, int) {
  return std::nullopt;
}
#endif

}  // namespace

Decimal7 toDecimal7(float value) {
  return toDecimal(value, 7);
}

Decimal7 toDecimal(float value, int significant) {
  assert(significant >= 7 && significant <= 9);
  if (value == 0.0f) return {};
  if (!std::isfinite(value)) return {0, 0, std::signbit(value)};
  const float magnitude = std::fabs(value);
  const int count = significant + 1;
  const std::optional<Leading> fast = leadingByIntegers(magnitude, count);
  const Leading leading = fast ? *fast : leadingByPrintf(static_cast<double>(magnitude), count);
  // The digit after the last one kept rounds them, alone.
  auto digits = static_cast<std::uint32_t>(leading.digits / 10);
  int exponent = leading.exp10 - (significant - 1);
  if (leading.digits % 10 >= 5) {
    ++digits;
    std::uint32_t limit = 1;
    for (int i = 0; i < significant; ++i) limit *= 10;
    if (digits == limit) {
      digits = limit / 10;
      ++exponent;
    }
  }
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  return {digits, exponent, value < 0.0f};
}

std::string layoutStandard(const Decimal7& d, int significant) {
  // Laid out in a buffer: every number a screen or a batch prints comes here.
  char digits[12];
  const int n =
      static_cast<int>(std::to_chars(digits, digits + sizeof digits, d.digits).ptr - digits);
  const int e = d.exponent;
  char out[48];
  char* p = out;
  *p++ = d.negative ? '-' : ' ';
  const auto put = [&p](const char* from, int count) {
    std::memcpy(p, from, static_cast<std::size_t>(count));
    p += count;
  };
  const auto zeros = [&p](int count) {
    std::memset(p, '0', static_cast<std::size_t>(count));
    p += count;
  };
  if (std::abs(e) <= significant && n + e <= significant) {
    if (n + e <= 0) {
      *p++ = '.';
      zeros(-(n + e));
      put(digits, n);
    } else if (e >= 0) {
      put(digits, n);
      zeros(e);
    } else {
      put(digits, n + e);
      *p++ = '.';
      put(digits + n + e, -e);
    }
    return std::string(out, p);
  }
  *p++ = digits[0];
  if (n > 1) {
    *p++ = '.';
    put(digits + 1, n - 1);
  }
  const int shown = e + n - 1;
  *p++ = 'E';
  *p++ = shown < 0 ? '-' : '+';
  const int a = std::abs(shown);
  if (a < 10) *p++ = '0';
  p = std::to_chars(p, out + sizeof out, a).ptr;
  return std::string(out, p);
}

std::string formatNumber(float value) {
  if (!std::isfinite(value)) return nonFinite(value);
  return layoutStandard(toDecimal7(value));
}

std::string formatNumberReadingBack(float value) {
  if (!std::isfinite(value)) return nonFinite(value);
  std::string text;
  for (int significant = 7; significant <= 9; ++significant) {
    text = layoutStandard(toDecimal(value, significant), significant);
    const ParsedNumber back = parseNumberField(text);
    if (back.status == ParseStatus::Ok && back.value == value) break;
  }
  return text;
}

std::string formatFixed41(float value) {
  if (!std::isfinite(value)) {
    const std::string text = nonFinite(value);
    return std::string(6 - text.size(), ' ') + text;
  }
  // The exact expansion in fixed notation: every digit true.
  // (printf for the same reason as in toDecimal7.) At most 39 integer digits.
  char buf[200];
  const double magnitude = std::fabs(static_cast<double>(value));
  const int length = std::snprintf(buf, sizeof buf, "%.150f", magnitude);
  std::string text(buf, static_cast<std::size_t>(length));
  const std::size_t point = text.find('.');
  // Keep the integer part and one decimal; the second decimal decides the rounding.
  std::string kept = text.substr(0, point) + text[point + 1];
  const bool up = text[point + 2] >= '5';
  if (up) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
      kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[static_cast<std::size_t>(i)];
  }
  const bool isZero = kept.find_first_not_of('0') == std::string::npos;
  std::string body = kept.substr(0, kept.size() - 1);
  body += '.';
  body += kept.back();
  if (value < 0.0f && !isZero) body.insert(body.begin(), '-');
  if (body.size() > 6) return "%" + body;
  return std::string(6 - body.size(), ' ') + body;
}

}  // namespace titralon
