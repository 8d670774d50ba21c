// SPDX-License-Identifier: MIT
// Tests of the element table.
#include "formula/element_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titralon::test {

using namespace titralon::formula;
namespace {

struct Weight {
  std::string_view symbol;
  float weight;
};

// The element table as the formula-weight calculator must know it, in search
// order, typed in here on its own: N and Al carry the standard weights of the
// table's time, 14.0067 and 26.98154, in place of the misprinted 14.0061 and
// 26.91854; every other weight is the dated one, as it stands.
// clang-format off
constexpr Weight kExpected[] = {
    {"C", 12.011f}, {"H", 1.00794f}, {"O", 15.9994f}, {"N", 14.0067f}, {"Cl", 35.453f},
    {"Br", 79.904f}, {"I", 126.905f}, {"F", 18.9984f}, {"P", 30.9738f}, {"S", 32.06f},
    {"Li", 6.941f}, {"Na", 22.9898f}, {"K", 39.0983f}, {"Rb", 85.46779f}, {"Cs", 132.905f},
    {"Mg", 24.305f}, {"Ca", 40.08f}, {"Sr", 87.62f}, {"Ba", 137.33f}, {"Cr", 51.996f},
    {"Mn", 54.938f}, {"Cu", 63.546f}, {"Hg", 200.59f}, {"Cd", 112.4f}, {"Fe", 55.847f},
    {"B", 10.81f}, {"Be", 9.01218f}, {"Sn", 118.69f}, {"Si", 28.086f}, {"Al", 26.98154f},
    {"Se", 78.96f}, {"Ni", 58.7f}, {"Pt", 195.09f}, {"Sc", 44.9559f}, {"Ti", 47.9f},
    {"V", 50.9414f}, {"Co", 58.9332f}, {"Zn", 65.38f}, {"Ga", 69.72f}, {"Ge", 72.59f},
    {"As", 74.9216f}, {"Y", 88.9059f}, {"Zr", 91.22f}, {"Nb", 92.9064f}, {"Mo", 95.94f},
    {"Ru", 101.07f}, {"Rh", 102.90555f}, {"Pd", 106.4f}, {"Ag", 107.868f}, {"In", 114.82f},
    {"Sb", 121.75f}, {"Te", 127.6f}, {"Hf", 178.49f}, {"Ta", 180.9479f}, {"W", 183.85f},
    {"Re", 186.207f}, {"Os", 190.2f}, {"Ir", 192.22f}, {"Au", 196.9665f}, {"Tl", 204.37f},
    {"Pb", 207.2f}, {"Bi", 208.9804f}, {"La", 138.9055f}, {"Ce", 140.12f}, {"Pr", 140.9077f},
    {"Nd", 144.24f}, {"Sm", 150.4f}, {"Eu", 151.96f}, {"Gd", 157.25f}, {"Tb", 158.9254f},
    {"Dy", 162.5f}, {"Ho", 164.9304f}, {"Er", 167.26f}, {"Tm", 168.9342f}, {"Yb", 173.04f},
    {"Lu", 174.97f}, {"He", 4.0026f}, {"Ne", 20.179f}, {"Ar", 39.948f}, {"Kr", 83.8f},
    {"Xe", 131.29f}, {"Rn", 222.0f}, {"Po", 209.0f}, {"At", 210.0f}, {"Fr", 223.0f},
    {"Ra", 226.0254f}, {"Ac", 227.0278f}, {"Th", 232.0318f}, {"Pa", 231.0359f}, {"U", 238.0289f},
};
// clang-format on

TEST(ElementTable, EveryEntryInOrder) {
  ASSERT_EQ(kElementTable.size(), std::size(kExpected));
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    EXPECT_EQ(kElementTable[i].symbol, kExpected[i].symbol);
    EXPECT_EQ(kElementTable[i].weight, kExpected[i].weight);
  }
}

TEST(ElementTable, LookupIsExactAndInTableOrder) {
  EXPECT_EQ(lookupWeight("C"), 12.011f);
  EXPECT_EQ(lookupWeight("Al"), 26.98154f);
  EXPECT_EQ(lookupWeight("N"), 14.0067f);
  EXPECT_EQ(lookupWeight("Co"), 58.9332f);
  EXPECT_EQ(lookupWeight("U"), 238.0289f);
  EXPECT_EQ(lookupWeight("Rn"), 222.0f);
  EXPECT_EQ(lookupWeight("Tc"), std::nullopt);
  EXPECT_EQ(lookupWeight("Pm"), std::nullopt);
  EXPECT_EQ(lookupWeight("c"), std::nullopt);
  EXPECT_EQ(lookupWeight("CO"), std::nullopt);
  EXPECT_EQ(lookupWeight(""), std::nullopt);
  EXPECT_EQ(kElementTable.size(), 90u);
  for (std::size_t i = 0; i < kElementTable.size(); ++i) {
    for (std::size_t j = i + 1; j < kElementTable.size(); ++j) {
      EXPECT_NE(kElementTable[i].symbol, kElementTable[j].symbol);
    }
  }
}

TEST(ElementTable, FindingIsTheFirstEntryWithExactlyThatSymbol) {
  // Every text of up to two bytes, and some longer ones, against a search of
  // the table from its start.
  const auto searched = [](std::string_view text) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < kElementTable.size(); ++i)
      if (kElementTable[i].symbol == text) return i;
    return std::nullopt;
  };
  std::vector<std::string> texts{"", "Coo", "Cl2", "Uuu"};
  for (int a = 0; a < 256; ++a) {
    texts.emplace_back(1, static_cast<char>(a));
    for (int b = 0; b < 256; ++b) texts.push_back({static_cast<char>(a), static_cast<char>(b)});
  }
  int found = 0;
  for (const std::string& text : texts) {
    const std::optional<std::size_t> place = findElement(text);
    EXPECT_EQ(place, searched(text)) << "text of " << text.size() << " bytes: " << text;
    found += place.has_value();
  }
  EXPECT_EQ(found, 90);
}

}  // namespace
}  // namespace titralon::test
