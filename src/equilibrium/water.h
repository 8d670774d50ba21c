// SPDX-License-Identifier: MIT
#pragma once

// What the two weak-acid calculators share about water.
namespace titralon::equilibrium {

// The reciprocal of the ion product of water, 1/Kw.
inline constexpr float kInverseKw = 1E14f;

}  // namespace titralon::equilibrium
