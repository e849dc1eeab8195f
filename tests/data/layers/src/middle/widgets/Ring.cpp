#include "middle/widgets/Ring.h"

#include "middle/widgets/Grown.h"
#include "middle/widgets/Round.h"
