// Calculators of this area that are not built yet: the menu item draws the
// menu again with no message. Remove an entry here when its screen lands.
#include "compounds/screens.h"

namespace titralon::compounds {

void compoundsFileScreen(ConsoleScreen&) {}

}  // namespace titralon::compounds
