// SPDX-License-Identifier: MIT
// The columns, prompts and header values of each use of a point set.
#include "points/point_set.h"

#include <array>
#include <cassert>

namespace titralon::points {

namespace {

constexpr std::string_view kPoints = "How many data points:";
constexpr std::string_view kPairs = "How many data pairs:";

constexpr ColumnSpec kFraction{"x", " x(i)", &PointSet::x};
constexpr ColumnSpec kTime{"t", " t(i)", &PointSet::t};
constexpr ColumnSpec kVelocity{"Vo", " Vo(i)", &PointSet::vo};
constexpr ColumnSpec kSubstrate{"[S]", " [S](i)", &PointSet::s};
constexpr ColumnSpec kY{"y", " y(i)", &PointSet::y};

using enum SourceQuestion;
using enum FractionRestart;
using enum HeaderKind;
using enum PointSetUse;

// use, source question, count prompt, x < 1 restart, columns, header values,
// index labels (first listing, after an edit), edit and save
constexpr std::array<PointSetVariant, 6> kVariants = {{
    {FractionTime, Prompt, kPoints, Heading, kFraction, kTime, None, " i", " i", true},
    {FractionTimeWithAoBo, Prompt, kPoints, FirstPoint, kFraction, kTime, AoBo, "i", " i", true},
    {FractionTimeTypedOnly, KeyboardOnly, kPoints, FirstPoint, kFraction, kTime, None, "i", "",
     false},
    {VelocitySubstrate, AfterBlank, kPoints, NoCheck, kVelocity, kSubstrate, None, " i", "i", true},
    {VelocitySubstrateWithKmI, AfterBlank, kPoints, NoCheck, kVelocity, kSubstrate, KmI, " i", "i",
     true},
    {XYPairs, OwnLine, kPairs, NoCheck, kFraction, kY, None, " i", " i", true},
}};

}  // namespace

int pointsVisited(float count) {
  int n = 0;
  while (n < kMaxPoints && inSet(n + 1, count)) ++n;
  return n;
}

const PointSetVariant& variantOf(PointSetUse use) {
  const PointSetVariant& v = kVariants[static_cast<std::size_t>(use)];
  assert(v.use == use);
  return v;
}

}  // namespace titralon::points
