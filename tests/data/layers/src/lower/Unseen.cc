// A source the checks would not read.
#include "upper/widgets/Upper.h"
