// SPDX-License-Identifier: MIT
// Tests of the standard number format.
#include "shell/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace titralon::test {
namespace {

float fromBits(std::uint32_t bits) {
  return std::bit_cast<float>(bits);
}

// ---------------------------------------------------------------------------
// An independent model of the standard number format: the exact decimal
// expansion by big-integer arithmetic, rounding by the 8th significant digit
// alone, then the layout rules. It shares nothing with the production code.

// The exact value of a finite float as decimal digits (no leading zeros) and
// the power of ten of the last digit. A float is m * 2^k; for k < 0 that is
// m * 5^-k * 10^k, so it is always an integer times a power of ten.
struct ExactDecimal {
  std::string digits;
  int lastPower = 0;
};

ExactDecimal exactDecimal(float f) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t m = bits & 0x7FFFFF;
  int k;
  if (biased == 0) {
    k = -149;
  } else {
    m |= 0x800000;
    k = biased - 150;
  }
  if (m == 0) return {"0", 0};
  // Little-endian limbs of base 10^9.
  std::vector<std::uint64_t> limbs{m};
  auto multiply = [&limbs](std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs) {
      const std::uint64_t v = limb * factor + carry;
      limb = v % 1000000000u;
      carry = v / 1000000000u;
    }
    while (carry) {
      limbs.push_back(carry % 1000000000u);
      carry /= 1000000000u;
    }
  };
  for (int i = 0; i < k; ++i) multiply(2);
  for (int i = 0; i < -k; ++i) multiply(5);
  std::string digits;
  for (auto it = limbs.rbegin(); it != limbs.rend(); ++it) {
    std::string part;
    for (std::uint64_t v = *it, n = 0; n < 9; ++n, v /= 10)
      part.insert(part.begin(), char('0' + v % 10));
    digits += part;
  }
  digits.erase(0, digits.find_first_not_of('0'));
  return {digits, k < 0 ? k : 0};
}

