/*
 * Passes west()'s result on unchanged, so east depends on west for its value.
 */
#include "west/West.h"

int east() { return west(); }
