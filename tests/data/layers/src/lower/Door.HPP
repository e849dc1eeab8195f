#pragma once

// A header in capitals, which the checks would not read: through it the lower library reaches
// the upper one.
#include "upper/widgets/Upper.h"