// The standard format with `p` significant digits (7 on the screen; 8 or 9
// where a file needs them): plain while |e| <= p and the digits end at most p
// places left of the point.
std::string modelFormat(float f, int p = 7) {
  std::string out(1, std::signbit(f) && f != 0.0f ? '-' : ' ');
  const ExactDecimal x = exactDecimal(std::fabs(f));
  if (x.digits == "0") return out + "0";
  // The first p digits (zeros appended when there are fewer), the next decides.
  const std::size_t up = static_cast<std::size_t>(p);
  std::string d = x.digits;
  const int len = static_cast<int>(d.size());
  while (d.size() < up + 1) d += '0';
  std::string kept = d.substr(0, up);
  int e = x.lastPower + len - p;  // power of ten of the p-th digit
  if (d[up] >= '5') {
    int i = p - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
      kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      kept = "1" + std::string(up - 1, '0');
      ++e;
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  while (kept.size() > 1 && kept.back() == '0') {
    kept.pop_back();
    ++e;
  }
  const int n = static_cast<int>(kept.size());
  const int beforePoint = n + e;
  if (std::abs(e) <= p && beforePoint <= p) {
    if (beforePoint <= 0)
      return out + "." + std::string(static_cast<std::size_t>(-beforePoint), '0') + kept;
    if (beforePoint >= n)
      return out + kept + std::string(static_cast<std::size_t>(beforePoint - n), '0');
    return out + kept.substr(0, static_cast<std::size_t>(beforePoint)) + "." +
           kept.substr(static_cast<std::size_t>(beforePoint));
  }
  out += kept[0];
  if (n > 1) {
    out += '.';
    out += kept.substr(1);
  }
  const int shown = e + n - 1;
  out += shown < 0 ? "E-" : "E+";
  const int a = std::abs(shown);
  out += char('0' + a / 10);
  out += char('0' + a % 10);
  return out;
}

// ---------------------------------------------------------------------------

struct FormatCase {
  float value;
  const char* printed;  // formatNumber gives this; printNumber adds one blank
};

TEST(StandardNumberFormat, Examples) {
  const FormatCase cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {100.0f, " 100"},
      {1230.0f, " 1230"},
      {12.5f, " 12.5"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {fromBits(0x3eaaaaab), " .3333333"},      // 1/3: .333333343...
      {fromBits(0x3f2aaaab), " .6666667"},      // 2/3: .666666687...
      {fromBits(0x3c4985f0), " .0123"},         // 0.0123: .0122999996...
      {fromBits(0x3a83126f), " .001"},          // 0.001: .00100000005...
      {fromBits(0x3900f990), " .000123"},       // 0.000123: .000123000005...
      {fromBits(0x33d6bf95), " .0000001"},      // 1E-07: 1.00000001E-07
      {fromBits(0x34210fb0), " 1.5E-07"},       // 1.5E-07: 1.50000005E-07
      {fromBits(0x3c4a457e), " 1.234567E-02"},  // 0.01234567: .0123456697...
      {fromBits(0x39017428), " 1.234567E-04"},  // 0.0001234567: .000123456702...
      {1234567.0f, " 1234567"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {9999999.0f, " 9999999"},
      {fromBits(0x3fa66666), " 1.3"},           // 1.3: 1.29999995..., the 5 carries through the 9s
      {fromBits(0x3dcccccd), " .1"},            // 0.1: .100000001...
      {fromBits(0x66ff0b25), " 6.022045E+23"},  // 6.022045E+23: 602204516723774868946944
      {-1234.5f, "-1234.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatNumber(c.value), c.printed)
        << "bits " << std::hex << std::bit_cast<std::uint32_t>(c.value);
}

TEST(StandardNumberFormat, RoundsByTheEighthDigitAlone) {
  const FormatCase cases[] = {
      // 1234566.5 exactly: an 8th digit 5 followed by zeros rounds up, never to even.
      {1234566.5f, " 1234567"},
      {1000000.5f, " 1000001"},
      {-1234566.5f, "-1234567"},
      // 1.23456347: the 8th digit 4 rounds down even though the 9th is 6.
      {fromBits(0x3f9e062d), " 1.234563"},
      // Seven 9s and an 8th digit of 5 or more carry into a new power of ten.
      {fromBits(0x3c23d70a), " .01"},      // 0.01: .00999999977...
      {fromBits(0x358637bd), " .000001"},  // 1E-06: 9.99999997E-07
      {fromBits(0x3089705f), " 1E-09"},    // 1E-09: 9.99999972E-10
      {fromBits(0x51ba43b7), " 1E+11"},    // 1E+11: 99999997952
      {fromBits(0x7e967699), " 1E+38"},    // 1E+38: 9.99999968E+37
      // The extremes: the largest float and the smallest subnormal.
      {fromBits(0x7f7fffff), " 3.402823E+38"},
      {fromBits(0x00000001), " 1.401298E-45"},
      {fromBits(0x80800000), "-1.175494E-38"},  // the smallest normal, negative
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatNumber(c.value), c.printed)
        << "bits " << std::hex << std::bit_cast<std::uint32_t>(c.value);
}

TEST(StandardNumberFormat, ModelAgreesOnTheExamples) {
  // The model itself must reproduce the hand-written table before it judges.
  EXPECT_EQ(modelFormat(fromBits(0x3fa66666)), " 1.3");
  EXPECT_EQ(modelFormat(1234566.5f), " 1234567");
  EXPECT_EQ(modelFormat(fromBits(0x3f9e062d)), " 1.234563");
  EXPECT_EQ(modelFormat(fromBits(0x34210fb0)), " 1.5E-07");
  EXPECT_EQ(modelFormat(fromBits(0x00000001)), " 1.401298E-45");
  EXPECT_EQ(modelFormat(-0.5f), "-.5");
}

TEST(StandardNumberFormat, MatchesTheExactModelOnRandomFloats) {
  std::mt19937 rng(20261222);
  int compared = 0, failures = 0;
  auto check = [&](std::uint32_t bits) {
    const float f = fromBits(bits);
    if (!std::isfinite(f)) return;
    ++compared;
    const std::string expected = modelFormat(f);
    const std::string actual = formatNumber(f);
    if (actual != expected && ++failures <= 10)
      ADD_FAILURE() << "bits 0x" << std::hex << bits << ": got \"" << actual << "\", expected \""
                    << expected << "\"";
  };
  // Random bit patterns: every exponent, subnormals included, both signs.
  for (int i = 0; i < 1'000'000; ++i) check(static_cast<std::uint32_t>(rng()));
  // Around every power of two and every power of ten: the carries and layout switches.
  for (std::uint32_t exp = 0; exp < 255; ++exp)
    for (std::uint32_t m : {0u, 1u, 2u, 0x7FFFFEu, 0x7FFFFFu}) check(exp << 23 | m);
  for (int p = -45; p <= 38; ++p) {
    const std::uint32_t near = std::bit_cast<std::uint32_t>(static_cast<float>(std::pow(10.0, p)));
    for (std::uint32_t b = near - 8; b <= near + 8; ++b) check(b);
  }
  EXPECT_EQ(failures, 0) << "of " << compared << " floats";
}

// A data file's numbers: the model's text with the fewest digits (7, 8 or 9)
// that strtof reads back as the same float.
TEST(ReadingBackFormat, FewestDigitsThatReadBackBitForBit) {
  // 1000002.3 would read back as 1000002.3125; the float nearest 24.000005 is
  // 24.00000572...; the one nearest 1E+28 is 9.99999944E+27, which seven
  // digits give back.
  const FormatCase examples[] = {
      {1000000.5f, " 1000000.5"},
      {1000001.5f, " 1000001.5"},
      {1000002.25f, " 1000002.25"},
      {24.000005f, " 24.000006"},
      {0.1f, " .1"},
      {1.0f / 3.0f, " .33333334"},
      {1e28f, " 9.999999E+27"},
      {-16777216.0f, "-16777216"},
      {1.5e-7f, " 1.5E-07"},
  };
  for (const FormatCase& c : examples) EXPECT_EQ(formatNumberReadingBack(c.value), c.printed);

  std::mt19937 rng(20261225);
  int compared = 0, failures = 0, longer = 0;
  for (int i = 0; i < 300'000; ++i) {
    const float f = fromBits(static_cast<std::uint32_t>(rng()));
    if (!std::isfinite(f)) continue;
    ++compared;
    std::string expected;
    for (int p = 7; p <= 9; ++p) {
      expected = modelFormat(f, p);
      if (std::strtof(expected.c_str(), nullptr) == f) break;
    }
    if (expected != modelFormat(f)) ++longer;
    const std::string actual = formatNumberReadingBack(f);
    if (actual != expected && ++failures <= 10)
      ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(f) << ": got \""
                    << actual << "\", expected \"" << expected << "\"";
  }
  EXPECT_EQ(failures, 0) << "of " << compared << " floats";
  EXPECT_GT(longer, compared / 2);  // most random floats need more than 7 digits
}

// ---------------------------------------------------------------------------

TEST(FixedFormat41, RoundsHalfAwayFromZeroInASixCharacterField) {
  const FormatCase cases[] = {
      {0.0f, "   0.0"},
      {0.5f, "   0.5"},
      {-0.5f, "  -0.5"},
      {12.34f, "  12.3"},
      {0.25f, "   0.3"},  // exactly half: away from zero
      {-0.25f, "  -0.3"},
      {fromBits(0x401ccccd), "   2.5"},  // 2.45: 2.45000005..., above half
      {fromBits(0x3e19999a), "   0.2"},  // 0.15: .150000006..., above half
      {fromBits(0x3f933333), "   1.1"},  // 1.15: 1.14999998..., below half
      {fromBits(0xc145999a), " -12.4"},  // -12.35: -12.3500004..., above half
      {9.96f, "  10.0"},                 // carries into a new digit
      {-9.96f, " -10.0"},
      {1234.5f, "1234.5"},  // fills the field
      {9999.94f, "9999.9"},
      {fromBits(0x461c3fcd), "%10000.0"},  // 9999.95: 9999.9502..., rounds past the field
      {12345.6f, "%12345.6"},
      {-1234.5f, "%-1234.5"},  // the minus sign needs a seventh place
      {-999.9f, "-999.9"},
      {1e10f, "%10000000000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatFixed41(c.value), c.printed) << c.value;
}

// No screen reaches these (checked arithmetic raises first), but every
// float has a text: a sign place and a word, in each format.
TEST(NonFiniteNumbers, HaveTextsOfTheirOwnInEveryFormat) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float value;
    const char* standard;
    const char* fixed;
  } cases[] = {
      {inf, " INF", "   INF"},
      {-inf, "-INF", "  -INF"},
      {nan, " NAN", "   NAN"},
      {-nan, " NAN", "   NAN"},
      {fromBits(0x7fa00000), " NAN", "   NAN"},  // a signalling NaN
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    EXPECT_EQ(formatNumber(c.value), c.standard);
    EXPECT_EQ(formatFixed41(c.value), c.fixed);
  }
}

}  // namespace
}  // namespace titralon::test
