// An outside header after a project header, and one before it.
#include <vector>
#include "lower/Lower.h"
#include <QString>

int late() { return 0; }
