/*
 * Returns a fixed word as a new std::string, built from the literal at each call.
 */
#include "Late.h"

#include <string>

std::string поздний() { return "поздний"; }
