// SPDX-License-Identifier: MIT
// Kelvin, kcal and the free energy, in single precision.
#include "chemistry/thermochemistry.h"

#include "shell/checked.h"

namespace titralon::chemistry {

namespace {
constexpr float kKiloFromCalories = 0.001f;
constexpr float kCaloriesFromKilo = 1000.0f;
}  // namespace

// The sum is formed in double and narrowed once, by toSingle, so 25 gives 298.16.
float toKelvin(float celsius) {
  return toSingle(static_cast<double>(celsius) + kKelvinOffset);
}

float toKilocalories(float calories) {
  return toSingle(static_cast<double>(calories) * kKiloFromCalories);
}

float toCalories(float kilocalories) {
  return toSingle(static_cast<double>(kCaloriesFromKilo) * kilocalories);
}

// Enthalpy and entropy must both be in cal, not kcal: -10000 and -20 at 300 K give -10000 + 6000 =
// -4000. Only the final difference is narrowed.
float freeEnergy(float enthalpy, float entropy, float t) {
  return toSingle(enthalpy - static_cast<double>(t) * entropy);
}

}  // namespace titralon::chemistry
