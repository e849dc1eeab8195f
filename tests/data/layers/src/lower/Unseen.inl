// An inline part the checks would not read.
#include "upper/widgets/Upper.h"
