#include "lower/widgets/Lower.h"

// The include that closes the cycle.
#include "upper/widgets/Upper.h"

void lower() {}
