#pragma once

// The calculator screens the main menu dispatches to. Each is entered with the
// console, runs its own repeat loop and returns when the user leaves it; the
// menu is then drawn anew. A failing operation raises its condition, which
// unwinds the screen to the program's loop and its error trap.
namespace titralon {

class ConsoleScreen;

void energyUnitsScreen(ConsoleScreen& console);              // 1   units/
void otherUnitsScreen(ConsoleScreen& console);               // 2   units/
void solventMixtureScreen(ConsoleScreen& console);           // 5   units/
void weakAcidStrongBaseScreen(ConsoleScreen& console);       // 10  equilibrium/
void weakAcidWeakBaseScreen(ConsoleScreen& console);         // 11  equilibrium/
void thermodynamicParametersScreen(ConsoleScreen& console);  // 12  equilibrium/
void boilingPointScreen(ConsoleScreen& console);             // 13  equilibrium/
void rateConstantsScreen(ConsoleScreen& console);            // 15  kinetics/
void activationParametersScreen(ConsoleScreen& console);     // 16  kinetics/
void enzymeKineticsScreen(ConsoleScreen& console);           // 17  kinetics/
void quadraticEquationScreen(ConsoleScreen& console);        // 18  math/
void leastSquaresLineScreen(ConsoleScreen& console);         // 19  math/
void formulaWeightScreen(ConsoleScreen& console);            // 25  formula/
void isotopePatternScreen(ConsoleScreen& console);           // 26  formula/
void compoundsFileScreen(ConsoleScreen& console);            // 30  compounds/

}  // namespace titralon
