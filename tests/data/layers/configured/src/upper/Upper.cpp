/*
 * Adds one to lower()'s 1, giving 2; lower() is declared through Upper.h's own include.
 */
#include "upper/Upper.h"

int upper() { return lower() + 1; }
