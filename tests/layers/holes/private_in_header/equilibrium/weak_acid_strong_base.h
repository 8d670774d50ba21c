// SPDX-License-Identifier: MIT
// A header hands on a layer its folder uses only in its sources.
#pragma once

#include "math/quadratic_solver.h"
