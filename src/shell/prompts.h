#pragma once

// The prompts that end screens and the keys that repeat them.

#include <span>
#include <string_view>

namespace titralon {

// A prompt that ends a screen, and the keys that repeat the screen; every
// other key leaves it. Keys are compared exactly, case-sensitively.
struct EndPrompt {
  std::string_view text;
  std::span<const std::string_view> repeatKeys;
};

// The end-of-screen prompts, one per screen. The trailing blanks, the colons
// and the double blank before "Compounds" belong to the texts.
namespace prompts {

inline constexpr std::string_view kLowerC[] = {"c"};
inline constexpr std::string_view kEitherC[] = {"c", "C"};
inline constexpr std::string_view kEitherA[] = {"a", "A"};

// clang-format off
inline constexpr EndPrompt kEnergyUnits{"Press 'c' to continue, press 'm' to return to main menu: ", kEitherC};
inline constexpr EndPrompt kOtherUnits{"Press 'c' to continue, press 'm' to return to main menu: ", kEitherC};
inline constexpr EndPrompt kSolventMixture{"Press 'c' to continue, press 'm' to return to main menu: ", kLowerC};
inline constexpr EndPrompt kWeakAcidStrongBase{"Press 'c' to continue, press 'm' to return to main menu ", kLowerC};
inline constexpr EndPrompt kWeakAcidWeakBase{"Press 'c' to continue, press 'm' to return to main menu ", kLowerC};
inline constexpr EndPrompt kThermodynamicParameters{"Press 'c' to continue, press 'm' to return to main menu", kEitherC};
inline constexpr EndPrompt kBoilingPoint{"Press 'c' to do another b.p. calculation, press 'm' to return to main menu", kEitherC};
inline constexpr EndPrompt kRateConstants{"Enter 'c' to continue, enter 'm' to return to main menu:", kLowerC};
inline constexpr EndPrompt kActivationParameters{"Press 'c' to continue, press 'm' to return to main menu", kLowerC};
inline constexpr EndPrompt kEnzymeKinetics{"Enter 'c' to continue, enter 'm' to return to main menu:", kLowerC};
inline constexpr EndPrompt kQuadraticEquation{"Press 'c' to continue, press 'm' to return to main menu ", kLowerC};
inline constexpr EndPrompt kLeastSquaresLine{"Press 'c' to continue, press 'm' to return to main menu", kLowerC};
inline constexpr EndPrompt kFormulaWeight{"Press 'c' to continue, press 'm' to return to main menu", kEitherC};
inline constexpr EndPrompt kIsotopePattern{"Press 'c' to continue, press 'm' to return to main menu: ", kLowerC};

// The compounds file's screens: the repeat keys return to its own start.
inline constexpr EndPrompt kCompoundSearch{"Press 'c' to return to  Compounds file, press 'M' to return to main menu ", kEitherC};
inline constexpr EndPrompt kCompoundList{"Press 'c' to return to  Compounds file, press 'm' to return to main menu ", kEitherC};
inline constexpr EndPrompt kCompoundEdit{"Press 'c' to return to  Compounds file, press 'm' to return to main menu ", kEitherC};
// After adding a compound, two lines: "a" or "A" adds another, "c" or "C"
// returns to the compounds file's start, every other key to the main menu.
inline constexpr std::string_view kAddAnotherCompound[] = {"Press 'a' to add another cpd, press to 'c' to return to  Compounds file,", "press 'm' to return to main menu "};
inline constexpr std::span<const std::string_view> kAddAnotherKeys = kEitherA;
inline constexpr std::span<const std::string_view> kCompoundsFileKeys = kEitherC;
// clang-format on

}  // namespace prompts
}  // namespace titralon
