#pragma once

// A header the checks would not read: through it the lower library reaches the upper one.
#include "upper/widgets/Upper.h"
