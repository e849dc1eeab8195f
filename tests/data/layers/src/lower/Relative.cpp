// A logic file that reaches up into its own widgets through a path relative to its folder.
#include "widgets/Lower.h"

void relative() { lower(); }
