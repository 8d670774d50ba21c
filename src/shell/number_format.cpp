// The standard number format: at most 7 significant digits, shortest form.
#include "shell/number_format.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

Decimal7 toDecimal7(float value) {
  return toDecimal(value, 7);
}

Decimal7 toDecimal(float value, int significant) {
  assert(significant >= 7 && significant <= 9);
  if (value == 0.0f) return {};
  if (!std::isfinite(value)) return {0, 0, std::signbit(value)};
  char buf[kExactDigits + 16];
  const double magnitude = std::fabs(static_cast<double>(value));
  // printf rather than std::to_chars: both C libraries the program is built
  // with (glibc, musl) print the exact decimal expansion at any precision, so
  // the digits are the same, and some C++ libraries still lack a floating
  // to_chars. The program never changes LC_NUMERIC, so the point is '.'.
  std::snprintf(buf, sizeof buf, "%.*e", kExactDigits, magnitude);
  // buf holds "d.ddd...de[+-]xx": the exact expansion, so every digit is true.
  std::uint32_t digits = static_cast<std::uint32_t>(buf[0] - '0');
  for (int i = 2; i <= significant; ++i)
    digits = digits * 10 + static_cast<std::uint32_t>(buf[i] - '0');
  const int exp10 = std::atoi(buf + kExactDigits + 3);
  int exponent = exp10 - (significant - 1);
  if (buf[significant + 1] >= '5') {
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
  std::string out(1, d.negative ? '-' : ' ');
  const std::string digits = std::to_string(d.digits);
  const int n = static_cast<int>(digits.size());
  const int e = d.exponent;
  if (std::abs(e) <= significant && n + e <= significant) {
    if (n + e <= 0) {
      out += '.';
      out.append(static_cast<std::size_t>(-(n + e)), '0');
      out += digits;
    } else if (e >= 0) {
      out += digits;
      out.append(static_cast<std::size_t>(e), '0');
    } else {
      out.append(digits, 0, static_cast<std::size_t>(n + e));
      out += '.';
      out.append(digits, static_cast<std::size_t>(n + e));
    }
    return out;
  }
  out += digits[0];
  if (n > 1) {
    out += '.';
    out.append(digits, 1);
  }
  const int shown = e + n - 1;
  out += 'E';
  out += shown < 0 ? '-' : '+';
  const int a = std::abs(shown);
  if (a < 10) out += '0';
  out += std::to_string(a);
  return out;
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
