// The upper library, which uses the lower one.
#pragma once

#include "lower/Lower.h"

int upper();
