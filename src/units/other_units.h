// SPDX-License-Identifier: MIT
#pragma once

// Length, area, volume, mass and pressure units and their conversion.

#include <array>
#include <string_view>

namespace titralon::units {

// One unit of length, area, volume, mass or pressure. Factors turn a value
// into its category's base unit (metre, square metre, litre, gram,
// atmosphere) and back; each is a constant of its own, so a unit converted to
// itself comes back only within single precision.
struct Unit {
  std::string_view abbreviation;
  std::string_view category;
  float toBase;
  float fromBase;
};

// In the order the units are looked up by abbreviation (case counts). The barrel answers to both
// spellings.
inline constexpr std::array<Unit, 34> kUnits{{
    {"A", "length", 1E-10f, 1E+10f},
    {"in", "length", 0.0254f, 39.37008f},
    {"ft", "length", 0.3048f, 3.28084f},
    {"m", "length", 1.0f, 1.0f},
    {"km", "length", 1000.0f, 0.001f},
    {"mile", "length", 1609.344f, 0.0006213712f},
    {"light yr", "length", 9.46055E+15f, 1.05702E-16f},
    {"parsec", "length", 3.08572E+16f, 3.240735E-17f},
    {"barn", "area", 1E-28f, 1E+28f},
    {"sq cm", "area", 0.0001f, 10000.0f},
    {"sq in", "area", 0.000645161f, 1550.0f},
    {"sq ft", "area", 0.092903f, 10.76391f},
    {"acre", "area", 4046.856f, 0.0002471054f},
    {"hectare", "area", 10000.0f, 0.0001f},
    {"sq km", "area", 1000000.0f, 1E-06f},
    {"sq mi", "area", 2589987.8f, 3.861022E-07f},
    {"au", "mass", 1.6605654E-24f, 6.022045E+23f},
    {"g", "mass", 1.0f, 1.0f},
    {"lb", "mass", 453.59238f, 0.0022046226f},
    {"kg", "mass", 1000.0f, 0.001f},
    {"ton", "mass", 1016046.9f, 9.842065E-07f},  // long ton; the float nearest 1 / 1016046.9
    {"cc", "volume", 0.001f, 1000.0f},
    {"qt", "volume", 0.94635296f, 1.056688f},
    {"L", "volume", 1.0f, 1.0f},
    {"gal", "volume", 3.785412f, 0.26417205f},
    {"bu", "volume", 35.23907f, 0.02837759f},
    {"bbl", "volume", 158.9873f, 0.00628981f},
    {"bbl(petr)", "volume", 158.9873f, 0.00628981f},
    {"Torr", "pressure", 0.001315789f, 760.0f},
    {"Pa", "pressure", 9.869233E-06f, 101325.0f},
    {"bar", "pressure", 0.986923f, 1.0132504f},
    {"lb/sq in", "pressure", 0.068046f, 14.69595f},
    {"ftH2O", "pressure", 0.0294998f, 33.89854f},
    {"atm", "pressure", 1.0f, 1.0f},
}};

// value x factor to base x factor from base, in double and rounded once; a
// result past single precision overflows. The units must share a category.
float convertUnit(float value, const Unit& source, const Unit& target);

}  // namespace titralon::units
