// A file beside the restricted header that names it without its folder.
#include "Middle.h"

void sibling() { middle(); }
