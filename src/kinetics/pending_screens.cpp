// Calculators of this area that are not built yet: the menu item draws the
// menu again with no message. Remove an entry here when its screen lands.
#include "kinetics/screens.h"

namespace titralon::kinetics {

void activationParametersScreen(ConsoleScreen&) {}
void enzymeKineticsScreen(ConsoleScreen&) {}

}  // namespace titralon::kinetics
