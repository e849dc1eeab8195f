/*
 * Forwards middle() to lower(), the step between the upper library and the lower one.
 */
#include "middle/widgets/Middle.h"

#include "lower/widgets/Lower.h"

void middle() { lower(); }
