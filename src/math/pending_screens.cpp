// Calculators of this area that are not built yet: the menu item draws the
// menu again with no message. Remove an entry here when its screen lands.
#include "math/screens.h"

namespace titralon::math {

void leastSquaresLineScreen(ConsoleScreen&) {}

}  // namespace titralon::math
