#include "middle/widgets/Round.h"

#include "middle/widgets/Ring.h"
