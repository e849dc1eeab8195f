/*
 * Supplies the constant 1 that upper() in the configured project builds on.
 */
#include "lower/Lower.h"

int lower() { return 1; }
