// Outside headers first, then the project's.
#include <QString>
#include <vector>

#include "lower/Lower.h"

int inOrder() { return 0; }
