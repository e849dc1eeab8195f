/*
 * Starts the chain upper(), middle(), lower(); the last is empty, so the call changes nothing.
 */
#include "upper/widgets/Upper.h"

#include "middle/widgets/Middle.h"

void upper() { middle(); }
