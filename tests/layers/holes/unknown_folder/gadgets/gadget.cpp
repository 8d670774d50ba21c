// A folder the table does not list.
#include "shell/grid.h"
