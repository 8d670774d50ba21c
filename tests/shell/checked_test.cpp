// SPDX-License-Identifier: MIT
// Tests of the checked arithmetic and its conditions.
#include "shell/checked.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "support/screen_session.h"

namespace titralon::test {
namespace {

// Pins down which condition, if any, the checked arithmetic raises for given operands, and which
// value it returns otherwise. One table pairs calls with their expected condition, a list checks
// plain results, and a second table checks rounding to 16-bit integers. The range is that of a
// single-precision number although the operands are doubles, so a result that a double could hold
// may still overflow. These short names are the expected outcomes, with an empty optional for no
// condition.
constexpr auto kOk = std::nullopt;
constexpr auto kIllegal = Condition::IllegalFunctionCall;
constexpr auto kOverflow = Condition::Overflow;
constexpr auto kDivision = Condition::DivisionByZero;

// One table row: a label for failure messages, a call whose result is dropped, and the condition
// it must raise, empty when it must finish normally.
struct ConditionCase {
  const char* what;
  std::function<void()> call;
  std::optional<Condition> raised;
};

TEST(CheckedArithmetic, ConditionsOfEveryOperation) {
  // 1E38/1E-10 is about 1E48, too large for a single; exp(88) is about 1.65E38 and fits, exp(89)
  // is about 4.49E38 and does not. Too small a result raises nothing, as exp(-1000) shows. 0/0
  // counts as an overflow, unlike 1/0, and a negative base needs a whole exponent.
  const ConditionCase cases[] = {
      {"1/0", [] { checkedDivide(1, 0); }, kDivision},
      {"-1/0", [] { checkedDivide(-1, 0); }, kDivision},
      {"0/0", [] { checkedDivide(0, 0); }, kOverflow},
      {"0/1", [] { checkedDivide(0, 1); }, kOk},
      {"1E38/1E-10", [] { checkedDivide(1e38, 1e-10); }, kOverflow},
      {"log(0)", [] { checkedLog(0); }, kIllegal},
      {"log(-1)", [] { checkedLog(-1); }, kIllegal},
      {"log(1E-40)", [] { checkedLog(1e-40); }, kOk},
      {"log10(0)", [] { checkedLog10(0); }, kIllegal},
      {"log10(-1)", [] { checkedLog10(-1); }, kIllegal},
      {"sqrt(-1)", [] { checkedSqrt(-1); }, kIllegal},
      {"sqrt(0)", [] { checkedSqrt(0); }, kOk},
      {"(-8)^(1/3)", [] { checkedPower(-8, 1.0 / 3.0); }, kIllegal},
      {"(-2)^2", [] { checkedPower(-2, 2); }, kOk},
      {"(-2)^-3", [] { checkedPower(-2, -3); }, kOk},
      {"0^-1", [] { checkedPower(0, -1); }, kDivision},
      {"0^0", [] { checkedPower(0, 0); }, kOk},
      {"10^39", [] { checkedPower(10, 39); }, kOverflow},
      {"exp(88)", [] { checkedExp(88); }, kOk},
      {"exp(89)", [] { checkedExp(89); }, kOverflow},
      {"exp(-1000)", [] { checkedExp(-1000); }, kOk},
      {"toInt16(32767.4)", [] { toInt16(32767.4); }, kOk},
      {"toInt16(32767.5)", [] { toInt16(32767.5); }, kOverflow},  // rounds to 32768
      {"toInt16(-32768.5)", [] { toInt16(-32768.5); }, kOk},      // rounds to -32768
      {"toInt16(-32769)", [] { toInt16(-32769); }, kOverflow},
      {"toInt16(40000)", [] { toInt16(40000); }, kOverflow},
      {"toInt16(NaN)", [] { toInt16(std::nan("")); }, kOverflow},
      {"toSingle(1E39)", [] { toSingle(1e39); }, kOverflow},
      {"toSingle(-1E39)", [] { toSingle(-1e39); }, kOverflow},
      {"toSingle(largest float)", [] { toSingle(std::numeric_limits<float>::max()); }, kOk},
      // Just below half a step past the largest float it still rounds down to it; at half a step it
      // overflows.
      {"toSingle(0x1.fffffefffffffp127)", [] { toSingle(0x1.fffffefffffffp127); }, kOk},
      {"toSingle(0x1.ffffffp127)", [] { toSingle(0x1.ffffffp127); }, kOverflow},
      {"toSingle(NaN)", [] { toSingle(std::nan("")); }, kOverflow},
      {"toSingle(1E-50)", [] { toSingle(1e-50); }, kOk},
  };
  for (const auto& c : cases) EXPECT_EQ(conditionOf(c.call), c.raised) << c.what;
}

TEST(CheckedArithmetic, Results) {
  EXPECT_DOUBLE_EQ(checkedDivide(1, 4), 0.25);
  EXPECT_DOUBLE_EQ(checkedLog(std::exp(2.0)), 2.0);
  EXPECT_DOUBLE_EQ(checkedLog10(1000), 3.0);
  EXPECT_DOUBLE_EQ(checkedSqrt(2.25), 1.5);
  EXPECT_DOUBLE_EQ(checkedPower(-2, 2), 4.0);
  EXPECT_DOUBLE_EQ(checkedPower(-2, -3), -0.125);
  EXPECT_DOUBLE_EQ(checkedExp(0), 1.0);
  EXPECT_EQ(toSingle(0.1), 0.1f);
  // 1E-50 lies below the smallest single above zero, so it becomes 0.
  EXPECT_EQ(toSingle(1e-50), 0.0f);
}

TEST(CheckedArithmetic, ToInt16RoundsHalvesToEven) {
  // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. That keeps 32766.5 in range at
  // 32766, while 32767.5 would become 32768 and so belongs in the conditions table.
  const struct {
    double in;
    int out;
  } cases[] = {{1.5, 2},           {2.5, 2},         {0.5, 0},         {-0.5, 0},
               {-1.5, -2},         {0.4, 0},         {0.6, 1},         {-2.5, -2},
               {3.5, 4},           {32767.4, 32767}, {32766.5, 32766}, {-32768.5, -32768},
               {-32767.5, -32768}, {255.5, 256}};
  for (const auto& c : cases) EXPECT_EQ(toInt16(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace titralon::test
