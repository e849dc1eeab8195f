// A file of the higher sub-folder of the library lower; it may include the lower one.
#pragma once

#include "lower/low/Low.h"
