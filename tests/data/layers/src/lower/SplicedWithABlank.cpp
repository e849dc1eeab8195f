// A logic file whose include of the upper library is spliced over a backslash with a blank before the
// line's end, which the compiler joins as it joins one without.
#\ 
include "upper/widgets/Upper.h"
